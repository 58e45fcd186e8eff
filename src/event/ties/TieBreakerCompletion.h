#pragma once

#include "event/core/ConsoleUpdate.h"
#include "event/core/DayWork.h"
#include "event/heat/HeatOutcome.h"
#include "event/record/RecordOrder.h"

namespace hb {

// The recording step of tie-breaker heats (RecordingStep::TieBreakerHeat): records the heat in the
// results log and the tie-breaker results, and after the last tie-breaker heat
// asks for the standings pass.
// order: where each heat's record stands in the tie-breaker results (the heat is added to it).
ConsoleUpdate completeTieBreakerHeat(DayWork &context, const HeatOutcome &heat, RecordOrder &order);

} // namespace hb
