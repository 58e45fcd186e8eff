#pragma once

#include "event/AppContext.h"
#include "event/ConsoleUpdate.h"
#include "event/heat/HeatOutcome.h"

namespace hb {

// The end-of-heat step of the two regular programmes (Groups 1-4, Open Class;
// the window also routes every Open Class heat here once that programme is
// over, so a heat raced again there is recorded and the standings rewritten).
//
// 1. The heat's row goes into the results log.
// 2. Its record goes into Grp14Results.dat or OC_Results.dat (the programme
//    of the day's mode): appended, or, for a heat raced again (same three
//    entrants in the same lanes), in place of its earlier record.
// 3. The scores are recomputed (AggregateGroupResults; or
//    AggregateOpenClassResults and BuildOpenClassStandings) and the Racer
//    Results boxes filled.
// 4. CurrentHeat moves on: NextHeatReady, or after the last heat
//    ProgrammeComplete, CurrentHeat = HeatCount, the archive pending and the
//    regular heats done (for Groups 1-4 the standings pass is then due).
//
// When the heat could not be recorded (step 1 or 2 failed) nothing else is
// done: CurrentHeat stays, the console is put back ready on the same heat
// (HeatNotRecorded) so the official can race it again,
// and problems says why. Each file keeps its old content or gets the new in
// full. A failure in step 3 leaves the heat recorded and is listed in problems;
// the scores are brought up to date by the next heat (or ReCalc).
// The browsing buttons are the window's own business.
ConsoleUpdate completeRegularHeat(AppContext &context, const HeatOutcome &heat);

} // namespace hb
