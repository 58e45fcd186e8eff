#pragma once

#include "event/core/ResultsJournal.h"
#include "event/record/HeatResultsFile.h"
#include "event/stats/LaneRun.h"
#include "files/DataRoot.h"

#include <QList>
#include <QStringList>

#include <array>
#include <vector>

namespace hb {

struct DayWork;

// The day's lane runs as the files hold them, with what could not be read.
struct DayLaneRuns {
    std::vector<LaneRun> runs;
    int minimumHundredths = 100; // the shortest plausible lane time
    QStringList problems; // in plain words; what could be read is still there
};

// Reads both regular programmes' schedules and results, the tie-breaker and
// overall results, the results journal and the heat checks' setting.
DayLaneRuns readDayLaneRuns(const DataRoot &root);
// The same with the results files' heats and the journal from the day's results in memory.
DayLaneRuns readDayLaneRuns(const DayWork &work);

// The runs of one results file, record n being heat heatNumbers[n] (as
// recordHeatNumbers gives them). The journal's last entry for a heat marks it
// hand-entered, or gives the timer's full times where they round to the
// recorded ones.
std::vector<LaneRun> laneRunsOf(const HeatResults &results, const QString &programme, RunKind kind,
    const std::vector<int> &heatNumbers, const JournalEntries &journal);

} // namespace hb
