#pragma once

#include "event/core/DayWork.h"
#include "event/heat/HeatOutcome.h"
#include "event/record/RecordOrder.h"
#include "files/Result.h"

#include <QStringList>

namespace hb {

// A Groups 1-4 heat corrected after the programme's standings were worked out
// moves the standings too, so the official sees how before anything is saved.

// The console's heat is a regular Groups 1-4 heat and the standings file holds standings.
bool standingsHaveBeenWorkedOut(const DayWork &context);

// Tie-breaker heats are recorded and not yet merged: ReCalc would leave them
// out, so a correction then is recorded without working the standings out again.
bool tieBreakerResultsCounted(const DayWork &context);

// Puts the heat's record in place among the day's results in memory and works
// the standings out again (as ReCalc would), in memory, and says what changes: places ("Cubs 2nd Place: ELI
// - 12 (was IDA - 13)"), ties the standings pass would find ("Cubs: 1st place
// now tied: AMY - 11, BOB - 12", "... no longer tied: ..."), and, where the
// overall final has been set up, its entrants ("Overall final: ELI - 12 now
// races in it", "... no longer races in it"). Empty when nothing changes. No
// file is written or copied.
// order: where each Groups 1-4 heat's record stands (a copy: the day's stays as it is).
Result<QStringList> previewCorrection(const DayWork &context, const HeatOutcome &heat, RecordOrder order);

} // namespace hb
