#pragma once

#include "event/core/ConsoleUpdate.h"
#include "event/core/DayWork.h"

namespace hb {

// The standings pass, run once the console shows the end of a programme or of
// a tie-breaker (ConsoleTimer::StandingsPass): merges tie-breaker results, writes the group
// standings, archives once per programme, checks the groups for ties (loading a
// tie-breaker's heats) and, when none remain, sets up the overall final.
// mergeFrom: the archive copy of the tie-breaker results a crashed pass merged
// into the scores and emptied: they are not merged again.
ConsoleUpdate runStandingsPass(DayWork &context, const QString &mergeFrom = {});

} // namespace hb
