#pragma once

#include <array>
#include <vector>

namespace hb {

// Entrants of the overall final, from the number of records n in
// Grp14StandTie.dat (five per group): 6 for up to 10, 9 for 11 to 15, 12 above.
int overallEntrantCount(int standTieRecords);

// The Grp14StandTie.dat record (from 1) of entrant e (from 1): places 1 to 3
// of every group, so E1-E3 are records 1-3, E4-E6 records 6-8, ...
int overallEntrantRecord(int entrant);

// The heats of a final of k entrants (6, 9 or 12), lanes 1, 2, 3 as entrant
// numbers: every entrant races three heats, once in each lane. With 6
// entrants heat h is E(h), E(h+1), E(h+2); with 9 or 12, E(h), E(h+2), E(h+4);
// numbers above k wrap around to E1.
std::vector<std::array<int, 3>> overallHeatTable(int entrants);

} // namespace hb
