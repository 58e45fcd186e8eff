#include "files/OwnWrites.h"

#include "files/TextFile.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QMutex>

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>

namespace hb {

namespace {

// Whole contents above this are not kept (the manual, a viewer's huge file):
// the sheets rewritten at every heat are far smaller.
constexpr qsizetype KeptBytes = 256 * 1024;

struct Notes {
    QMutex mutex;
    QHash<QString, OwnWrite> byPath;
};

Notes &notes()
{
    static Notes n;
    return n;
}

QString keyOf(const QString &path)
{
    return QDir::cleanPath(path);
}

// The file system stamps a write with the time of the last clock tick (a few
// milliseconds), so a write by someone else in the same tick, at the same
// size, would look like ours. Our own writes are given the fine time instead,
// which no other write is given, and then the stamp is taken.
FileStamp stampOwnWrite(const QString &path)
{
    struct timespec times[2] {};
    times[0].tv_nsec = UTIME_OMIT;
    ::clock_gettime(CLOCK_REALTIME, &times[1]);
    ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0);
    return fileStamp(path);
}

} // namespace

bool stampSettled(const QString &path, const FileStamp &stamp)
{
    // Several ticks of the kernel's file clock, and more than the two seconds
    // of a FAT memory stick's.
    constexpr qint64 TicksNs = 3'000'000'000;
    if (!stamp.exists || leftByOwnWrite(path, stamp))
        return true;
    timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec - stamp.modifiedNs > TicksNs;
}

bool stillAsRead(
    const QString &path, const FileStamp &now, const FileStamp &read, bool &settled, QByteArray &raw)
{
    if (!(now == read))
        return false;
    if (settled)
        return true;
    // Written in the tick it was read in: only its bytes can say.
    const Result<QByteArray> bytes = readFileOrEmpty(path);
    if (!bytes || *bytes != raw)
        return false;
    settled = stampSettled(path, now);
    if (settled)
        raw.clear();
    return true;
}

bool beyondAscii(const QByteArray &bytes)
{
    // One pass without a branch a byte, so the compiler can take many bytes at a time.
    unsigned char any = 0;
    for (const char c : bytes)
        any |= static_cast<unsigned char>(c);
    return (any & 0x80) != 0;
}

FileStamp fileStamp(const QString &path)
{
    FileStamp s;
    struct stat st { };
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return s;
    s.exists = true;
    s.size = static_cast<qint64>(st.st_size);
    s.modifiedNs = static_cast<qint64>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    s.inode = static_cast<quint64>(st.st_ino);
    s.device = static_cast<quint64>(st.st_dev);
    return s;
}

void noteRewritten(const QString &path, const QByteArray &bytes)
{
    OwnWrite w;
    w.stamp = stampOwnWrite(path);
    // Whether it is all ASCII is worked out when asked (see isAscii), from the bytes kept.
    if (bytes.size() <= KeptBytes)
        w.bytes = bytes;
    Notes &n = notes();
    QMutexLocker lock(&n.mutex);
    n.byPath.insert(keyOf(path), std::move(w));
}

void noteAppended(const QString &path, const FileStamp &stampBefore, const QByteArray &appended)
{
    OwnWrite w;
    w.stamp = stampOwnWrite(path);
    Notes &n = notes();
    QMutexLocker lock(&n.mutex);
    const auto it = n.byPath.constFind(keyOf(path));
    const bool knownBefore = !stampBefore.exists || (it != n.byPath.cend() && it->stamp == stampBefore);
    w.ascii = knownBefore && (!stampBefore.exists || it->isAscii()) && !beyondAscii(appended);
    w.appendedTo = stampBefore;
    w.appendedBytes = appended.size();
    n.byPath.insert(keyOf(path), std::move(w));
}

void noteChangedByUs(const QString &path)
{
    OwnWrite w;
    w.stamp = stampOwnWrite(path);
    Notes &n = notes();
    QMutexLocker lock(&n.mutex);
    n.byPath.insert(keyOf(path), std::move(w));
}

std::optional<OwnWrite> ownWriteStillThere(const QString &path)
{
    const FileStamp now = fileStamp(path);
    Notes &n = notes();
    QMutexLocker lock(&n.mutex);
    const auto it = n.byPath.constFind(keyOf(path));
    if (it == n.byPath.cend() || !(it->stamp == now) || !now.exists)
        return std::nullopt;
    return *it;
}

bool OwnWrite::isAscii() const
{
    return ascii || (bytes && !beyondAscii(*bytes));
}

bool leftByOwnWrite(const QString &path, const FileStamp &stamp)
{
    Notes &n = notes();
    QMutexLocker lock(&n.mutex);
    const auto it = n.byPath.constFind(keyOf(path));
    return it != n.byPath.cend() && it->stamp == stamp;
}

} // namespace hb
