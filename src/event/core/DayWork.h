#pragma once

#include "event/core/DayState.h"
#include "files/Clock.h"
#include "files/DataRoot.h"
#include "files/SiteConfig.h"

#include <functional>
#include <memory>

namespace hb {

class ResultsMemory;

// The moments inside a step, between two of its writes, at which a crash test
// looks at the disk: what a crash there would leave.
enum class StepPoint {
    HeatRecorded, // a heat's row and record are written, what follows them (scores, standings) is not
    TieBreakerMerged, // a tie-breaker's results archived and merged into the scores, not yet emptied
    GroupFilesArchived, // the standings pass's archive copies made, its tie checks not yet begun
    TieBreakerLogged, // a tie-breaker's header in the results log, its heats not yet loaded
    OverallTimesWritten, // the final's mean times written, its standings sheet not yet
};

// What the racing day's steps work on: the data folder, the clock their
// stamps come from, the site settings (the group names head the sheets), the
// day's state and the crash points. The program's one belongs to its track
// day; only the racing day's steps change the state (windows read it).
struct DayWork {
    DataRoot root;
    Clock *clock = &SystemClock::instance();
    SiteConfig site;
    DayState state;
    // Called at each StepPoint; empty in the program (the crash tests set it).
    std::function<void(StepPoint)> stepPoint;
    // The day's recorded heats in memory, shared by the steps that record them
    // and the views that show them (resultsMemory() makes it for root).
    mutable std::shared_ptr<ResultsMemory> results;
};

} // namespace hb
