#include "event/core/RecordingStep.h"
#include "event/core/DayState.h"

namespace hb {

RecordingStep recordingStepFor(const DayState &state)
{
    switch (phaseOf(state.stage)) {
    case DayPhase::RegularHeats: return RecordingStep::RegularHeat;
    case DayPhase::TieBreakers: return RecordingStep::TieBreakerHeat;
    case DayPhase::OverallFinal: break;
    }
    return RecordingStep::OverallHeat;
}

void resetConsoleState(DayState &state)
{
    state.stage = DayStage::GroupHeats;
    state.archivePending = false;

    // The tie state of an earlier programme must not leak into this one
    // (whether the scores hold a tie-breaker's outcome is the day's, kept in
    // its state file).
    state.tieBreaker = TieBreaker {};
    state.overallFinal = OverallFinalState {};
}

} // namespace hb
