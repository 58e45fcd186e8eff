#pragma once

#include "event/AppContext.h"
#include "event/ConsoleUpdate.h"
#include "event/heat/HeatOutcome.h"

namespace hb {

// The end-of-heat step of the overall final (Timer7): records the heat and,
// after the last one, writes the overall mean times and standings.
ConsoleUpdate completeOverallHeat(AppContext &context, const HeatOutcome &heat);

} // namespace hb
