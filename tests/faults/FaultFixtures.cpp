#include "FaultFixtures.h"

#include "event/registry/Registry.h"
#include "event/registry/RegistryLoad.h"
#include "files/RecordWriter.h"
#include "files/TextFile.h"

#include "support/GuiHelpers.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace hb::test {

QByteArray faultRegistry()
{
    RecordWriter w;
    const char *groups[]
        = { "ANN", "BOB", "CAL", "DEB", "EVE", "FAY", "GUS", "HAL", "IDA", "JON", "KAY", "LEO" };
    for (int i = 0; i < 12; ++i)
        w.record({ Field::text(QString::fromLatin1(groups[i])), Field::text(QString::number(i + 1)),
            Field::number(i / 3 + 1) });
    const char *open[] = { "OLA", "PIP", "QUI", "ROY", "SAL", "TED", "UMA" };
    for (int i = 0; i < 7; ++i)
        w.record({ Field::text(QString::fromLatin1(open[i])), Field::text(QString::number(20 + i)),
            Field::number(5) });
    return w.take();
}

void writeRegistryAndRosters(const DataRoot &root)
{
    ASSERT_TRUE(writeFileAtomic(registryPath(root), faultRegistry()));
    const Result<SetupView> view
        = LoadRegistry(root, registryPath(root), QStringLiteral("1/21/07   1:45:02 PM"));
    ASSERT_TRUE(view.ok()) << view.error().text().toStdString();
}

QMap<QString, QByteArray> snapshot(const DataRoot &root)
{
    QMap<QString, QByteArray> files;
    const QDir data(root.data(QString()));
    QDirIterator it(data.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const Result<QByteArray> bytes = readFile(path);
        files.insert(data.relativeFilePath(path), bytes ? *bytes : QByteArray("<unreadable>"));
    }
    return files;
}

QStringList changedFiles(const QMap<QString, QByteArray> &before, const QMap<QString, QByteArray> &after)
{
    QStringList changed;
    for (auto it = before.begin(); it != before.end(); ++it) {
        if (!after.contains(it.key()) || after.value(it.key()) != it.value())
            changed << it.key();
    }
    for (auto it = after.begin(); it != after.end(); ++it) {
        if (!before.contains(it.key()))
            changed << it.key();
    }
    return changed;
}

SmallDisk::SmallDisk(qint64 bytes)
{
    const QByteArray options = "size=" + QByteArray::number(bytes);
    if (::mount("tmpfs", qPrintable(m_dir.path()), "tmpfs", 0, options.constData()) == 0)
        m_mounted = true;
    else
        m_error = QString::fromLocal8Bit(std::strerror(errno));
}

SmallDisk::~SmallDisk()
{
    if (m_mounted)
        ::umount2(qPrintable(m_dir.path()), MNT_DETACH);
}

void SmallDisk::fill()
{
    const int fd = ::open(qPrintable(fillerPath()), O_WRONLY | O_CREAT | O_APPEND, 0644);
    ASSERT_GE(fd, 0);
    static char zeros[64 * 1024] = {};
    for (size_t chunk = sizeof zeros; chunk > 0; chunk /= 2) {
        while (::write(fd, zeros, chunk) == ssize_t(chunk)) { }
    }
    ::fsync(fd);
    ::close(fd);
}

void SmallDisk::leaveFree(qint64 bytes)
{
    const qint64 size = QFileInfo(fillerPath()).size();
    ASSERT_EQ(::truncate(qPrintable(fillerPath()), off_t(std::max<qint64>(0, size - bytes))), 0);
}

void SmallDisk::makeRoom()
{
    QFile::remove(fillerPath());
}

SimulatedConsole::SimulatedConsole(const DataRoot &root)
{
    context.root = root;
    context.clock = &clock;
    context.site.simulate = true;
    m_window = new RaceControlWindow(context, std::make_unique<QuietLink>());
    m_window->show();
}

SimulatedConsole::~SimulatedConsole()
{
    delete m_window.data();
}

void SimulatedConsole::raceUpToRecording(const std::array<int, 3> &ms)
{
    click(m_window, QStringLiteral("CMDSRACE"));
    clock.advanceMs(500);
    EXPECT_TRUE(m_window->fireTimer(QStringLiteral("Timer1")));
    clock.advanceMs(500);
    EXPECT_TRUE(m_window->fireTimer(QStringLiteral("Timer1"))); // green
    const std::int64_t green = clock.monotonicMs();
    std::array<int, 3> order { 0, 1, 2 };
    std::sort(order.begin(), order.end(), [&](int a, int b) { return ms[size_t(a)] < ms[size_t(b)]; });
    for (int lane : order) {
        // Half a tick after the lane's time, so the clock shows exactly that time.
        clock.advanceMs(green + ms[size_t(lane)] + 5 - clock.monotonicMs());
        click(m_window, QStringLiteral("cmdTest%1").arg(lane + 1));
    }
    clock.advanceMs(10);
    m_window->fireTimer(QStringLiteral("Timer2")); // race over
    click(m_window, QStringLiteral("CMDTest4")); // RACE OVER: the controller's "*"
}

bool SimulatedConsole::fireRecording()
{
    for (const char *t : { "Timer4", "Timer5", "Timer7" }) {
        if (m_window->fireTimer(QString::fromLatin1(t)))
            return true;
    }
    return false;
}

void SimulatedConsole::race(const std::array<int, 3> &ms)
{
    raceUpToRecording(ms);
    EXPECT_TRUE(fireRecording()) << "no recording step was started";
}

} // namespace hb::test
