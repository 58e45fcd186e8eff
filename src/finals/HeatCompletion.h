#pragma once

#include "common/AppContext.h"
#include "race/ConsoleUpdate.h"
#include "race/HeatOutcome.h"

namespace hb {

// The end-of-heat step of the two regular programmes (Groups 1-4, Open Class):
// records the heat in the results log and the programme's results file,
// recomputes the scores, and moves CurrentHeat on or ends the programme
// (setting ArchivePending and TieBreakerMode). The browsing buttons are the
// window's own business.
ConsoleUpdate completeRegularHeat(AppContext &context, const HeatOutcome &heat);

} // namespace hb
