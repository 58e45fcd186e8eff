#include "track/DeviceAlias.h"

#include <QDir>
#include <QFileInfo>

namespace hb {

QString stableDeviceAlias(const QString &device, const QString &byIdFolder)
{
    const QFileInfo given(device);
    if (QFileInfo(given.absolutePath()).canonicalFilePath() == QFileInfo(byIdFolder).canonicalFilePath())
        return {};
    const QString target = given.canonicalFilePath();
    if (target.isEmpty())
        return {};
    const QDir folder(byIdFolder);
    for (const QFileInfo &link : folder.entryInfoList(QDir::System | QDir::Files | QDir::NoDotAndDotDot)) {
        if (link.isSymLink() && link.canonicalFilePath() == target)
            return link.absoluteFilePath();
    }
    return {};
}

} // namespace hb
