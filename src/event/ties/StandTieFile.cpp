#include "event/ties/StandTieFile.h"

#include "event/core/GroupFiles.h"
#include "event/core/TieFiles.h"
#include "event/scoring/RecordLines.h"

namespace hb {

Result<QList<StandTieRecord>> readStandTie(const DataRoot &root)
{
    Result<QList<QStringList>> lines = readRecordLines(grp14StandTiePath(root), 2);
    if (!lines)
        return lines.error();
    QList<StandTieRecord> records;
    for (const QStringList &f : *lines)
        records.append(StandTieRecord { f[0], f[1] });
    return records;
}

} // namespace hb
