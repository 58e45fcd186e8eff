#pragma once

#include "event/core/ConsoleUpdate.h"
#include "event/core/DayWork.h"

namespace hb {

// "ReCalc": rebuilds the group scores from the recorded heats
// (AggregateGroupResults), then the group standings (BuildGroupStandings).
// Fills the Racer Results boxes and lists any problems; the standings are not
// built from old scores when the scores could not be brought up to date.
ConsoleUpdate recalcGroups(DayWork &context);

} // namespace hb
