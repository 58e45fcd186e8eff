#pragma once

#include "event/stats/LaneRun.h"

#include <QString>

#include <set>
#include <utility>
#include <vector>

namespace hb {

// The live warning looks again after every recorded heat. So that a fair track
// raises it on hardly any day, each look asks a lot: a lane's p under 0.001
// (a constant, Pocock-type boundary for the day's ~100 looks at an overall 5%,
// split over the three lanes by Bonferroni), at least 10 cars with a time in
// every lane, and a difference of at least 0.02 s, which is what decides places.
constexpr int WatchMinimumCars = 10;
constexpr double WatchPerLookP = 0.001;
constexpr double WatchMinimumEffect = 0.02;

struct LaneWarning {
    QString programme;
    int lane = 0;
    double effect = 0; // seconds, positive: slower
    int cars = 0;
    QString text; // "Lane 2 has been slower by 0.03 s on the same cars: check its sensor and its track joint"
};

// The lane of this regular programme that is over the line on its runs so
// far, if any: the one that stands out most.
std::vector<LaneWarning> lanesOverTheLine(
    const std::vector<LaneRun> &runs, const QString &programme, int minimumHundredths);

// Says each lane once per programme: a warning repeated after every heat
// would soon be read past.
class LaneWatch {
public:
    // The warnings not said before, after a heat of programme was recorded.
    std::vector<LaneWarning> look(
        const std::vector<LaneRun> &runs, const QString &programme, int minimumHundredths);
    void forget() { m_said.clear(); }

private:
    std::set<std::pair<QString, int>> m_said;
};

} // namespace hb
