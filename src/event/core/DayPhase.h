#pragma once

#include "event/core/Programme.h"

namespace hb {

// Which programme the day races and how far it stands, between heats.
struct DayMode {
    Programme programme = Programme::Groups14; // the regular programme loaded last
    // The programme's last regular heat is recorded: the heats that follow are
    // its tie-breakers (Groups 1-4), or its heats raced again (Open Class).
    bool regularHeatsDone = false;
    bool overallFinal = false; // the overall final's heats are on the console
    bool archivePending = false; // the next standings pass archives the Groups 1-4 files

    friend bool operator==(const DayMode &, const DayMode &) = default;
};

// Which heats the console races now.
enum class DayPhase {
    RegularHeats, // the heats of Groups 1-4 or of the Open Class
    TieBreakers, // the heats of a Groups 1-4 tie-breaker
    OverallFinal, // the heats of the overall final
};

// The overall final wins; the Open Class has no tie-breakers.
inline DayPhase phaseOf(const DayMode &mode)
{
    if (mode.overallFinal)
        return DayPhase::OverallFinal;
    if (mode.programme == Programme::OpenClass || !mode.regularHeatsDone)
        return DayPhase::RegularHeats;
    return DayPhase::TieBreakers;
}

} // namespace hb
