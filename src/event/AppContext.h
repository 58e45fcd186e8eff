#pragma once

#include "event/RaceState.h"
#include "files/Clock.h"
#include "files/DataRoot.h"
#include "files/SiteConfig.h"

#include <functional>
#include <memory>

namespace hb {

class AudienceView;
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
class SiteSignals;

// What every window of one running program shares: the data root, the shared
// race state, the clock and the site configuration.
struct AppContext {
    DataRoot root;
    RaceState state;
    Clock *clock = &SystemClock::instance();
    SiteConfig site;
    // The track controller's serial device: --port wins over setup.ini.
    QString serialPort = QStringLiteral("/dev/ttyS0");
    // Where serialPort came from.
    enum class PortSource { CommandLine, TimerSettings, SiteSettings };
    PortSource serialPortSource = PortSource::SiteSettings;
    // Whether the data folder could be written at start. When it cannot, no
    // heat can be recorded, so none should start; rootProblem says why in
    // words for the official (it is also among the main menu's problems).
    bool rootWritable = true;
    QString rootProblem;
    // What the audience display and the standings window show, shared by the
    // console that feeds it and the windows that show it (audienceView() makes it).
    std::shared_ptr<AudienceView> audience;
    // The day's recorded heats in memory (resultsMemory() makes it for root).
    mutable std::shared_ptr<ResultsMemory> results;
    // Tells the windows of settings changed while the program runs (siteSignals() makes it).
    std::shared_ptr<SiteSignals> siteSignals;
    // Called at each StepPoint; empty in the program (the crash tests set it).
    std::function<void(StepPoint)> stepPoint;
};

} // namespace hb
