#pragma once

#include "files/DataRoot.h"
#include "files/DataTree.h" // clearedResultFiles()
#include "files/Result.h"

#include <QStringList>

class QDateTime;

namespace hb {

QString resultsLogFile();

// "Clear Race Results": archives the results log as raceresults_mmddyy_hhmmss.old,
// starts the log afresh with its title block, empties the result files and
// sets the day's state file to nothing under way.
// A log that does not exist has nothing to archive; any other failed copy
// stops the clear before anything is emptied. Returns the archive's path
// (empty when there was no log).
Result<QString> clearRaceResults(const DataRoot &root, const QDateTime &when);

} // namespace hb
