/*
 * Works out all the figures from one day's runs with the same minimum time, then words the report
 * from report and drift, which must be filled first.
 */
#include "event/stats/TrackFigures.h"

#include "event/stats/LaneWords.h"

namespace hb {

TrackFigures trackFigures(const DayLaneRuns &day)
{
    TrackFigures f;
    f.report = analyseLanes(day.runs, day.minimumHundredths);
    f.residuals = residualSeries(day.runs, day.minimumHundredths);
    f.margins = winningMargins(day.runs, day.minimumHundredths);
    f.drift = driftViews(day.runs, day.minimumHundredths);
    f.lines = trackReportLines(f.report, f.drift);
    f.problems = day.problems;
    return f;
}

} // namespace hb
