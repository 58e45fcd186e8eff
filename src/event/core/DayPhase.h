#pragma once

#include "event/core/Programme.h"

namespace hb {

// Where the day's programme stands between heats. The tie-breakers' and the
// final's own data (which group is checked, the tie raced, whether the scores
// hold a tie-breaker's outcome, the final's entrants) are DayState's: they
// outlive these stages (a regular heat raced again after the tie-breakers
// still places by their outcome).
enum class DayStage {
    GroupHeats, // the Groups 1-4 heats
    TieBreakers, // the Groups 1-4 heats all recorded: their tie-breakers follow
    OverallFinal, // the overall final's heats are on the console
    OpenClassHeats, // the Open Class heats
    OpenClassComplete, // the Open Class heats all recorded (one raced again goes to its results)
};

inline Programme programmeOf(DayStage stage)
{
    return stage == DayStage::OpenClassHeats || stage == DayStage::OpenClassComplete ? Programme::OpenClass
                                                                                     : Programme::Groups14;
}

// The programme's last regular heat is recorded (the final comes after it).
inline bool regularHeatsDone(DayStage stage)
{
    return stage != DayStage::GroupHeats && stage != DayStage::OpenClassHeats;
}

// The stage once the programme's last regular heat is recorded.
inline DayStage afterRegularHeats(DayStage stage)
{
    switch (stage) {
    case DayStage::GroupHeats: return DayStage::TieBreakers;
    case DayStage::OpenClassHeats: return DayStage::OpenClassComplete;
    default: return stage;
    }
}

// Which heats the console races now.
enum class DayPhase {
    RegularHeats, // the heats of Groups 1-4 or of the Open Class
    TieBreakers, // the heats of a Groups 1-4 tie-breaker
    OverallFinal, // the heats of the overall final
};

// The Open Class has no tie-breakers: its heats raced again are regular heats.
inline DayPhase phaseOf(DayStage stage)
{
    switch (stage) {
    case DayStage::TieBreakers: return DayPhase::TieBreakers;
    case DayStage::OverallFinal: return DayPhase::OverallFinal;
    default: return DayPhase::RegularHeats;
    }
}

} // namespace hb
