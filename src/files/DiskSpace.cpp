#include "files/DiskSpace.h"

#include <QDir>
#include <QStorageInfo>

namespace hb {

Status checkRoomToWrite(const DataRoot &root, qint64 minFreeBytes)
{
    const QString folder = root.data(QString());
    const QStorageInfo disk(folder);
    if (!disk.isValid() || !disk.isReady())
        return {};
    const qint64 free = disk.bytesAvailable();
    if (free < 0 || free >= minFreeBytes)
        return {};
    return Error { QDir::toNativeSeparators(QDir::cleanPath(folder)),
        QStringLiteral("the disk is full (%1 KB free, at least %2 KB needed)")
            .arg(free / 1024)
            .arg(minFreeBytes / 1024) };
}

} // namespace hb
