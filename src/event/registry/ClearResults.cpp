#include "event/registry/ClearResults.h"

#include "event/DayStand.h"
#include "files/Archive.h"
#include "files/DataFiles.h"
#include "files/DataTree.h"
#include "files/TextFile.h"

#include <QDateTime>

namespace hb {

QString resultsLogFile()
{
    return files::resultsLog;
}

Result<QString> clearRaceResults(const DataRoot &root, const QDateTime &when)
{
    const QString log = root.data(resultsLogFile());
    QString archive;
    if (fileExists(log)) {
        Result<QString> copy = archiveCopy(root, log, files::resultsLogArchive, when);
        if (!copy)
            return Error { copy.error().subject,
                copy.error().reason
                    + QStringLiteral("; the results log was not archived, "
                                     "so nothing was cleared") };
        archive = *copy;
    }
    if (Status s = writeFileAtomic(log, resultsLogTitle(when)); !s)
        return s.error();
    for (const QString &f : clearedResultFiles()) {
        if (Status s = createEmpty(root.data(f)); !s)
            return s.error();
    }
    // Nothing is under way any more: Race Control will not offer to go on.
    if (Status s = resetDayStand(root); !s)
        return s.error();
    return archive;
}

} // namespace hb
