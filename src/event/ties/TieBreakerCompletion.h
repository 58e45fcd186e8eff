#pragma once

#include "event/AppContext.h"
#include "event/ConsoleUpdate.h"
#include "event/heat/HeatOutcome.h"

namespace hb {

// The end-of-heat step of tie-breaker heats (Timer5): records the heat in the
// results log and the tie-breaker results, and after the last tie-breaker heat
// asks for the standings pass.
ConsoleUpdate completeTieBreakerHeat(AppContext &context, const HeatOutcome &heat);

} // namespace hb
