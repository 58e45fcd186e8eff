#pragma once

#include "common/AppContext.h"
#include "race/ConsoleUpdate.h"

namespace hb {

// "ReCalc": rebuilds the group scores from the recorded heats, then the group standings.
ConsoleUpdate recalcGroups(AppContext &context);

} // namespace hb
