#include "common/Archive.h"

#include "common/TextFile.h"

#include <QDateTime>

namespace hb {

Result<QString> archiveCopy(const DataRoot &root, const QString &sourcePath, const QString &base,
                            const QDateTime &when)
{
    const QString target = root.data(QStringLiteral("RaceResults/") + archiveFileName(base, when));
    if (Status s = copyFile(sourcePath, target); !s)
        return s.error();
    return target;
}

} // namespace hb
