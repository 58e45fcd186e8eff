#pragma once

#include "common/AppContext.h"
#include "common/Result.h"

namespace hb {

// Writes Grp14Stand.dat and Grp14StandTie.dat from Grp14Info.dat: places 1 to 5
// of every group, the Turtle and the Rabbit.
Status buildGroupStandings(AppContext &context);

} // namespace hb
