/*
 * Keeps the order of records in a results file, and picks the results list that a stage records
 * in.
 */
#include "event/core/DayRecord.h"

#include <algorithm>

namespace hb {

int RecordOrder::position(int heat) const
{
    const auto it = std::find(heats.begin(), heats.end(), heat);
    return it == heats.end() ? -1 : int(it - heats.begin());
}

void RecordOrder::add(int heat)
{
    if (!contains(heat))
        heats.push_back(heat);
}

ResultsList resultsListOf(DayStage stage)
{
    switch (phaseOf(stage)) {
    case DayPhase::RegularHeats:
        // Regular heats are the one phase both programmes share, so here the programme has to
        // decide.
        return programmeOf(stage) == Programme::OpenClass ? ResultsList::OpenClass : ResultsList::Groups14;
    case DayPhase::TieBreakers: return ResultsList::TieBreaker;
    case DayPhase::OverallFinal: break;
    }
    return ResultsList::OverallFinal;
}

} // namespace hb
