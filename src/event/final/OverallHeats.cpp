#include "event/final/OverallHeats.h"

namespace hb {

int overallEntrantCount(int standTieRecords)
{
    if (standTieRecords < 11)
        return 6;
    if (standTieRecords < 16)
        return 9;
    return 12;
}

int overallEntrantRecord(int entrant)
{
    const int group = (entrant - 1) / 3;
    const int place = (entrant - 1) % 3 + 1;
    return 5 * group + place;
}

std::vector<std::array<int, 3>> overallHeatTable(int entrants)
{
    const int step = entrants == 6 ? 1 : 2;
    auto wrap = [entrants](int e) { return (e - 1) % entrants + 1; };
    std::vector<std::array<int, 3>> heats;
    for (int h = 1; h <= entrants; ++h)
        heats.push_back({ wrap(h), wrap(h + step), wrap(h + 2 * step) });
    return heats;
}

} // namespace hb
