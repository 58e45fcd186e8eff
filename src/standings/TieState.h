#pragma once

#include "common/RaceState.h"

namespace hb {

// Tie state belongs to one event: the race console calls this when it loads,
// with the other mode flags, so nothing of an earlier programme's tie-breakers
// (a stale ExtraHeatCount above all) is merged into a later one.
void resetTieState(RaceState &state);

} // namespace hb
