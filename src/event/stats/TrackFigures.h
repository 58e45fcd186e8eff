#pragma once

#include "event/stats/DayLaneRuns.h"
#include "event/stats/LaneReport.h"
#include "event/stats/TrackSeries.h"

#include <QStringList>

#include <array>
#include <vector>

namespace hb {

// Everything the Track window shows, worked out once from the day's runs.
struct TrackFigures {
    LaneReport report;
    std::array<std::vector<ResidualPoint>, 3> residuals;
    std::vector<double> margins;
    std::vector<DriftView> drift;
    QStringList lines; // the report in words
    QStringList problems; // what could not be read
};

TrackFigures trackFigures(const DayLaneRuns &day);

} // namespace hb
