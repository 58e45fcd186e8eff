#include "event/RecordingStep.h"

namespace hb {

RecordingStep recordingStepFor(const RaceState &state)
{
    if (state.OverallMode == 1)
        return RecordingStep::OverallHeat;
    if (state.OpenClassMode == 1 || state.TieBreakerMode == 0)
        return RecordingStep::RegularHeat;
    return RecordingStep::TieBreakerHeat;
}

void resetConsoleState(RaceState &state)
{
    state.HeatCancelled = 0;
    state.TieBreakerMode = 0;
    state.ArchivePending = 0;
    state.OverallMode = 0;
    state.OpenClassMode = 0;
    state.SpeedFactor = 32.0 / 5280.0 * 3600.0 * 25.0;

    // The tie state of an earlier programme must not leak into this one.
    state.ExtraHeatCount = 0;
    state.TieRound = 0;
    state.TieCheckGroup.clear();
    state.TieResultsMerged = 0;
    state.TieFound = 0;
    state.TiesWithFirst = state.TiesWithSecond = state.TiesWithThird = 0;
    state.TiePattern = 0;
    state.TiePlace1 = state.TiePlace2 = state.TiePlace3 = state.TiePlace4 = 0;
}

} // namespace hb
