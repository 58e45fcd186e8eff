#pragma once

#include "event/core/DayWork.h"
#include "event/scoring/GroupResults.h"
#include "files/Result.h"

#include <QStringList>

namespace hb {

// AggregateOpenClassResults: scores every Open Class racer (roster
// SetUp/Group55.dat) from all of OC_Results.dat and rewrites OC_RaceTime.dat
// and OC_Info.dat. Box 5 of Racer Results gets the scores, boxes 1 to 4 are
// emptied. When the results or the roster cannot be read, neither file is
// touched; each file is otherwise rewritten whole or left as it was.
AggregateOutcome aggregateOpenClassResults(DayWork &context);

// BuildOpenClassStandings: rewrites OC_Stand.dat from OC_Info.dat - places 1
// to 5 by score alone, the Turtle and the Rabbit. Returns an error when the
// sheet was not rewritten; lines of OC_Info.dat or the roster that could not be
// read are left out and named in *warnings.
Status buildOpenClassStandings(DayWork &context, QStringList *warnings = nullptr);
// The same from the scores just worked out from the roster (so every one is a
// roster racer's), read from no file.
Status buildOpenClassStandings(
    DayWork &context, const std::vector<ScoreRecord> &scores, const std::vector<ScoreFigures> &figures);

} // namespace hb
