#pragma once

#include "common/AppContext.h"
#include "race/ConsoleUpdate.h"

namespace hb {

// Sets up the overall final between the first three of every group and loads
// its heats into the heat list (the "OverAll" button and the standings pass).
ConsoleUpdate buildOverallFinal(AppContext &context);

} // namespace hb
