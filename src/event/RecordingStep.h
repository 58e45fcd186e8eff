#pragma once

namespace hb {

struct DayState; // event/DayState.h

// The step that records a heat ended by the controller's "*".
enum class RecordingStep {
    RegularHeat, // Timer4: the regular heats of Groups 1-4 and every Open Class heat
    TieBreakerHeat, // Timer5
    OverallHeat, // Timer7
};

// The step of the day's phase (phaseOf): the overall final's, a tie-breaker's,
// or the regular one (every Open Class heat too).
RecordingStep recordingStepFor(const DayState &state);

// Puts the mode flags and the tie state to their starting values, as every
// opening of the race console does.
void resetConsoleState(DayState &state);

} // namespace hb
