#include "event/registry/ClearResults.h"

#include "event/record/DayStand.h"
#include "files/Archive.h"
#include "files/DataFiles.h"
#include "files/DataTree.h"
#include "files/TextFile.h"

#include <QDateTime>
#include <QFileInfo>

#include <utility>

namespace hb {

QString resultsLogFile()
{
    return files::resultsLog;
}

QString nextArchiveName(const DataRoot &root, const QString &file, const QString &base, const QDateTime &when)
{
    const QFileInfo source(root.data(file));
    if (!source.exists() || source.size() == 0)
        return {};
    const QString folder = root.data(files::raceResultsFolder + u'/');
    // As many copies as the archive itself makes within a second.
    for (int copy = 1; copy < 1000; ++copy) {
        const QString name = archiveFileName(base, when, copy);
        if (!QFileInfo::exists(folder + name))
            return name;
    }
    return archiveFileName(base, when, 1000);
}

QString clearArchiveName(const DataRoot &root, const QDateTime &when)
{
    return nextArchiveName(root, resultsLogFile(), files::resultsLogArchive, when);
}

Result<QString> clearRaceResults(const DataRoot &root, const QDateTime &when)
{
    // Heatboard's own files first: a failed copy leaves every result in place.
    for (const auto &[file, base] :
        { std::pair { QString(files::heatJournal), QString(files::heatJournalArchive) },
            std::pair { QString(files::lateChanges), QString(files::lateChangesArchive) } }) {
        const QString path = root.data(file);
        if (!fileExists(path))
            continue;
        if (Result<QString> copy = archiveCopy(root, path, base, when); !copy)
            return Error { copy.error().subject,
                copy.error().reason + QStringLiteral("; it was not archived, so nothing was cleared") };
    }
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
    for (const QString &f : { QString(files::heatJournal), QString(files::lateChanges) }) {
        if (fileExists(root.data(f))) {
            if (Status s = createEmpty(root.data(f)); !s)
                return s.error();
        }
    }
    // Nothing is under way any more: Race Control will not offer to go on.
    if (Status s = resetDayStand(root); !s)
        return s.error();
    return archive;
}

} // namespace hb
