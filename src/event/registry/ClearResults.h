#pragma once

#include "files/DataRoot.h"
#include "files/DataTree.h" // clearedResultFiles()
#include "files/Result.h"

#include <QStringList>

class QDateTime;

namespace hb {

QString resultsLogFile();

// The name the results log's archive copy will have when the results are
// cleared at when; empty when the log is missing or empty (nothing to archive).
QString clearArchiveName(const DataRoot &root, const QDateTime &when);
// The same for any file under data/ archived as base_mmddyy_hhmmss.old.
QString nextArchiveName(
    const DataRoot &root, const QString &file, const QString &base, const QDateTime &when);

// "Clear Race Results": archives the results log as raceresults_mmddyy_hhmmss.old,
// starts the log afresh with its title block, empties the result files and
// sets the day's state file to nothing under way. The heat journal and the
// late registry changes are archived and emptied with them.
// A log that does not exist has nothing to archive; any other failed copy
// stops the clear before anything is emptied. Returns the archive's path
// (empty when there was no log).
Result<QString> clearRaceResults(const DataRoot &root, const QDateTime &when);

} // namespace hb
