// The race console with a timer that times the cars itself: START RACE arms
// it, the heat runs on what the timer says and ends with its result.

#include "event/console/RaceConsole.h"
#include "event/core/ResultsJournal.h"
#include "track/protocol/DefaultControllerProtocol.h"

#include <QDateTime>

#include <algorithm>

namespace hb {

void RaceConsole::setTimer(TrackProtocol *protocol, const std::array<int, 3> &laneMap)
{
    m_protocol = protocol;
    m_laneMap = laneMap;
    // Another unit: what the last one said about itself is forgotten.
    m_identified = m_laneCountAsked = m_gateCannotTell = false;
}

QList<int> RaceConsole::racedTimerLanes() const
{
    // A lane without a car sends nothing on a timer that reports finishers
    // only: the heat is complete without it.
    QList<int> lanes;
    for (int n = 1; n <= 3; ++n) {
        // A lane kept from the first run of a partial re-run is out of this one:
        // masked where the timer can, else its reports are ignored.
        if (m_heat.laneInRun(n))
            lanes << m_laneMap[size_t(n - 1)];
    }
    return lanes.isEmpty() ? QList<int> { m_laneMap.begin(), m_laneMap.end() } : lanes;
}

bool RaceConsole::timerMode() const
{
    return m_protocol && !m_protocol->timedOnPcClock();
}

bool RaceConsole::timerStartsItself() const
{
    return timerMode() && !m_protocol->pcStartsHeat() && !m_simulate;
}

QList<QByteArray> RaceConsole::startMessages() const
{
    if (!timerMode())
        return { DefaultControllerProtocol::startMessage() };
    if (!m_protocol->pcStartsHeat())
        return {};
    // The first only: the rest follow one per step of the pace (startHeat()).
    return { pcStartCommands().first() };
}

QList<QByteArray> RaceConsole::pcStartCommands() const
{
    return m_protocol->arm(maskedTimerLanes()) << m_protocol->start();
}

QList<int> RaceConsole::keptTimerLanes() const
{
    QList<int> kept;
    for (int n = 1; n <= 3; ++n) {
        if (m_heat.laneKept(n))
            kept << m_laneMap[size_t(n - 1)];
    }
    return kept;
}

QList<int> RaceConsole::maskedTimerLanes() const
{
    QList<int> masked = unusedTimerLanes(*m_protocol, m_laneMap);
    // The lanes kept from a partial re-run's first run: their cars stay off the track.
    for (int n = 1; n <= 3; ++n) {
        const int lane = m_laneMap[size_t(n - 1)];
        if (m_heat.laneKept(n) && lane <= m_protocol->maskableLanes() && !masked.contains(lane))
            masked << lane;
    }
    std::sort(masked.begin(), masked.end());
    return masked;
}

void RaceConsole::startTimerHeat()
{
    m_doubts.clear();
    m_measuredHeat.reset();
    m_heat.clearLaneResults();
    m_heat.startHeat();
    m_protocol->clearInput();
    m_protocol->setLanesInUse(racedTimerLanes());
    m_protocol->setLanesIgnored(keptTimerLanes());
    m_timerSeenRunning = false;
    m_watchGate = false;
    m_gateOpenSinceNs = -1;
    m_afterStart.clear();
    m_waitingFor.reset();
    m_armedNs = nowNs();
    setPhase(Phase::Lights);
    m_timerStep = TimerStep::Arming;
    m_controls.cancel = true;
    // Who the unit is and how many lanes it has, once; then the gate, read
    // only now, before arming: polling a timer that runs can split its line.
    m_commands.clear();
    if (!m_identified && m_protocol->wantsIdentity())
        m_commands << Command { m_protocol->identify(), Ask::Identity };
    if (!m_laneCountAsked && !m_protocol->laneCountQuery().isEmpty())
        m_commands << Command { m_protocol->laneCountQuery(), Ask::LaneCount };
    if (!m_gateCannotTell && !m_protocol->gateQuery().isEmpty())
        m_commands << Command { m_protocol->gateQuery(), Ask::Gate };
    m_commands << Command { {}, Ask::ArmCommands };
    setInterval(ConsoleTimer::CommandPace, m_protocol->commandGapMs());
    start(ConsoleTimer::QuietLine);
    emit heatStatus(ConsoleNotice::TimerArming);
    sendNextCommand();
    emit changed();
}

void RaceConsole::sendNextCommand()
{
    if (m_waitingFor)
        return; // the last question's answer comes first
    while (!m_commands.isEmpty() && m_commands.first().ask == Ask::ArmCommands) {
        // The masks go only up to the lanes the unit has, known by now.
        m_commands.removeFirst();
        QList<QByteArray> arm = m_protocol->arm(maskedTimerLanes());
        const QByteArray request = m_protocol->resultRequest();
        if (m_watchGate && !request.isEmpty() && !arm.isEmpty() && arm.last() == request) {
            // Asked for once the cars are off: sent too soon, units have
            // given the previous heat again.
            arm.removeLast();
            m_afterStart = request;
        }
        QList<Command> plain;
        for (const QByteArray &m : std::as_const(arm))
            plain << Command { m, Ask::Nothing };
        m_commands = plain + m_commands;
    }
    if (m_commands.isEmpty()) {
        if (m_timerStep == TimerStep::Arming) {
            armed();
        } else if (m_timerStep == TimerStep::Armed && m_watchGate) {
            // Until the cars are off: the gate's opening is the start.
            emit sendToTrack(m_protocol->gateQuery());
            start(ConsoleTimer::CommandPace);
        } else {
            stop(ConsoleTimer::CommandPace);
        }
        return;
    }
    const Command c = m_commands.takeFirst();
    emit sendToTrack(c.bytes);
    // The next command one whole step later, however soon this one is answered.
    start(ConsoleTimer::CommandPace);
    if (c.ask != Ask::Nothing) {
        m_waitingFor = c.ask;
        start(ConsoleTimer::AnswerWait);
    }
    if (m_commands.isEmpty() && !m_waitingFor) {
        if (m_timerStep == TimerStep::Arming)
            armed();
        else if (timerRunning())
            stop(ConsoleTimer::CommandPace); // the result request after the start was the last
    }
}

void RaceConsole::armed()
{
    m_timerStep = TimerStep::Armed;
    m_armedNs = nowNs();
    setPhase(Phase::Running);
    if (!m_watchGate)
        stop(ConsoleTimer::CommandPace);
    emit heatStatus(ConsoleNotice::TimerArmed);
    emit changed();
}

void RaceConsole::answered()
{
    m_waitingFor.reset();
    stop(ConsoleTimer::AnswerWait);
    // The next command goes at the next pace step.
}

void RaceConsole::replyWhileArming(const QByteArray &reply)
{
    const QByteArray r = reply.trimmed();
    switch (*m_waitingFor) {
    case Ask::Identity:
        // Many units echo what they are sent, some answer "*": neither names it.
        if (r == m_protocol->identify().trimmed() || r == "*" || r.isEmpty())
            return;
        m_identified = true;
        if (const QByteArray format = m_protocol->afterIdentity(r); !format.isEmpty())
            m_commands.prepend(Command { format, Ask::Nothing });
        answered();
        return;
    case Ask::LaneCount:
        if (const std::optional<int> lanes = m_protocol->laneCount(r)) {
            m_protocol->setTimerLanesReported(*lanes);
        } else if (r != "?") {
            return; // an echo of the question
        }
        m_laneCountAsked = true;
        answered();
        return;
    case Ask::Gate: {
        const std::optional<TrackProtocol::Gate> gate = m_protocol->gateReading(r);
        if (!gate)
            return; // "RG" echoed alone, a "*"
        if (*gate == TrackProtocol::Gate::Open) {
            // The cars would be off before the timer is armed.
            abandonStart(ConsoleNotice::GateOpen);
            return;
        }
        if (*gate == TrackProtocol::Gate::CannotTell) {
            m_gateCannotTell = true;
            HeatEffects note;
            note.problems << QStringLiteral(
                "The timer cannot tell whether its start gate is closed (it answered \"%1\"): it is armed "
                "without that check from now on.")
                                 .arg(QString::fromLatin1(r));
            emit heatEvent(note);
        } else {
            m_watchGate = true;
        }
        answered();
        return;
    }
    case Ask::Nothing:
    case Ask::ArmCommands: answered(); return;
    }
}

void RaceConsole::noAnswer()
{
    const Ask ask = *m_waitingFor;
    m_waitingFor.reset();
    if (ask == Ask::LaneCount) {
        m_laneCountAsked = true; // other firmware: the lanes it may have are masked
        return;
    }
    // A timer that answers nothing before arming is not there: no heat on it.
    abandonStart(ConsoleNotice::TimerNotAnswering);
}

void RaceConsole::abandonStart(ConsoleNotice notice)
{
    endTimerWaits();
    m_commands.clear();
    m_waitingFor.reset();
    m_timerStep = TimerStep::Idle;
    m_controls.cancel = false;
    setPhase(Phase::Ready);
    startNotHeard();
    emit heatStatus(notice);
    emit changed();
}

void RaceConsole::watchGate(const TimerEvent &reply)
{
    const std::optional<TrackProtocol::Gate> gate = m_protocol->gateReading(reply.text);
    if (!gate || *gate == TrackProtocol::Gate::CannotTell)
        return;
    if (*gate == TrackProtocol::Gate::Closed) {
        m_gateOpenSinceNs = -1;
        return;
    }
    if (m_gateOpenSinceNs < 0)
        m_gateOpenSinceNs = reply.monotonicNs;
    // Open long enough not to be a switch bouncing as the cars sit on it.
    if (reply.monotonicNs - m_gateOpenSinceNs >= std::int64_t(GateSettleMs) * 1000000)
        timerStarted(m_gateOpenSinceNs);
}

void RaceConsole::timerEvents(const QList<TimerEvent> &events)
{
    if (m_timerStep == TimerStep::Idle)
        return;
    for (const TimerEvent &e : events) {
        switch (e.kind) {
        case TimerEvent::Kind::Reply:
            if (m_timerStep == TimerStep::Arming && m_waitingFor) {
                replyWhileArming(e.text);
                if (m_timerStep == TimerStep::Idle)
                    return;
            } else if (m_timerStep == TimerStep::Armed && m_watchGate) {
                watchGate(e);
            }
            break; // any other reply (an echo, "*", "?") changes nothing
        case TimerEvent::Kind::Started:
            if (!timerRunning())
                timerStarted(e.monotonicNs);
            break;
        case TimerEvent::Kind::TimerReset: {
            HeatEffects note;
            note.problems << QStringLiteral("The timer was reset (its reset switch was pressed).");
            emit heatEvent(note);
            break;
        }
        case TimerEvent::Kind::Result:
            if (!timerRunning())
                timerStarted(e.monotonicNs, true);
            timerResultIn(e.result, e.monotonicNs);
            return;
        case TimerEvent::Kind::LaneFinished:
        case TimerEvent::Kind::RaceEnded: break;
        }
    }
    if (!timerRunning() && m_timerStep != TimerStep::Idle && m_protocol->resultBegun())
        timerStarted(nowNs(), true);
}

void RaceConsole::timerStarted(std::int64_t ns, bool byResult)
{
    if (m_timerStep == TimerStep::Idle)
        return;
    m_timerStep = TimerStep::Running;
    m_watchGate = false;
    m_commands.clear();
    // Asking for a result that is already coming could have it sent twice.
    if (!m_afterStart.isEmpty() && !byResult)
        m_commands << Command { m_afterStart, Ask::Nothing };
    m_afterStart.clear();
    // The force waits run from the start, however long the cars sat at the gate.
    const qint64 sinceStartMs = std::max<qint64>(0, (nowNs() - ns) / 1000000);
    setInterval(ConsoleTimer::ResultWait, int(std::max<qint64>(0, RunningResultWaitMs - sinceStartMs)));
    start(ConsoleTimer::ResultWait);
    if (!m_commands.isEmpty() && !isRunning(ConsoleTimer::CommandPace))
        start(ConsoleTimer::CommandPace);
    else if (m_commands.isEmpty())
        stop(ConsoleTimer::CommandPace);
    timerShownRunning();
}

void RaceConsole::timerStartedByPc()
{
    m_timerStep = TimerStep::Armed;
    m_armedNs = nowNs();
    m_controls.cancel = true;
    start(ConsoleTimer::QuietLine);
    // Commands still due from START RACE go on after green, at the same pace.
    const QList<Command> due = m_commands;
    timerStarted(nowNs());
    m_commands = due + m_commands;
    if (!m_commands.isEmpty())
        start(ConsoleTimer::CommandPace);
}

void RaceConsole::timerShownRunning()
{
    if (m_timerSeenRunning)
        return;
    m_timerSeenRunning = true;
    m_heat.timerRunning();
    m_lights.green = true;
    emit heatStatus(ConsoleNotice::RacingInProgress);
    emit changed();
}

void RaceConsole::endTimerWaits()
{
    for (ConsoleTimer t : { ConsoleTimer::AnswerWait, ConsoleTimer::QuietLine, ConsoleTimer::ResultWait,
             ConsoleTimer::ForceWait, ConsoleTimer::CommandPace })
        stop(t);
}

void RaceConsole::timerResultIn(const HeatResult &result, std::int64_t ns)
{
    endTimerWaits();
    m_timerStep = TimerStep::Idle;
    m_commands.clear();
    // A whole heat sooner after arming than any car could run it is an old
    // line, or the timer's own test: not this heat's times.
    const std::int64_t sinceArmed = ns - m_armedNs;
    if (!result.lanes.isEmpty() && sinceArmed < std::int64_t(m_minimumLaneTime) * 10000000) {
        const QString why
            = QStringLiteral("The timer's result came %1 s after it was armed, before any car "
                             "could have run the track.")
                  .arg(QString::number(double(std::max<std::int64_t>(0, sinceArmed)) / 1e9, 'f', 2));
        m_doubts.note(QStringLiteral("early"), why);
    }
    for (const QString &why : result.doubts)
        m_doubts.note(why, why);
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
    // No result, even when forced: what came in stands, the open lanes did not
    // finish, and the official says whether that is the heat.
    HeatResult result = m_protocol->partialResult().value_or(HeatResult {});
    const QString pending = QString::fromLatin1(m_protocol->pendingInput().trimmed());
    result.doubts << (pending.isEmpty()
            ? QStringLiteral(
                "No whole result came from the timer: the lanes it did not report are taken as no "
                "finish.")
            : QStringLiteral(
                "No whole result came from the timer (it last sent \"%1\"): the lanes it did not "
                "report are taken as no finish.")
                  .arg(pending));
    timerResultIn(result, nowNs());
}

} // namespace hb
