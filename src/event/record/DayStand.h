#pragma once

#include "event/core/DayPhase.h"
#include "event/core/DayState.h"
#include "event/core/OverallFinalState.h"
#include "event/core/RecordingStep.h"
#include "event/core/TieBreaker.h"
#include "event/heat/HeatOutcome.h"
#include "event/record/RecordOrder.h"
#include "files/DataRoot.h"
#include "files/Result.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace hb {

// Which list the console holds: as phaseOf(), except that a Groups 1-4
// programme whose last heat is recorded holds its own list until the
// standings pass after it has run.
inline DayPhase listPhase(DayStage stage, bool archivePending)
{
    if (stage != DayStage::OverallFinal && archivePending)
        return DayPhase::RegularHeats;
    return phaseOf(stage);
}

// A heat's recording step begun and not known to be finished: written to the
// state file before the step writes anything, so a step cut short is redone
// at start from it (the heat's figures, and the results log's size before
// its row).
struct PendingHeat {
    RecordingStep step = RecordingStep::RegularHeat;
    int heat = 0;
    HeatOutcome outcome;
    qint64 logSize = 0;
    // The step's date and time (a sheet's date line after a list's last heat).
    QDateTime stamp;

    friend bool operator==(const PendingHeat &a, const PendingHeat &b)
    {
        auto same = [](const LaneOutcome &x, const LaneOutcome &y) {
            return x.entrant == y.entrant && x.time == y.time && x.mph == y.mph;
        };
        return a.step == b.step && a.heat == b.heat && a.logSize == b.logSize && a.stamp == b.stamp
            && same(a.outcome.lanes[0], b.outcome.lanes[0]) && same(a.outcome.lanes[1], b.outcome.lanes[1])
            && same(a.outcome.lanes[2], b.outcome.lanes[2]);
    }
};

// Where the racing day stands, as data/system/raceday.state keeps it between
// runs of the program: enough to put the console back at the heat it was on,
// in the middle of a programme, a tie-breaker or the overall final.
struct DayStand {
    using Heat = std::array<QString, 3>;

    bool underWay = false; // a programme was loaded since the results were cleared
    // The day it belongs to: a digest of the registry and the heat files, taken
    // when a programme is loaded (dayDigest); empty in a previous version's file.
    QString day;
    DayStage stage = DayStage::GroupHeats;
    bool archivePending = false; // the next standings pass archives the Groups 1-4 files
    int currentHeat = 1;
    int heatCount = 0;
    // Which heats of each results file are recorded, by number, in the order
    // their records stand in the file (the list may be raced out of order: a
    // heat passed over with > and raced later).
    DayRecord record;
    // Read from a state file of the version before the record by heat number:
    // its heats' order is not known and is taken from the results files.
    bool previousVersion = false;
    bool standingsPassDue = false; // the list's last heat is recorded, its pass has not run
    bool reCalcOff = false; // a tie-breaker's results were merged

    // The Groups 1-4 tie-breakers: the group the standings pass checks, the
    // tie raced and not merged, whether the scores hold a tie-breaker's outcome.
    TieBreaker tieBreaker;
    // The overall final set up: its entrants.
    OverallFinalState overallFinal;

    // The heats of a tie-breaker's or the final's list (a regular programme's
    // come from its heat file).
    std::vector<Heat> heats;

    // A heat's recording begun (its step is redone at start).
    std::optional<PendingHeat> pendingHeat;
    // A standings pass begun (done again at start from it).
    std::optional<PendingPass> pendingPass;

    // The results file the list on the console records in, and its order.
    ResultsList list() const;
    RecordOrder &order() { return record.of(list()); }
    const RecordOrder &order() const { return record.of(list()); }
    int recordedCount() const { return order().count(); }
    // The first heat of the list not recorded; 0 when every heat is.
    int firstUnrecorded() const;

    friend bool operator==(const DayStand &, const DayStand &) = default;
};

// Heats 1 to n recorded in number order.
RecordOrder heatsUpTo(int n);

// The stand of the day's state (the heats of the list kept unless it is a regular programme's).
DayStand standOf(const DayState &state);
// Puts a stand back into the day's state: mode, heat, tie state and the list's kept heats.
void restoreStand(const DayStand &stand, DayState &state);

// The file's text form: one "key=value" a line, the heats' lanes split by
// tabs, each results file's recorded heats as runs in record order
// ("recorded.groups=1-14,16-18,15"), a tie raced and not merged as its
// places ("tie=1-2") and its racers ("tie.racer=2<tab>FAYE - 22"), the
// final's entrants ("final.entrant=AMY - 11"), the stage by name
// ("stage=tieBreakers"). A file of version 3 (the programme and the flags
// regularHeatsDone and overallFinal) is read into its stage. A file of version 2 (the tie
// as counts and a pattern number, "extraHeatCount" for both the tie-breaker
// and the final) is read into the same: the tie's racers and the final's
// entrants come from its heats. A file of the version before (a "recorded="
// set of the list's heats, no "version=") is read with previousVersion set
// and no order.
QByteArray composeDayStand(const DayStand &stand);
// A damaged text is an error: nothing of it is trusted.
Result<DayStand> parseDayStand(const QByteArray &text);

QString dayStandPath(const DataRoot &root);
// A missing file: nothing under way.
Result<DayStand> readDayStand(const DataRoot &root);
// What the state file holds for the rest of the day, into the day's state:
// whether the scores hold a tie-breaker's outcome (the standings place by it).
// A program takes it at start-up, so that every view places as the day did.
void takeLastingFacts(const DataRoot &root, DayState &state);
Status writeDayStand(const DataRoot &root, const DayStand &stand);
// Clear Race Results: nothing under way.
Status resetDayStand(const DataRoot &root);
// Redraw Heats: the programme's results are gone, so is its record (for
// Groups 1-4 its tie-breakers' and final's too), and a day that stood in it
// stands nowhere. A state file that cannot be read is reset.
Status forgetProgramme(const DataRoot &root, Programme programme);

} // namespace hb
