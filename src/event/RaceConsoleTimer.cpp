// The race console with a timer that times the cars itself: START RACE arms
// it, the heat runs on what the timer says and ends with its result.

#include "event/ConsoleTimers.h"
#include "event/RaceConsole.h"
#include "event/ResultsJournal.h"
#include "track/protocol/DefaultControllerProtocol.h"

#include <QDateTime>

namespace hb {

void RaceConsole::setTimer(TrackProtocol *protocol, const std::array<int, 3> &laneMap)
{
    m_protocol = protocol;
    m_laneMap = laneMap;
}

bool RaceConsole::timerMode() const
{
    return m_protocol && !m_protocol->timedOnPcClock();
}

bool RaceConsole::timerStartsItself() const
{
    return timerMode() && !m_protocol->pcStartsHeat() && m_state.SimulateMode == 2;
}

QList<QByteArray> RaceConsole::startMessages() const
{
    if (!timerMode())
        return { DefaultControllerProtocol::startMessage() };
    if (!m_protocol->pcStartsHeat())
        return {};
    return m_protocol->arm(unusedTimerLanes(*m_protocol, m_laneMap)) << m_protocol->start();
}

void RaceConsole::startTimerHeat()
{
    m_doubts.clear();
    m_measuredHeat.reset();
    m_heat.clearLaneResults();
    m_heat.startHeat();
    m_protocol->clearInput();
    m_protocol->setLanesInUse({ m_laneMap.begin(), m_laneMap.end() });
    m_timerSeenRunning = false;
    setPhase(Phase::Lights);
    // The gate is read only now, before arming: polling an armed timer can
    // split its result line.
    const QByteArray gate = m_protocol->gateQuery();
    if (gate.isEmpty()) {
        armTimer();
        return;
    }
    m_timerStep = TimerStep::GateQuestion;
    emit sendToTrack(gate);
    m_timers.start(ConsoleTimers::TimerGateWait);
    emit changed();
}

void RaceConsole::armTimer()
{
    m_timers.stop(ConsoleTimers::TimerGateWait);
    for (const QByteArray &m : m_protocol->arm(unusedTimerLanes(*m_protocol, m_laneMap)))
        emit sendToTrack(m);
    m_timerStep = TimerStep::Armed;
    setPhase(Phase::Running);
    m_controls.cancel = true;
    m_timers.setInterval(ConsoleTimers::TimerResultWait, ArmedResultWaitMs);
    m_timers.start(ConsoleTimers::TimerResultWait);
    m_timers.start(ConsoleTimers::TimerQuiet);
    emit heatStatus(ConsoleNotice::TimerArmed);
    emit changed();
}

void RaceConsole::timerEvents(const QList<TimerEvent> &events)
{
    if (m_timerStep == TimerStep::GateQuestion) {
        for (const TimerEvent &e : events) {
            if (e.kind != TimerEvent::Kind::Reply)
                continue;
            const std::optional<bool> open = m_protocol->gateOpen(e.text);
            if (!open)
                continue;
            if (!*open) {
                armTimer();
                return;
            }
            // The cars would be off before the timer is armed.
            m_timers.stop(ConsoleTimers::TimerGateWait);
            m_timerStep = TimerStep::Idle;
            setPhase(Phase::Ready);
            startNotHeard();
            emit heatStatus(ConsoleNotice::GateOpen);
            emit changed();
            return;
        }
        return;
    }
    if (!timerArmed())
        return;
    if (!events.isEmpty() || !m_protocol->pendingInput().isEmpty())
        timerShownRunning();
    for (const TimerEvent &e : events) {
        if (e.kind == TimerEvent::Kind::Result) {
            timerResultIn(e.result);
            return;
        }
    }
}

void RaceConsole::timerStartedByPc()
{
    m_timerStep = TimerStep::Armed;
    m_controls.cancel = true;
    m_timers.start(ConsoleTimers::TimerQuiet);
    timerShownRunning();
}

void RaceConsole::timerShownRunning()
{
    if (m_timerSeenRunning)
        return;
    m_timerSeenRunning = true;
    m_heat.timerRunning();
    m_lights.green = true;
    if (m_timerStep == TimerStep::Armed) {
        m_timers.setInterval(ConsoleTimers::TimerResultWait, RunningResultWaitMs);
        m_timers.start(ConsoleTimers::TimerResultWait);
    }
    emit heatStatus(ConsoleNotice::RacingInProgress);
    emit changed();
}

void RaceConsole::endTimerWaits()
{
    using namespace ConsoleTimers;
    for (QLatin1StringView t : { TimerGateWait, TimerQuiet, TimerResultWait, TimerForceWait })
        m_timers.stop(t);
}

void RaceConsole::timerResultIn(const HeatResult &result)
{
    endTimerWaits();
    m_timerStep = TimerStep::Idle;
    std::array<std::optional<TimerLaneResult>, 3> lanes;
    for (size_t i = 0; i < 3; ++i) {
        if (result.lanes.contains(m_laneMap[i]))
            lanes[i] = result.lanes.value(m_laneMap[i]);
    }
    apply(m_heat.timerResult(lanes));
}

void RaceConsole::noteMeasuredHeat()
{
    // The PC's clock keeps its heats as they always were: only a timer's full
    // times are worth a journal line.
    if (!timerMode())
        return;
    JournalEntry entry;
    entry.stamp = m_clock.now();
    entry.programme = journalProgramme(m_state);
    entry.heat = m_state.CurrentHeat;
    entry.source = QStringLiteral("timer");
    entry.lanes = m_heat.measuredLanes();
    entry.note = m_protocol->title();
    m_measuredHeat = entry;
}

void RaceConsole::heatRecorded()
{
    if (!m_measuredHeat)
        return;
    const JournalEntry entry = *m_measuredHeat;
    m_measuredHeat.reset();
    if (const Status s = appendJournalEntry(m_root, entry); !s) {
        HeatEffects problem;
        problem.problems << QStringLiteral(
            "The heat's full times could not be kept in the results journal: %1")
                                .arg(s.error().text());
        emit heatEvent(problem);
    }
}

void RaceConsole::timerGaveUp()
{
    // No result, even when forced: what came in stands, the open lanes did not finish.
    timerResultIn(m_protocol->partialResult().value_or(HeatResult {}));
}

} // namespace hb
