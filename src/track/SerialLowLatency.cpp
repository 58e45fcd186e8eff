/*
 * Gets received bytes passed on sooner, by the driver's low-latency flag and, where sysfs shows
 * one, by the adapter's latency timer. askLowLatency() sets the flag first, but once a timer file
 * exists it leaves the verdict to lowerLatencyTimer(). Both answer with text: empty for success,
 * otherwise a sentence to show. isPseudoTerminal() stands apart and judges by the device number
 * alone.
 */
#include "track/SerialLowLatency.h"

#include <QFile>
#include <QFileInfo>

#include <linux/serial.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <cerrno>
#include <cstring>

namespace hb {

bool isPseudoTerminal(int fd)
{
    struct stat st { };
    if (fd < 0 || fstat(fd, &st) != 0 || !S_ISCHR(st.st_mode))
        return true; // nothing a line time could be known for
    const unsigned m = major(st.st_rdev);
    // Unix98 pty slaves (/dev/pts/N) and the old BSD ones (/dev/ttyp0).
    return (m >= 136 && m <= 143) || m == 3;
}

namespace {
int readNumber(const QString &file, bool *ok)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        *ok = false;
        return 0;
    }
    return f.readAll().trimmed().toInt(ok);
}
} // namespace

QString lowerLatencyTimer(const QString &file, const QString &device)
{
    if (!QFileInfo::exists(file))
        return {};
    bool ok = false;
    const int before = readNumber(file, &ok);
    if (ok && before <= 1)
        return {};
    QString why;
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly) || f.write("1") != 1 || !f.flush())
        why = f.errorString();
    f.close();
    // Only the value read back decides. With 16 in the file, reading 1 afterwards is a success
    // even if the write reported an error; reading 16 gives the warning, with the write's error if
    // there was one.
    const int after = readNumber(file, &ok);
    if (ok && after <= 1)
        return {};
    return QStringLiteral("The USB serial adapter on %1 holds what the track sends for up to %2 ms before "
                          "passing it on, and it could not be set to 1 ms (%3). A finish may be read up to "
                          "that much late. To set it: echo 1 > %4 as root, or a udev rule.")
        .arg(device, ok ? QString::number(after) : QStringLiteral("16"),
            why.isEmpty() ? QStringLiteral("the adapter kept its setting") : why, file);
}

QString askLowLatency(int fd, const QString &path)
{
    bool driverAgreed = false;
    QString driverWhy;
    serial_struct serial {};
    if (ioctl(fd, TIOCGSERIAL, &serial) == 0) {
        if (serial.flags & ASYNC_LOW_LATENCY) {
            driverAgreed = true;
        } else {
            serial.flags |= ASYNC_LOW_LATENCY;
            driverAgreed = ioctl(fd, TIOCSSERIAL, &serial) == 0;
        }
    }
    // errno still belongs to the ioctl that failed; the file checks below could overwrite it.
    if (!driverAgreed)
        driverWhy = QString::fromLocal8Bit(std::strerror(errno));

    // An adapter with a latency timer buffers by it whatever the flag says.
    const QString name = QFileInfo(QFileInfo(path).canonicalFilePath()).fileName();
    // The canonical path turns a by-id link into the kernel's name, so a link to /dev/ttyUSB0
    // gives /sys/class/tty/ttyUSB0/device/latency_timer.
    const QString timerFile = QStringLiteral("/sys/class/tty/%1/device/latency_timer").arg(name);
    if (QFileInfo::exists(timerFile))
        return lowerLatencyTimer(timerFile, path);
    if (driverAgreed)
        return {};
    return QStringLiteral("The driver of %1 could not be asked to pass what the track sends on at once (%2). "
                          "A finish may be read a few milliseconds late.")
        .arg(path, driverWhy);
}

} // namespace hb
