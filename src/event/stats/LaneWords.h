#pragma once

#include "event/stats/LaneReport.h"
#include "event/stats/TrackSeries.h"

#include <QString>
#include <QStringList>

namespace hb {

// Within this much every lane is the same, for the equivalence wording.
constexpr double EquivalenceMargin = 0.01;

// The verdict: a line per clear lane ("Lane 2 is 0.034 s slower than the
// others on the same cars (95% interval 0.021-0.047 s, 42 cars)"), or "No lane
// differs by more than 0.01 s" when every lane's interval lies within 0.01 s,
// or "No clear difference; the data allow up to ±X s".
QStringList verdictLines(const LaneReport &report);
// "42 of 45 cars; 3 left out: 2 without a finish in a lane, 1 not yet raced in a lane".
QString carsUsedLine(const LaneReport &report);
QString noFinishLine(const LaneReport &report);
// "Entered by hand (3 of the times used): Groups 1-4 heat 2": the heats whose times were typed in.
QString handEnteredLine(const LaneReport &report);
// What the schedule's run order means for the tests, and the check on the cars ordered otherwise.
QStringList runOrderLines(const LaneReport &report);
QStringList shownOnlyLines(const LaneReport &report);
QStringList driftLines(const std::vector<DriftView> &drift);
// The whole report, as the Track window shows and prints it.
QStringList trackReportLines(const LaneReport &report, const std::vector<DriftView> &drift);

// "0.034"; seconds to three decimals.
QString seconds3(double s);
// "+0.034" / "-0.034" ("-" as a true minus sign).
QString signedSeconds3(double s);

} // namespace hb
