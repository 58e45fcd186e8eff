#pragma once

#include "event/console/ConsoleTimers.h"
#include "event/core/DayState.h"
#include "event/core/RecordingStep.h"
#include "event/core/ResultsJournal.h"
#include "event/heat/HeatChecks.h"
#include "event/heat/HeatDoubts.h"
#include "event/heat/LaneRerun.h"
#include "event/heat/RaceHeat.h"
#include "files/Clock.h"
#include "files/DataRoot.h"
#include "track/TimerSource.h"
#include "track/protocol/TrackProtocol.h"

#include <QByteArray>
#include <QObject>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>

namespace hb {

// Where the race console's heat stands and how it moves on: the start lights,
// the race clock, the cancel rule, the question about a heat with doubts and
// the short waits before a heat is recorded, with the console's timers taken
// from a timer source. The window shows what this says and forwards what the
// official and the track do; characters from the track come in through
// characterReceived() and what goes to the track leaves through sendToTrack().
class RaceConsole : public QObject {
    Q_OBJECT
public:
    enum class Phase {
        Ready, // no heat on the track: a heat can be started
        Lights, // START RACE was pressed: the start lights count down
        Running, // green: the heat is timed
        Cancelled, // the heat was cancelled (START RACE waits for the cancel wait)
        Asking, // the heat ended with doubts: recorded only on the official's word
        Recording, // the heat ended: its recording step is due
    };

    // The start lights of both columns: which of red, yellow and green is lit.
    struct Lights {
        bool red = false;
        bool yellow = false;
        bool green = false;
    };

    // Which of the heat's buttons the official can press now.
    struct Controls {
        bool startRace = false;
        bool startRaceWaiting = false; // the cancel wait runs: START RACE says so
        bool cancel = false;
        bool previous = false;
        bool next = false;
        bool groups14 = false; // GROUPS 1-4
        bool openClass = false;
        bool reCalc = true;
        bool overAll = true;
    };
    enum class ButtonStep { ReCalc, OverAll };

    RaceConsole(DayState &state, DataRoot root, Clock &clock, TimerSource &timers, QObject *parent = nullptr);

    void setSettings(const RaceControlSettings &settings);
    const RaceControlSettings &settings() const { return m_heat.settings(); }
    // The shortest plausible lane time, in hundredths (1.00 s unless set).
    void setMinimumLaneTime(int hundredths) { m_minimumLaneTime = hundredths; }
    // How many characters the link has read and stamped but not yet handed on.
    // The race clock and the timer's waits do not end a heat while some are
    // waiting (a busy window thread): their stamps may say the lanes finished.
    void setUnhandledInput(std::function<int()> count) { m_unhandledInput = std::move(count); }

    RaceHeat &heat() { return m_heat; }
    const RaceHeat &heat() const { return m_heat; }
    Phase phase() const { return m_phase; }
    const Lights &lights() const { return m_lights; }
    const Controls &controls() const { return m_controls; }
    const HeatDoubts &doubts() const { return m_doubts; }
    // A heat is on the track or ended and not yet dealt with: nothing else may run.
    bool heatInProgress() const;
    // The start lights or the timed heat: what a link problem puts in doubt.
    bool heatRunning() const { return m_phase == Phase::Lights || m_phase == Phase::Running; }
    bool cancelWaitRunning() const;

    // A timer that times the cars itself; null (or the track controller) keeps
    // the console as it always was. laneMap gives each track lane's timer
    // lane (1 is A). The protocol stays the caller's.
    void setTimer(TrackProtocol *protocol, const std::array<int, 3> &laneMap = { 1, 2, 3 });
    // START RACE goes to the timer (startTimerHeat), not to the start lights.
    bool timerStartsItself() const;
    // START RACE with such a timer: the commands go one per step of the
    // command pace, at least the unit's gap apart. Before the first heat the
    // unit is asked who it is and how many lanes it has (where it can say);
    // the gate is read where the unit can tell (an open gate ends the start
    // with GateOpen, no answer with TimerNotAnswering), then the timer is
    // armed. Replies never start the heat: only the gate opening (watched by
    // polling until the cars are off), the unit's start word or the first
    // bytes of a result do. CANCEL acts at once from START RACE on.
    void startTimerHeat();
    // What START RACE sends where the start lights run: the track controller's
    // "SR"; a timer the PC starts its first arming command (startHeat() sends
    // the others and its start one per step of the pace); a timer that starts
    // itself is sent nothing in simulate mode.
    QList<QByteArray> startMessages() const;
    bool timerArmed() const { return m_timerStep != TimerStep::Idle && m_timerStep != TimerStep::Arming; }
    bool timerArming() const { return m_timerStep == TimerStep::Arming; }
    // The heat is running on the timer (its start was seen).
    bool timerRunning() const
    {
        return m_timerStep == TimerStep::Running || m_timerStep == TimerStep::Forced;
    }
    // How long after the start a result may take before it is forced (or the
    // open lanes get no finish), how long an answer may take, and how long
    // the gate must read open to count as the start (a bouncing switch).
    static constexpr int RunningResultWaitMs = 10000;
    static constexpr int AnswerWaitMs = 1000;
    static constexpr int ForceAnswerWaitMs = 1000;
    static constexpr int GateSettleMs = 500;

    // The heat's recording step recorded it: a timer heat's full times go to
    // the results journal (a heat not recorded leaves no trace there either).
    void heatRecorded();

    // The simulator stands in for the track (the site's simulate switch): its
    // buttons are polled and characters from the port are not heard. Off at first.
    void setSimulate(bool on);
    bool simulate() const { return m_simulate; }

    // The track heard START RACE: red light, the heat begins and the lights count.
    // \a startNs is when the start reached the track (the link's send stamp
    // plus the line time); without it, now.
    void startHeat(std::optional<std::int64_t> startNs = std::nullopt);
    // A character from the track, read at monotonicNs (the track controller's mode only).
    void characterReceived(char character, std::int64_t monotonicNs);
    // A simulator button clicked now.
    void simulatorButton(const QString &text);
    // CANCEL: false when the heat has not run long enough to be cancelled.
    bool cancel();
    // The link to the track failed: a running heat is no longer beyond doubt.
    void linkProblem(const QString &deviceName);
    // The official's word on a heat with doubts: record it, or not (the same
    // heat stays on the console, ready to be raced again).
    void answer(bool record);
    // The heat check's choices: "Record", "Re-run lanes…", "Race it again", "Do not record".
    static QStringList answerChoices();

    // "Re-run lanes…" on the heat that just ended with doubts: the ticked lanes
    // (lanes 1 to 3) are raced again, the others keep this run's times. Returns
    // why not, in plain words (nothing changes then); empty once the heat is on
    // the console, ready, with the kept lanes written down.
    QString rerunLanes(const std::array<bool, 3> &lanes);
    // The re-run of rerun's lanes is put on the console (a heat ended with
    // doubts, a recorded heat browsed to, or one a restart goes on with): the
    // kept lanes go to the results journal (unless journalled already) and the
    // re-run file first; an empty answer when the heat is then ready, else why not.
    QString prepareRerun(const LaneRerun &rerun, bool journalled = false);
    // The partial re-run on the console; none when the whole heat races.
    const std::optional<LaneRerun> &rerun() const { return m_rerun; }
    // The re-run is over (the heat recorded, another heat shown, the whole heat
    // to be raced): every lane races again and the re-run file is removed.
    void dropRerun();
    // The cancel wait ends early (a new heat is started).
    void endCancelWait();
    // The heat is off the console (shown ready, complete, or left as it was):
    // the winner stops blinking and no recording step is due any more.
    void stopHeatTimers();
    void greenOff();

    // The console is opened: a programme can be loaded (Open Class only when it has racers).
    void opened(bool openClassAllowed);
    // ReCalc or OverAll: one step at a time, and the button stays off for a
    // moment after its step, so the second press of a nervous double click
    // finds it off. False when another step is running.
    bool beginButtonStep(ButtonStep step);
    void endButtonStep();
    // ReCalc has nothing more to do in this opening of the console.
    void reCalcOffForGood();

    // The heat's buttons as the console moves on.
    void programmeLoaded(int heatCount);
    // < or > moved to heat current of count.
    void browsed(bool back, int current, int count);
    // START RACE pressed: nothing else is pressed while the track is told.
    void startPressed();
    // The track never heard the start: browsing and START RACE come back.
    void startNotHeard();
    // The end of a heat (or of the cancel wait) gives START RACE back; nothing
    // does while a heat is in progress.
    void startRaceBack();
    // The recording step left the heat on the console: it can be raced again.
    void heatLeftAsItWas(int heatCount);
    // Heat current of count is on the console, ready.
    void heatShown(int current, int count);
    // A new heat list is on the console at its first heat.
    void heatListShown(int count);
    // The programme is over: no heat to start or cancel.
    void programmeComplete();
    // The standings pass after a recorded heat, run once the console has shown it.
    void startStandingsPass();

signals:
    void changed();
    void sendToTrack(const QByteArray &message);
    // What an event of the heat asks beyond the timers: heatStatus() first, when
    // it sets one, then heatEvent() once the track has been told (problems, CANCEL off).
    void heatStatus(ConsoleNotice notice);
    void heatEvent(const HeatEffects &effects);
    void askBeforeRecording(const QStringList &reasons);
    void recordingDue(RecordingStep step);
    void standingsPassDue();

private:
    enum class TimerStep { Idle, Arming, Armed, Running, Forced };
    // What a command sent while arming waits to hear.
    enum class Ask { Nothing, Identity, LaneCount, Gate, ArmCommands };
    struct Command {
        QByteArray bytes;
        Ask ask = Ask::Nothing;
    };
    void onTimedOut(const QString &name);
    void onTimer(ConsoleTimer timer);
    void recordingTimerRanOut(RecordingStep step);
    void start(ConsoleTimer timer) { m_timers.start(timerName(timer)); }
    void stop(ConsoleTimer timer) { m_timers.stop(timerName(timer)); }
    bool isRunning(ConsoleTimer timer) const { return m_timers.isRunning(timerName(timer)); }
    void setInterval(ConsoleTimer timer, int ms) { m_timers.setInterval(timerName(timer), ms); }
    void timerEvents(const QList<TimerEvent> &events);
    void sendNextCommand();
    void replyWhileArming(const QByteArray &reply);
    void answered();
    void noAnswer();
    void abandonStart(ConsoleNotice notice);
    void armed();
    void watchGate(const TimerEvent &reply);
    // byResult: the start is known from the result's first bytes.
    void timerStarted(std::int64_t ns, bool byResult = false);
    void timerShownRunning();
    void timerStartedByPc();
    void timerResultIn(const HeatResult &result, std::int64_t ns);
    void timerGaveUp();
    // A timer heat's lanes as measured, kept for the results journal.
    void noteMeasuredHeat();
    void endTimerWaits();
    bool timerMode() const;
    QList<QByteArray> pcStartCommands() const;
    // The timer lanes of the track lanes with a car in this heat.
    QList<int> racedTimerLanes() const;
    // The timer lanes masked before a heat: those not on the lane map, and
    // those kept from a partial re-run's first run.
    QList<int> maskedTimerLanes() const;
    // The timer lanes of the lanes kept from a partial re-run's first run.
    QList<int> keptTimerLanes() const;
    void startLightStep();
    void apply(const HeatEffects &effects);
    void startRecording(RecordingStep step);
    void setPhase(Phase phase);
    void checkPlausible();
    void restoreBrowsing();
    bool &buttonOf(ButtonStep step);
    std::int64_t nowNs() const { return m_clock.monotonicNs(); }

    DayState &m_state;
    bool m_simulate = false;
    Clock &m_clock;
    TimerSource &m_timers;
    RaceHeat m_heat;
    Phase m_phase = Phase::Ready;
    Lights m_lights;
    Controls m_controls;
    // Browsing as it was before START RACE, given back when the heat is over.
    bool m_previousWasOn = false;
    bool m_nextWasOn = false;
    bool m_buttonStepRunning = false;
    QList<ButtonStep> m_heldButtons;
    int m_startLightStep = 0;
    std::int64_t m_startRaceNs = 0;
    HeatDoubts m_doubts;
    int m_minimumLaneTime = HeatCheckSettings().minimumHundredths;
    std::function<int()> m_unhandledInput;
    int m_waitsForInput = 0; // steps put off in a row for input not yet handed on
    bool waitForInput();
    RecordingStep m_pendingStep = RecordingStep::RegularHeat;
    DataRoot m_root;
    TrackProtocol *m_protocol = nullptr;
    std::array<int, 3> m_laneMap { 1, 2, 3 };
    TimerStep m_timerStep = TimerStep::Idle;
    bool m_timerSeenRunning = false;
    QList<Command> m_commands; // still to send, one per pace step
    std::optional<Ask> m_waitingFor; // the reply the last command waits for
    bool m_identified = false; // asked once per opening of the console
    bool m_laneCountAsked = false;
    bool m_gateCannotTell = false; // the unit said it cannot tell: said once, not asked again
    bool m_watchGate = false; // the gate is polled after arming until it opens
    std::int64_t m_gateOpenSinceNs = -1;
    std::int64_t m_armedNs = 0;
    QByteArray m_afterStart; // the result request, sent once the start is seen
    std::optional<JournalEntry> m_measuredHeat; // the heat that ended, not yet recorded
    std::optional<LaneRerun> m_rerun;
};

} // namespace hb
