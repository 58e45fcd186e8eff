#include "files/AtomicFile.h"

#include "files/FileError.h"
#include "files/OwnWrites.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace hb {

namespace {

const QLatin1String TempPrefix(".heatboard-tmp-");

std::atomic<FileEventObserver> observer { nullptr };

void tell(FileEvent event, const QString &path)
{
    if (FileEventObserver o = observer.load())
        o(event, path);
}

QByteArray native(const QString &path)
{
    return QFile::encodeName(path);
}

QString randomSuffix()
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString s;
    for (int i = 0; i < 6; ++i)
        s += QLatin1Char(letters[QRandomGenerator::global()->bounded(62)]);
    return s;
}

// Writes all of bytes; 0 when done, else the errno (-1: stopped short without one).
int writeAll(int fd, const QByteArray &bytes)
{
    const char *p = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, static_cast<size_t>(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (n == 0)
            return -1;
        p += n;
        left -= n;
    }
    return 0;
}

QString reason(int err, const QString &path)
{
    return reasonForErrno(err < 0 ? 0 : err, path);
}

// Opens path, fsyncs it and closes it; 0 or the errno.
int syncPath(const QString &path, int openFlags)
{
    const int fd = ::open(native(path).constData(), O_RDONLY | O_CLOEXEC | openFlags);
    if (fd < 0)
        return errno;
    const int err = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return err;
}

int syncFolder(const QString &folder)
{
    int err = syncPath(folder, O_DIRECTORY);
    // A filesystem that cannot sync a folder gives no better way to do it.
    if (err == EINVAL || err == ENOTSUP)
        err = 0;
    if (err == 0)
        tell(FileEvent::FolderSynced, folder);
    return err;
}

// The full content in a synced temporary file beside path (whose permissions
// it takes, when path exists). Returns the temporary file's path.
Result<QString> writeTemp(const QString &path, const QByteArray &bytes, Sync sync = Sync::Now)
{
    const QFileInfo info(path);
    const QString stem = info.absolutePath() + u'/' + TempPrefix + info.fileName() + u'-';
    QString temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = stem + randomSuffix();
        fd = ::open(native(temp).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            return fileError(path, QStringLiteral("cannot be written (") + reason(errno, path) + u')');
    }
    if (fd < 0)
        return fileError(
            path, QStringLiteral("cannot be written (no free name for a temporary file beside it)"));
    tell(FileEvent::TempCreated, temp);
    struct stat old { };
    if (::stat(native(path).constData(), &old) == 0 && S_ISREG(old.st_mode))
        ::fchmod(fd, old.st_mode & 07777);

    const auto fail = [&](const QString &what, int err) -> Error {
        ::close(fd);
        ::unlink(native(temp).constData());
        return fileError(path, what + u'(' + reason(err, path) + u')');
    };
    if (const int err = writeAll(fd, bytes); err != 0)
        return fail(QStringLiteral("could not be written in full "), err);
    if (sync == Sync::Now && ::fsync(fd) != 0)
        return fail(QStringLiteral("could not be saved "), errno);
    if (::close(fd) != 0) {
        const int err = errno;
        ::unlink(native(temp).constData());
        return fileError(path, QStringLiteral("could not be saved (") + reason(err, path) + u')');
    }
    return temp;
}

Status folderSynced(const QString &path)
{
    if (const int err = syncFolder(QFileInfo(path).absolutePath()); err != 0)
        return fileError(path,
            QStringLiteral("was written, but its folder could not be synced to disk (") + reason(err, path)
                + QStringLiteral("), so a power cut could undo it"));
    return {};
}

// The file a path names, following a symbolic link, so the link stays a link.
QString resolved(const QString &path)
{
    const QFileInfo info(path);
    return info.isSymLink() ? info.symLinkTarget() : path;
}

} // namespace

Status writeFileAtomic(const QString &path, const QByteArray &bytes, Sync sync)
{
    const QString target = resolved(path);
    Result<QString> temp = writeTemp(target, bytes, sync);
    if (!temp)
        return temp.error();
    if (::rename(native(*temp).constData(), native(target).constData()) != 0) {
        const int err = errno;
        ::unlink(native(*temp).constData());
        return fileError(path, QStringLiteral("could not be saved (") + reason(err, target) + u')');
    }
    noteRewritten(target, bytes);
    return sync == Sync::Now ? folderSynced(target) : Status {};
}

Status syncFile(const QString &path)
{
    if (const int err = syncPath(path, 0); err != 0)
        return fileError(path, QStringLiteral("could not be synced to disk (") + reason(err, path) + u')');
    return {};
}

Result<bool> writeNewFile(const QString &path, const QByteArray &bytes)
{
    Result<QString> temp = writeTemp(path, bytes);
    if (!temp)
        return temp.error();
    const QByteArray from = native(*temp);
    const QByteArray to = native(path);
    // link(2) gives the whole file its name only when the name is free.
    if (::link(from.constData(), to.constData()) != 0) {
        int err = errno;
        if (err == EPERM || err == EOPNOTSUPP || err == ENOSYS) {
            // A filesystem without hard links (FAT): claim the name, then put
            // the content over the claim.
            const int fd = ::open(to.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            err = fd < 0 ? errno : 0;
            if (fd >= 0) {
                ::close(fd);
                if (::rename(from.constData(), to.constData()) != 0) {
                    err = errno;
                    ::unlink(to.constData());
                }
            }
        }
        ::unlink(from.constData());
        if (err == EEXIST)
            return false;
        if (err != 0)
            return fileError(path, QStringLiteral("could not be saved (") + reason(err, path) + u')');
    } else {
        ::unlink(from.constData());
    }
    if (Status synced = folderSynced(path); !synced)
        return synced.error();
    return true;
}

Status syncFolderOf(const QString &path)
{
    return folderSynced(path);
}

bool isHeatboardTempName(const QString &fileName)
{
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral(R"(\.heatboard-tmp-.+-[A-Za-z0-9]{6})")));
    return pattern.match(fileName).hasMatch();
}

void setFileEventObserver(FileEventObserver o)
{
    observer.store(o);
}

} // namespace hb
