#pragma once

#include "event/RaceState.h"

namespace hb {

// The step that records a heat ended by the controller's "*".
enum class RecordingStep {
    RegularHeat, // Timer4: the regular heats of Groups 1-4 and every Open Class heat
    TieBreakerHeat, // Timer5
    OverallHeat, // Timer7
};

// OverallMode 1 gives the overall step; otherwise the Open Class, which has no
// tie-breakers, and the regular heats (TieBreakerMode 0) give the regular step;
// anything else is a tie-breaker heat.
RecordingStep recordingStepFor(const RaceState &state);

// Puts the mode flags and the tie state to their starting values, as every
// opening of the race console does.
void resetConsoleState(RaceState &state);

} // namespace hb
