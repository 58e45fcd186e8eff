#pragma once

#include "event/core/ConsoleUpdate.h"
#include "event/core/DayWork.h"
#include "event/heat/HeatOutcome.h"
#include "event/record/RecordOrder.h"

#include <optional>

namespace hb {

// The end-of-heat step of the two regular programmes (Groups 1-4, Open Class;
// the window also routes every Open Class heat here once that programme is
// over, so a heat raced again there is recorded and the standings rewritten).
//
// 1. The heat's row goes into the results log.
// 2. Its record goes into Grp14Results.dat or OC_Results.dat (the programme
//    of the day's mode): appended, or, for a heat raced again, in place of
//    that heat number's record (order: where each heat's record stands; the
//    heat is added to it).
// 3. The scores are recomputed (AggregateGroupResults; or
//    AggregateOpenClassResults and BuildOpenClassStandings) and the Racer
//    Results boxes filled.
// 4. CurrentHeat moves on to the next heat left (HeatsLeft when that is
//    one passed over before it), or, once every heat is recorded (or empty),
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
// tieBreakersMerged: a tie-breaker's results are merged into the Groups 1-4
// scores; the places it gave (and its racers' tie-breaker means) are kept
// when the scores are worked out again.
ConsoleUpdate completeRegularHeat(
    DayWork &context, const HeatOutcome &heat, RecordOrder &order, bool tieBreakersMerged = false);

// Where the console goes once heat `recorded` of the list is in the order:
// the next heat left (NextHeatReady, or HeatsLeft naming them when it lies
// before the heat just recorded) with CurrentHeat set to it, or nothing
// when every heat is recorded or empty and so the list has just been
// completed. A heat raced again (recordedBefore) in a list already complete
// does not complete it again: the console shows the heat after it.
std::optional<ConsoleOutcome> moveToHeatLeft(
    DayState &state, const RecordOrder &order, int recorded, bool recordedBefore);

} // namespace hb
