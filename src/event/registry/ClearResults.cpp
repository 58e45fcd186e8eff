#include "event/registry/ClearResults.h"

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
    // The journal of full times goes with the results it explains.
    const QString journal = heatJournalPath(root);
    if (fileExists(journal)) {
        Result<QString> copy = archiveCopy(root, journal, files::heatJournalArchive, when);
        if (!copy)
            return copy.error();
        if (Status s = createEmpty(journal); !s)
            return s.error();
    }
    for (const QString &f : clearedResultFiles()) {
        if (Status s = createEmpty(root.data(f)); !s)
            return s.error();
    }
    return archive;
}

} // namespace hb
