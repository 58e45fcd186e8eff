/*
 * Warns during the day when one lane of a regular programme stands out on the same cars.
 * lanesOverTheLine analyses that programme's runs afresh and gives at most one warning;
 * LaneWatch::look passes on only those its object has not given before.
 */
#include "event/stats/LaneWatch.h"

#include "event/stats/LaneReport.h"

#include <cmath>

namespace hb {

std::vector<LaneWarning> lanesOverTheLine(
    const std::vector<LaneRun> &runs, const QString &programme, int minimumHundredths)
{
    std::vector<LaneRun> mine;
    for (const LaneRun &r : runs) {
        // Filtered first, so that the car count and the tests rest on this programme alone.
        if (r.kind == RunKind::Regular && r.programme == programme)
            mine.push_back(r);
    }
    const LaneReport report = analyseLanes(mine, minimumHundredths);
    std::vector<LaneWarning> out;
    if (report.used() < WatchMinimumCars)
        return out;
    // A lane off by d moves the other two lanes' contrasts by d/2 the other
    // way: only the lane that stands out most is named.
    int lane = 0;
    for (int l = 1; l <= 3; ++l) {
        // On equal size the lower lane number stays.
        if (lane == 0
            || std::abs(report.lanes[size_t(l - 1)].t.mean) > std::abs(report.lanes[size_t(lane - 1)].t.mean))
            lane = l;
    }
    {
        const TTest &t = report.lanes[size_t(lane - 1)].t;
        // The lane must be both unlikely by chance and off by enough to matter; p is the plain t
        // test's, not Holm's.
        if (t.p >= WatchPerLookP || std::abs(t.mean) < WatchMinimumEffect)
            return out;
        LaneWarning w;
        w.programme = programme;
        w.lane = lane;
        w.effect = t.mean;
        w.cars = t.n;
        w.text = QStringLiteral(
            "Lane %1 has been %2 by %3 s on the same cars: check its sensor and its track joint")
                     .arg(lane)
                     .arg(t.mean > 0 ? QStringLiteral("slower") : QStringLiteral("faster"))
                     .arg(QString::number(std::abs(t.mean), 'f', 2));
        out.push_back(w);
    }
    return out;
}

std::vector<LaneWarning> LaneWatch::look(
    const std::vector<LaneRun> &runs, const QString &programme, int minimumHundredths)
{
    std::vector<LaneWarning> fresh;
    for (LaneWarning &w : lanesOverTheLine(runs, programme, minimumHundredths)) {
        // Remembered by programme and lane only, so a lane reported as slower is not reported
        // again, even as faster.
        if (m_said.insert({ w.programme, w.lane }).second)
            fresh.push_back(std::move(w));
    }
    return fresh;
}

} // namespace hb
