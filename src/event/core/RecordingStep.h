#pragma once

namespace hb {

struct DayState; // event/core/DayState.h

// The step that records a heat ended by the controller's "*". The console runs
// it a moment after the heat ends (recordingTimer()), so the lane boxes show
// the result before the files are written.
enum class RecordingStep {
    RegularHeat, // the regular heats of Groups 1-4 and every Open Class heat
    TieBreakerHeat, // the heats of a group's tie-breaker
    OverallHeat, // the heats of the overall final
};

// The step of the day's phase (phaseOf): the overall final's, a tie-breaker's,
// or the regular one (every Open Class heat too).
RecordingStep recordingStepFor(const DayState &state);

// Puts the mode flags and the tie state to their starting values, as every
// opening of the race console does.
void resetConsoleState(DayState &state);

} // namespace hb
