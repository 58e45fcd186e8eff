#pragma once

#include "event/core/ConsoleUpdate.h"
#include "event/core/DayWork.h"
#include "event/core/TieBreaker.h"
#include "event/ties/StandTieFile.h"
#include "event/ties/TieBreakerHeats.h"

#include <array>
#include <vector>

namespace hb {

// What one check of a group's top five found.
struct TieFinding {
    int tiesWithFirst = 0;
    int tiesWithSecond = 0;
    int tiesWithThird = 0;
    // Places written to the tie list, in order: the racers tied with the place
    // being settled, in place order, then the racer holding it.
    std::vector<int> listed;

    bool any() const { return tiesWithFirst > 0 || tiesWithSecond > 0 || tiesWithThird > 0; }
};

// Two places are tied when their times are the same text ("0.000"). The first
// check of a group (round 1) settles the highest tied place only: 1st, else
// 2nd, else 3rd; a later check (round 2) looks at 3rd place only. A place
// nobody holds (empty or "NoRacer") is never tied with anyone.
TieFinding findTies(const std::array<StandTieRecord, 5> &places, int round);

// The outcome of DetectGroupTies for the standings pass.
struct TieCheck {
    ConsoleUpdate update;
    // The tie-breaker state after the check: the group's round counted and,
    // when a tie was found (TieFound), the tie with its tied racers.
    TieBreaker tieBreaker;
    // The tie-breaker's heats, to be loaded as the console's heat list.
    std::vector<TieHeat> heats;
    // The check could not be made or its tie list not written: the pass must
    // stop here rather than go on to later groups or the final.
    bool halted = false;

    bool tieFound() const { return tieBreaker.tie.has_value(); }
};

// DetectGroupTies: checks group TieCheckGroup of ties (skipped when its
// NoGroup flag is set), counts its TieRound, writes "Grp" + n + "Tie.dat" and,
// on a tie, sets the tie-breaker up (buildTieBreakerHeats).
TieCheck detectGroupTies(const DayWork &context, const TieBreaker &ties);

} // namespace hb
