#pragma once

#include "event/core/ConsoleUpdate.h"
#include "event/core/DayPhase.h"
#include "event/core/DayWork.h"
#include "event/core/RecordingStep.h"
#include "event/day/DayResume.h"
#include "event/day/HandEntry.h"
#include "event/day/ProgrammeLoad.h"
#include "event/heat/HeatOutcome.h"
#include "event/heat/LaneRerun.h"
#include "event/record/ProgrammeProgress.h"
#include "files/Result.h"

#include <QObject>
#include <QStringList>

#include <array>
#include <variant>

namespace hb {

class RaceConsole;

// OverAll before the Groups 1-4 programme is complete (or when how far it
// stands cannot be told): nothing was changed.
struct OverallNotYet {
    Result<ProgrammeProgress> progress;
};

// Where the racing day stands: which programme is loaded and how far it is
// raced, the heat on the console, and the steps that move the day on (a heat
// recorded, the standings pass, ReCalc, the overall final). It moves the
// console model's heat display with it; every window that follows the day
// listens to its signals. Outcomes are typed; the windows give them words.
class RacingDay : public QObject {
    Q_OBJECT
public:
    using Entrants = std::array<QString, 3>; // lanes 1 to 3

    explicit RacingDay(DayWork &context, QObject *parent = nullptr);
    // One with its console attached from the start.
    RacingDay(DayWork &context, RaceConsole &console, QObject *parent = nullptr);

    // The console model of this opening of Race Control: the day moves its
    // heat display and runs the steps it says are due. nullptr: closed (no
    // step is run then).
    void attach(RaceConsole *console);

    DayPhase phase() const { return phaseOf(m_ctx.state.stage); }
    DayStage stage() const { return m_ctx.state.stage; }
    Programme programme() const { return programmeOf(m_ctx.state.stage); }
    // The day's state, for the windows to show (only the day's steps change it).
    const DayState &state() const { return m_ctx.state; }
    int currentHeat() const { return m_ctx.state.CurrentHeat; }
    int heatCount() const { return m_ctx.state.HeatCount; }
    // The entrants of heat k of the list.
    Entrants entrants(int heat) const;
    Entrants currentEntrants() const { return entrants(currentHeat()); }
    // The next heat's; none after the last heat (the list may still hold an
    // earlier list's heats there).
    Entrants nextEntrants() const;

    // The console opened: the mode and the tie state start over. The state
    // file keeps where the day stood until the day moves on; which heats are
    // recorded is read from it.
    void reset();
    // What the state file holds for the rest of the day, into the day's state:
    // whether the scores hold a tie-breaker's outcome (the standings place by
    // it). At start-up and at every opening of the console.
    void takeDayFacts();

    // Which heats of each results file are recorded, by number, in record order.
    const DayRecord &record() const { return m_ctx.state.record; }
    // The heat on the console is recorded: racing it again replaces its times.
    bool currentHeatRecorded() const;
    // The heat whose recording a crash cut short and the opening finished; 0: none.
    int heatFinishedAtOpening() const { return m_redone; }

    // After a restart or a crash: where the state file says the day stood,
    // checked against the results files, and whether there is a heat to go on with.
    ResumeOffer resumeOffer() const;
    // Puts the day back where the offer stands: its list at its heat (a
    // regular programme's from its heat file, without a new section in the
    // results log), the standings pass run again when it was due. Returns
    // what could not be read, in plain words.
    QStringList goOn(const DayStand &stand);
    // The empty-group flags of the registry; the Open Class can be loaded only
    // when it has racers.
    Status readGroupFlags();
    bool openClassHasRacers() const;

    // GROUPS 1-4 or OPEN CLASS: the heat list at heat 1.
    ProgrammeLoad loadProgramme(Programme programme);
    // < and >: the heat before or after, within the list.
    void previous();
    void next();

    // The files the recording of the heat on the console writes.
    QStringList recordingFiles() const;
    // Whether each of them can be written now (a heat that cannot be recorded is not raced).
    Status checkRecordable() const;

    // The steps; each also moves the console on and says what it did through
    // stepDone(). The recording step and the standings pass run when the
    // console says they are due.
    ConsoleUpdate recordHeat(RecordingStep step);
    // A heat whose figures came another way (entered by hand), recorded as a raced one is.
    ConsoleUpdate recordHeat(RecordingStep step, const HeatOutcome &heat);
    ConsoleUpdate standingsPass();
    ConsoleUpdate reCalc();
    std::variant<ConsoleUpdate, OverallNotYet> overAll();

    // "Enter Times...": the heat on the console from times typed by hand, worked
    // out first (what it changes once the standings exist), then recorded as a
    // raced heat is (handEntry.h has the parts). A heat that may not be
    // entered by hand now comes back refused, and recording it does nothing.
    Result<HandEntryPlan> planHandEntry(const std::array<std::optional<int>, 3> &hundredths) const;
    HandEntryDone recordHandEntry(const HandEntryPlan &plan);
    // Why the heat on the console cannot be entered by hand now; empty when it can.
    QString handEntryRefusal() const;

    // A partial re-run ended after the standings were worked out: what its
    // merged heat changes is shown (rerunPreviewDue) and it is recorded only
    // on the official's yes; no leaves the heat on the console, the kept
    // lanes still kept.
    HandEntryDone answerRerunPreview(bool record);
    bool rerunPreviewOpen() const { return m_rerunPlan.has_value(); }

    // "Re-run lanes…" on the recorded heat on the console: its record is the
    // first run, the ticked lanes are raced again. Why not, in plain words, or empty.
    QString rerunRecordedHeat(const std::array<bool, 3> &lanes);

signals:
    void changed();
    void programmeLoaded(Programme programme, int count);
    // Heat current of count is on the console, ready (browsed, or the next after a step).
    void heatShown(int current, int count);
    // A new heat list (a tie-breaker's, the overall final's) is on the console at heat current.
    void heatListShown(int current, int count);
    // Heat heat was recorded with these figures.
    void heatRecorded(int heat, const HeatOutcome &outcome);
    // What a step did, for the console to show; afterRecording: it recorded a heat.
    void stepDone(const ConsoleUpdate &update, bool afterRecording);
    // A partial re-run was left on the heat gone on with (words: "Lane 2 re-run; ...");
    // problem: why it could not be gone on with.
    void rerunResumed(const QString &words, const QString &problem);
    // The merged heat of a partial re-run waits for the official's word on what it changes.
    void rerunPreviewDue(const HandEntryPlan &plan);
    // The standings pass placed the results as they stand.
    void standingsPassRan(const std::optional<ConsoleOutcome> &outcome);
    // ReCalc rebuilt the standings files.
    void standingsRebuilt();
    // Whether where the day stands could be kept in the state file; said
    // when that changes (the first failure, and the first success after it).
    void standSaved(const Status &saved);

private:
    void afterStep(const ConsoleUpdate &update, bool afterRecording);
    void showEntrants();
    // Rewrites the state file once the day is under way in this opening.
    void saveStand();
    // The state file with the step begun (pending) or none.
    Status writeStand(const std::optional<PendingHeat> &pending);
    // Which heats are recorded, from the state file, or from the results
    // files where it cannot say (damaged, of the previous version, none).
    void readRecord();
    // A heat's recording that a crash cut short, finished from the state file.
    void finishPendingHeat();
    // The partial re-run a restart left on this heat, put back on the console.
    QString goOnWithRerun();
    void noteRerun(const LaneRerun &rerun, int heatNumber, const HeatOutcome &heat);
    // The order of the results file the heat on the console is recorded in.
    ResultsList recordingList() const;

    DayWork &m_ctx;
    RaceConsole *m_console = nullptr;
    // Since the console opened, a programme was loaded, a step run or the day gone on with.
    bool m_underWay = false;
    QString m_dayDigest; // the day's files when a programme was loaded or gone on with
    // The heats whose order was taken from the results files at opening, said at the next load.
    QStringList m_recordNotes;
    QString m_saveProblem;
    // The registry has no Open Class racer (read when the console opens).
    bool m_openClassEmpty = false;
    // The step recording a heat now (it picks the results file).
    std::optional<RecordingStep> m_recordingStep;
    // The heat whose recording was finished at opening; 0: none.
    int m_redone = 0;
    // A partial re-run's merged heat waiting for the official's word.
    std::optional<HandEntryPlan> m_rerunPlan;
    std::optional<LaneRerun> m_rerunOfPlan;
    // The results journal's line of a heat recorded from a partial re-run.
    JournalEntry rerunEntry(const LaneRerun &rerun, int heatNumber, const HeatOutcome &heat) const;
};

} // namespace hb
