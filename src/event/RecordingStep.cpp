#include "event/RecordingStep.h"
#include "event/RaceState.h"

namespace hb {

RecordingStep recordingStepFor(const RaceState &state)
{
    switch (phaseOf(state.mode)) {
    case DayPhase::RegularHeats: return RecordingStep::RegularHeat;
    case DayPhase::TieBreakers: return RecordingStep::TieBreakerHeat;
    case DayPhase::OverallFinal: break;
    }
    return RecordingStep::OverallHeat;
}

void resetConsoleState(RaceState &state)
{
    state.mode = DayMode {};

    // The tie state of an earlier programme must not leak into this one.
    state.ExtraHeatCount = 0;
    state.TieRound = 0;
    state.TieCheckGroup = 0;
    state.TieResultsMerged = 0;
    state.TieFound = 0;
    state.TiesWithFirst = state.TiesWithSecond = state.TiesWithThird = 0;
    state.TiePattern = 0;
    state.TiePlace1 = state.TiePlace2 = state.TiePlace3 = state.TiePlace4 = 0;
}

} // namespace hb
