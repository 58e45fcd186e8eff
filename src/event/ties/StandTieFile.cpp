#include "event/ties/StandTieFile.h"

#include "event/scoring/GroupFiles.h"
#include "event/scoring/RecordLines.h"
#include "event/ties/TieFiles.h"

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
