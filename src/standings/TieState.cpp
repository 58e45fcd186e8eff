#include "standings/TieState.h"

namespace hb {

void resetTieState(RaceState &state)
{
    state.ExtraHeatCount = 0;
    state.TieCheckGroup.clear();
    state.TieRound = 0;
    state.TieFound = 0;
    state.TiesWithFirst = 0;
    state.TiesWithSecond = 0;
    state.TiesWithThird = 0;
    state.TiePattern = 0;
    state.TiePlace1 = 0;
    state.TiePlace2 = 0;
    state.TiePlace3 = 0;
    state.TiePlace4 = 0;
    state.TieResultsMerged = 0;
}

} // namespace hb
