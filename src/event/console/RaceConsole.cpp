#include "event/console/RaceConsole.h"

#include "track/protocol/DecimalTime.h"
#include "track/protocol/DefaultControllerProtocol.h"

#include <algorithm>

namespace hb {

RaceConsole::RaceConsole(DayState &state, DataRoot root, Clock &clock, TimerSource &timers, QObject *parent)
    : QObject(parent)
    , m_state(state)
    , m_clock(clock)
    , m_timers(timers)
    , m_heat(root)
    , m_root(std::move(root))
{
    const auto add = [this](ConsoleTimer timer, int intervalMs, bool precise, bool singleShot) {
        m_timers.add({ timerName(timer), intervalMs, precise, singleShot });
    };
    add(ConsoleTimer::StartLights, 500, true, false);
    add(ConsoleTimer::RaceClock, 10, true, false);
    add(ConsoleTimer::WinnerBlink, 400, false, false);
    // The recording steps and the standings pass run a moment later, once the
    // console has shown what ended.
    add(ConsoleTimer::RecordRegularHeat, 10, false, true);
    add(ConsoleTimer::RecordTieBreakerHeat, 10, false, true);
    add(ConsoleTimer::RecordOverallHeat, 10, false, true);
    add(ConsoleTimer::StandingsPass, 10, false, true);
    add(ConsoleTimer::CancelWait, 10000, true, true);
    add(ConsoleTimer::SimulatorPoll, 10, false, false);
    // Longer than a double click.
    add(ConsoleTimer::ButtonHold, 1000, false, true);
    add(ConsoleTimer::AnswerWait, AnswerWaitMs, false, true);
    add(ConsoleTimer::QuietLine, 50, false, false);
    add(ConsoleTimer::ResultWait, RunningResultWaitMs, false, true);
    add(ConsoleTimer::ForceWait, ForceAnswerWaitMs, false, true);
    // Precise: a coarse timer may come 5% early, under the unit's gap.
    add(ConsoleTimer::CommandPace, 100, true, false);
    connect(&m_timers, &TimerSource::timedOut, this, &RaceConsole::onTimedOut);
}

void RaceConsole::setSettings(const RaceControlSettings &settings)
{
    m_heat.setSettings(settings);
    setInterval(ConsoleTimer::RaceClock, settings.clockTickInterval);
    setInterval(ConsoleTimer::StartLights, settings.startLightInterval);
}

bool RaceConsole::heatInProgress() const
{
    return m_phase == Phase::Lights || m_phase == Phase::Running || m_phase == Phase::Asking
        || m_phase == Phase::Recording;
}

bool RaceConsole::cancelWaitRunning() const
{
    return isRunning(ConsoleTimer::CancelWait);
}

void RaceConsole::setSimulate(bool on)
{
    m_simulate = on;
    if (on)
        start(ConsoleTimer::SimulatorPoll);
    else
        stop(ConsoleTimer::SimulatorPoll);
}

bool RaceConsole::waitForInput()
{
    // Bounded, so a line that never stops talking cannot hold the clock.
    constexpr int MostWaits = 50;
    if (m_unhandledInput && m_unhandledInput() > 0 && m_waitsForInput < MostWaits) {
        ++m_waitsForInput;
        return true;
    }
    m_waitsForInput = 0;
    return false;
}

void RaceConsole::setPhase(Phase phase)
{
    m_phase = phase;
}

void RaceConsole::onTimedOut(const QString &name)
{
    // The source may time others too: only the console's own are handled here.
    if (const std::optional<ConsoleTimer> timer = consoleTimerNamed(name))
        onTimer(*timer);
}

void RaceConsole::onTimer(ConsoleTimer timer)
{
    switch (timer) {
    case ConsoleTimer::StartLights: startLightStep(); return;
    case ConsoleTimer::RaceClock:
        if (waitForInput())
            return; // the next tick catches up, after the reports
        apply(m_heat.advanceTo(nowNs()));
        return;
    case ConsoleTimer::WinnerBlink:
        m_heat.blinkWinner();
        emit changed();
        return;
    case ConsoleTimer::SimulatorPoll:
        if (m_simulate && m_heat.raceRunning())
            apply(m_heat.applyReceivedText());
        return;
    case ConsoleTimer::StandingsPass:
        stop(ConsoleTimer::StandingsPass);
        emit standingsPassDue();
        return;
    case ConsoleTimer::ButtonHold:
        stop(ConsoleTimer::ButtonHold);
        for (ButtonStep b : std::as_const(m_heldButtons))
            buttonOf(b) = true;
        m_heldButtons.clear();
        emit changed();
        return;
    case ConsoleTimer::AnswerWait:
        stop(ConsoleTimer::AnswerWait);
        if (m_timerStep == TimerStep::Arming && m_waitingFor)
            noAnswer();
        return;
    case ConsoleTimer::CommandPace:
        if (m_timerStep == TimerStep::Idle && m_phase == Phase::Lights && !m_commands.isEmpty()) {
            // A timer the PC starts, during the start lights.
            emit sendToTrack(m_commands.takeFirst().bytes);
            if (m_commands.isEmpty())
                stop(ConsoleTimer::CommandPace);
        } else if (m_timerStep == TimerStep::Idle) {
            stop(ConsoleTimer::CommandPace);
        } else {
            sendNextCommand();
        }
        return;
    case ConsoleTimer::QuietLine:
        if (timerMode())
            timerEvents(m_protocol->quiet(nowNs()));
        return;
    case ConsoleTimer::ResultWait: {
        stop(ConsoleTimer::ResultWait);
        if (m_timerStep != TimerStep::Running)
            return;
        if (waitForInput()) { // the result line may be among it: waited for once more
            start(ConsoleTimer::ResultWait);
            return;
        }
        const QByteArray force = m_protocol->force();
        if (force.isEmpty()) {
            timerGaveUp();
            return;
        }
        m_timerStep = TimerStep::Forced;
        emit sendToTrack(force);
        start(ConsoleTimer::ForceWait);
        return;
    }
    case ConsoleTimer::ForceWait:
        stop(ConsoleTimer::ForceWait);
        if (m_timerStep == TimerStep::Forced && waitForInput())
            start(ConsoleTimer::ForceWait);
        else if (m_timerStep == TimerStep::Forced)
            timerGaveUp();
        return;
    case ConsoleTimer::CancelWait:
        stop(ConsoleTimer::CancelWait);
        startRaceBack();
        return;
    case ConsoleTimer::RecordRegularHeat:
    case ConsoleTimer::RecordTieBreakerHeat:
    case ConsoleTimer::RecordOverallHeat: recordingTimerRanOut(*recordingStepOf(timer)); return;
    }
}

void RaceConsole::recordingTimerRanOut(RecordingStep step)
{
    stop(recordingTimer(step));
    setPhase(Phase::Ready);
    restoreBrowsing();
    emit changed();
    emit recordingDue(step);
}

void RaceConsole::startHeat(std::optional<std::int64_t> startNs)
{
    m_doubts.clear();
    m_measuredHeat.reset();
    m_lights.red = true;
    m_heat.startHeat();
    std::array<std::optional<LaneOutcome>, 3> kept;
    if (m_rerun) {
        for (int n = 1; n <= 3; ++n) {
            if (m_rerun->keeps(n))
                kept[size_t(n - 1)] = m_rerun->firstRun.lanes[size_t(n - 1)];
        }
    }
    m_heat.keepLanes(kept);
    m_startLightStep = 0;
    m_startRaceNs = startNs.value_or(nowNs());
    if (timerMode()) {
        m_protocol->clearInput();
        m_protocol->setLanesInUse(racedTimerLanes());
        m_protocol->setLanesIgnored(keptTimerLanes());
        m_timerStep = TimerStep::Idle;
        m_timerSeenRunning = false;
        m_commands.clear();
        m_waitingFor.reset();
        if (m_protocol->pcStartsHeat() && !m_simulate) {
            // startMessages() sent the first; the others one per step.
            for (const QByteArray &m : pcStartCommands().mid(1))
                m_commands << Command { m, Ask::Nothing };
            setInterval(ConsoleTimer::CommandPace, m_protocol->commandGapMs());
            if (!m_commands.isEmpty())
                start(ConsoleTimer::CommandPace);
        }
    }
    setPhase(Phase::Lights);
    start(ConsoleTimer::StartLights);
    emit changed();
}

void RaceConsole::startLightStep()
{
    m_startLightStep += 1;
    if (m_startLightStep == 1) {
        m_lights.red = false;
        m_lights.yellow = true;
        emit changed();
        return;
    }
    m_lights.yellow = false;
    m_lights.green = true;
    m_startLightStep = 0;
    stop(ConsoleTimer::StartLights);
    setPhase(Phase::Running);
    if (timerMode()) {
        // A timer the PC started times the heat itself: no race clock, its result ends the heat.
        timerStartedByPc();
        return;
    }
    // The clock starts when green was due, however late the timer came.
    const std::int64_t due = m_startRaceNs + 2 * std::int64_t(m_heat.settings().startLightInterval) * 1000000;
    m_heat.green(std::min(nowNs(), due));
    start(ConsoleTimer::RaceClock);
    m_controls.cancel = true;
    emit changed();
}

void RaceConsole::characterReceived(char character, std::int64_t monotonicNs)
{
    if (m_simulate)
        return;
    if (timerMode()) {
        timerEvents(m_protocol->received(QByteArray(1, character), monotonicNs));
        return;
    }
    apply(m_heat.controllerText(QString(QChar::fromLatin1(character)), monotonicNs));
}

void RaceConsole::simulatorButton(const QString &text)
{
    if (!m_simulate)
        return;
    // The click is the finish: applied at once, as the simulator's poll would
    // within its 10 ms, so the lane stops on the clock of the click.
    if (m_heat.simulatorText(text, nowNs()))
        apply(m_heat.applyReceivedText());
}

void RaceConsole::apply(const HeatEffects &e)
{
    if (e.status)
        emit heatStatus(*e.status);
    if (e.startBlinking && !isRunning(ConsoleTimer::WinnerBlink))
        start(ConsoleTimer::WinnerBlink);
    if (e.sendStop)
        emit sendToTrack(DefaultControllerProtocol::stopMessage());
    if (!m_heat.clockRunning())
        stop(ConsoleTimer::RaceClock);
    if (e.cancelEnded)
        m_controls.cancel = false;
    // The window shows the lanes (and paints them) in heatEvent; the file follows at once.
    emit heatEvent(e);
    if (e.lastHeatDue) {
        HeatEffects written;
        written.problems = m_heat.writeLastHeat();
        if (!written.problems.isEmpty())
            emit heatEvent(written);
    }
    if (e.heatEnded) {
        checkPlausible();
        noteMeasuredHeat();
        const RecordingStep step = recordingStepFor(m_state);
        if (m_doubts.any()) {
            m_pendingStep = step;
            m_controls.cancel = false;
            setPhase(Phase::Asking);
            emit askBeforeRecording(m_doubts.reasons());
        } else {
            startRecording(step);
        }
    }
    emit changed();
}

void RaceConsole::checkPlausible()
{
    std::array<LaneEnd, 3> lanes;
    for (int n = 1; n <= 3; ++n) {
        LaneEnd &l = lanes[size_t(n - 1)];
        l.entrant = m_heat.lane(n).entrant;
        l.hasRacer = !RaceHeat::isEmptyLane(l.entrant);
        l.finished = m_heat.laneFinished(n) == 1;
        l.hundredths = hundredthsOf(m_heat.laneTime(n)).value_or(0);
        l.shownAhead = m_heat.winnerShownAhead() && m_heat.lanePlace(n) == 1;
    }
    const QStringList reasons = implausibleHeat(lanes, m_minimumLaneTime);
    for (const QString &reason : reasons)
        m_doubts.note(reason, reason);
}

void RaceConsole::startRecording(RecordingStep step)
{
    setPhase(Phase::Recording);
    start(recordingTimer(step));
}

bool RaceConsole::cancel()
{
    if (timerMode() && m_timerStep != TimerStep::Idle) {
        // A timer that times itself can be stopped as soon as it is armed.
        endTimerWaits();
        m_timerStep = TimerStep::Idle;
        m_commands.clear();
        m_waitingFor.reset();
        start(ConsoleTimer::CancelWait);
        m_controls.cancel = false;
        m_controls.startRace = false;
        m_controls.startRaceWaiting = true;
        restoreBrowsing();
        if (const QByteArray reset = m_protocol->reset(); !reset.isEmpty())
            emit sendToTrack(reset);
        m_heat.cancelHeat(false, nowNs());
        stop(ConsoleTimer::WinnerBlink);
        m_lights.green = false;
        setPhase(Phase::Cancelled);
        emit heatStatus(ConsoleNotice::RacingCancelled);
        emit changed();
        return true;
    }
    // The clock as it stands at the click.
    apply(m_heat.advanceTo(nowNs()));
    // A second of racing keeps a press at the start lights from ending a heat;
    // lane 1's own time does not count, as a false trip there would stop it.
    if (!m_heat.clockHasRun(nowNs(), 100))
        return false;
    start(ConsoleTimer::CancelWait);
    m_controls.cancel = false;
    m_controls.startRace = false;
    m_controls.startRaceWaiting = true;
    restoreBrowsing();
    if (!timerMode())
        emit sendToTrack(DefaultControllerProtocol::stopMessage());
    else if (const QByteArray reset = m_protocol->reset(); !reset.isEmpty())
        emit sendToTrack(reset);
    if (timerMode())
        emit heatStatus(ConsoleNotice::RacingCancelled); // no "*" will say so
    m_heat.cancelHeat(m_simulate, nowNs());
    for (ConsoleTimer t :
        { ConsoleTimer::RaceClock, ConsoleTimer::WinnerBlink, ConsoleTimer::RecordRegularHeat,
            ConsoleTimer::RecordTieBreakerHeat, ConsoleTimer::RecordOverallHeat })
        stop(t);
    m_lights.green = false;
    setPhase(Phase::Cancelled);
    emit changed();
    return true;
}

void RaceConsole::linkProblem(const QString &deviceName)
{
    // Reports may have been lost or read late while the link was down: the
    // heat it happened in is not recorded without the official.
    if (!m_simulate && heatRunning())
        m_doubts.note(QStringLiteral("link"), HeatDoubts::linkDropped(deviceName, m_heat.clockText()));
}

void RaceConsole::answer(bool record)
{
    m_doubts.clear();
    if (record) {
        startRecording(m_pendingStep);
        return;
    }
    // Not recorded: the same heat is on the console, ready to be raced again.
    restoreBrowsing();
    stopHeatTimers();
    m_lights.green = false;
    setPhase(Phase::Ready);
    emit changed();
}

QStringList RaceConsole::answerChoices()
{
    return { QStringLiteral("Record"), QStringLiteral("Re-run lanes\u2026"), QStringLiteral("Race it again"),
        QStringLiteral("Do not record") };
}

QString RaceConsole::rerunLanes(const std::array<bool, 3> &lanes)
{
    if (m_phase != Phase::Asking)
        return QStringLiteral("No heat is waiting for the official's word.");
    LaneRerun r;
    r.programme = journalProgramme(m_state);
    r.heat = m_state.CurrentHeat;
    r.rerun = lanes;
    r.firstRun = m_heat.outcome();
    // A second re-run of the same heat keeps what the first one kept.
    const std::array<QString, 3> now { m_heat.lane(1).entrant, m_heat.lane(2).entrant,
        m_heat.lane(3).entrant };
    if (const QString why = rerunRefusal(r.firstRun, now, lanes); !why.isEmpty())
        return why;
    const QString problem = prepareRerun(r);
    if (!problem.isEmpty())
        return problem;
    answer(false);
    return {};
}

QString RaceConsole::prepareRerun(const LaneRerun &rerun, bool journalled)
{
    // What is kept must be on disk before the second run: a restart in the
    // middle goes on with the same lanes kept.
    if (!journalled) {
        JournalEntry first;
        first.stamp = m_clock.now();
        first.programme = rerun.programme;
        first.heat = rerun.heat;
        first.source = timerMode() ? QStringLiteral("timer") : QStringLiteral("clock");
        const std::array<int, 3> places = placesByTime(rerun.firstRun, 0);
        for (size_t i = 0; i < 3; ++i) {
            const LaneOutcome &l = rerun.firstRun.lanes[i];
            first.lanes[i] = JournalLane { RaceHeat::isEmptyLane(l.entrant) ? QString() : l.time, places[i],
                places[i] > 0 };
        }
        first.note = QStringLiteral("first run kept for a partial re-run: %1").arg(rerunWords(rerun.rerun));
        if (const Status s = appendJournalEntry(m_root, first); !s)
            return QStringLiteral("The kept lanes could not be written to the results journal, so the "
                                  "lanes are not raced again: %1")
                .arg(s.error().text());
    }
    if (const Status s = saveLaneRerun(m_root, rerun); !s)
        return QStringLiteral(
            "The kept lanes could not be written down, so the lanes are not raced again: %1")
            .arg(s.error().text());
    m_rerun = rerun;
    std::array<std::optional<LaneOutcome>, 3> kept;
    for (int n = 1; n <= 3; ++n) {
        if (rerun.keeps(n))
            kept[size_t(n - 1)] = rerun.firstRun.lanes[size_t(n - 1)];
    }
    m_heat.keepLanes(kept);
    emit changed();
    return {};
}

void RaceConsole::dropRerun()
{
    if (!m_rerun)
        return;
    m_rerun.reset();
    m_heat.keepLanes({});
    if (const Status s = clearLaneRerun(m_root); !s) {
        HeatEffects problem;
        problem.problems << s.error().text();
        emit heatEvent(problem);
    }
    emit changed();
}

void RaceConsole::endCancelWait()
{
    stop(ConsoleTimer::CancelWait);
}

void RaceConsole::stopHeatTimers()
{
    for (ConsoleTimer t : { ConsoleTimer::WinnerBlink, ConsoleTimer::RecordRegularHeat,
             ConsoleTimer::RecordTieBreakerHeat, ConsoleTimer::RecordOverallHeat })
        stop(t);
    m_heat.winnerSteady();
    if (m_phase == Phase::Recording)
        setPhase(Phase::Ready);
}

void RaceConsole::greenOff()
{
    m_lights.green = false;
    emit changed();
}

void RaceConsole::startStandingsPass()
{
    start(ConsoleTimer::StandingsPass);
}

void RaceConsole::restoreBrowsing()
{
    if (m_previousWasOn)
        m_controls.previous = true;
    if (m_nextWasOn)
        m_controls.next = true;
    m_previousWasOn = m_nextWasOn = false;
}

void RaceConsole::opened(bool openClassAllowed)
{
    m_controls.groups14 = true;
    m_controls.openClass = openClassAllowed;
    emit changed();
}

bool &RaceConsole::buttonOf(ButtonStep step)
{
    return step == ButtonStep::ReCalc ? m_controls.reCalc : m_controls.overAll;
}

bool RaceConsole::beginButtonStep(ButtonStep step)
{
    if (m_buttonStepRunning)
        return false;
    m_buttonStepRunning = true;
    buttonOf(step) = false;
    if (!m_heldButtons.contains(step))
        m_heldButtons.append(step);
    emit changed();
    return true;
}

void RaceConsole::endButtonStep()
{
    m_buttonStepRunning = false;
    start(ConsoleTimer::ButtonHold);
}

void RaceConsole::reCalcOffForGood()
{
    m_controls.reCalc = false;
    m_heldButtons.removeAll(ButtonStep::ReCalc);
    emit changed();
}

void RaceConsole::programmeLoaded(int heatCount)
{
    m_controls.groups14 = m_controls.openClass = false;
    m_controls.startRace = heatCount > 0;
    m_controls.next = heatCount > 0;
    emit changed();
}

void RaceConsole::browsed(bool back, int current, int count)
{
    dropRerun();
    if (back) {
        if (current == 1)
            m_controls.previous = false;
        m_controls.next = true;
    } else {
        if (current == count)
            m_controls.next = false;
        m_controls.previous = true;
    }
    m_controls.cancel = false;
    startRaceBack();
    emit changed();
}

void RaceConsole::startPressed()
{
    // A heat that starts ends the wait after a cancel: START RACE comes back
    // when this heat is over, not when the cancel's ten seconds are up.
    endCancelWait();
    m_controls.startRaceWaiting = false;
    m_controls.startRace = false;
    m_previousWasOn = m_controls.previous;
    m_nextWasOn = m_controls.next;
    m_controls.previous = m_controls.next = false;
    emit changed();
}

void RaceConsole::startNotHeard()
{
    m_controls.previous = m_previousWasOn;
    m_controls.next = m_nextWasOn;
    m_previousWasOn = m_nextWasOn = false;
    m_controls.startRace = true;
    emit changed();
}

void RaceConsole::startRaceBack()
{
    if (heatInProgress())
        return;
    endCancelWait();
    m_controls.startRace = true;
    m_controls.startRaceWaiting = false;
    emit changed();
}

void RaceConsole::heatLeftAsItWas(int heatCount)
{
    stopHeatTimers();
    m_controls.cancel = false;
    m_controls.startRace = heatCount > 0;
    emit changed();
}

void RaceConsole::heatShown(int current, int count)
{
    m_controls.startRace = true;
    m_controls.startRaceWaiting = false;
    // The heat just run is one step back, whatever the buttons were before it.
    m_controls.previous = current > 1;
    m_controls.next = current < count;
    // The heat just raced stays in the lane boxes until the next START RACE;
    // only the entrant boxes show the heat to come.
    m_lights.green = false;
    stopHeatTimers();
    m_controls.cancel = false;
    emit changed();
}

void RaceConsole::heatListShown(int count)
{
    dropRerun();
    // A list is loaded: this opening of the console races it and no programme.
    m_controls.groups14 = m_controls.openClass = false;
    m_controls.startRace = count > 0;
    m_controls.startRaceWaiting = false;
    m_controls.next = count > 0;
    m_controls.previous = false;
    m_controls.cancel = false;
    m_lights.green = false;
    emit changed();
}

void RaceConsole::programmeComplete()
{
    dropRerun();
    stopHeatTimers();
    m_controls.cancel = false;
    m_controls.startRace = false;
    m_heat.setEntrants(QString(), QString(), QString());
    m_lights.green = false;
    emit changed();
}

} // namespace hb
