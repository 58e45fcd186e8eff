#pragma once

#include "event/record/HeatResultsFile.h"
#include "event/scoring/StandingsLines.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace hb {

// An entrant of the overall final: the plain mean of all his recorded times
// (no-finish times included), none without a recorded heat.
struct EntrantTime {
    QString entrant;
    std::optional<double> mean;
    double speed = 0;
};

// Every entrant of the final's list, in list order, with his mean.
std::vector<EntrantTime> overallEntrantTimes(
    const std::vector<HeatResultRecord> &results, const QStringList &entrants, double speedFactor);

// Places 1 to 5 by the mean compared as shown ("0.000"; an equal mean leaves
// the earlier entrant ahead). An entrant with no recorded heat takes no place;
// a place nobody takes keeps an empty text, 88 and speed 0.
std::array<StandingPlace, 5> placeOverall(const std::vector<EntrantTime> &entrants);

} // namespace hb
