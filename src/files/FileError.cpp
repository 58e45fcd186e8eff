#include "files/FileError.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

namespace hb {

Error fileError(const QString &path, const QString &reason)
{
    return Error { QDir::toNativeSeparators(path), reason };
}

QString reasonForErrno(int err, const QString &path)
{
    switch (err) {
    case 0:
        // A write that stopped short without an error of its own.
        return QStringLiteral("not everything could be written; the disk may be full");
    case ENOSPC:
    case EDQUOT: return QStringLiteral("the disk is full");
    case EFBIG: return QStringLiteral("the file has grown too large for the disk");
    case EACCES:
    case EPERM: return QStringLiteral("permission denied");
    case EROFS: return QStringLiteral("the disk is read-only");
    case EISDIR: return QStringLiteral("a folder of that name is in the way");
    case EIO: return QStringLiteral("the disk reported an error");
    case ENOENT:
    case ENOTDIR:
        if (!QFileInfo(path).absoluteDir().exists())
            return QStringLiteral("its folder does not exist");
        break;
    default: break;
    }
    return QString::fromLocal8Bit(std::strerror(err));
}

} // namespace hb
