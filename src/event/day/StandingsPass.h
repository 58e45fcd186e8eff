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
// The pass works on its own copy of the day's state and gives back the state
// it leaves; the racing day puts it in place.
struct PassOutcome {
    ConsoleUpdate update;
    DayState state;
};
PassOutcome runStandingsPass(const DayWork &context, const QString &mergeFrom = {});

} // namespace hb
