#pragma once

#include "event/stats/LaneRun.h"

#include <QString>

#include <array>
#include <vector>

namespace hb {

// One run of a regular heat against the car's own mean, for the drift chart.
struct ResidualPoint {
    int position = 0; // the heat's place in the day: Groups 1-4 heats first, then the Open Class
    double residual = 0; // the time less the car's own mean over its usable runs, seconds
    double runningMedian = 0; // of this lane's last RunningMedianRuns residuals up to here
};
constexpr int RunningMedianRuns = 15;

// Per lane, in the order raced.
std::array<std::vector<ResidualPoint>, 3> residualSeries(
    const std::vector<LaneRun> &runs, int minimumHundredths);

// The winning margin of each regular heat with two or more finishers: second less first, seconds.
std::vector<double> winningMargins(const std::vector<LaneRun> &runs, int minimumHundredths);

// The "last 30 heats" view of one programme: each lane's mean residual there
// and before. It describes drift; it tests nothing.
constexpr int DriftHeats = 30;
struct DriftView {
    QString programme;
    int firstHeat = 0; // the last heats' range
    int lastHeat = 0;
    std::array<double, 3> recent {};
    std::array<int, 3> recentRuns {};
    std::array<double, 3> before {};
    std::array<int, 3> beforeRuns {};
};
std::vector<DriftView> driftViews(const std::vector<LaneRun> &runs, int minimumHundredths);

} // namespace hb
