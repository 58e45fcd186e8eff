#include "event/heat/RaceHeat.h"

#include "event/heat/LaneRerun.h"

#include "event/heat/TrackSpeed.h"
#include "files/DataFiles.h"
#include "files/Formats.h"
#include "files/RecordWriter.h"
#include "files/TextFile.h"
#include "track/protocol/DecimalTime.h"
#include "track/protocol/DefaultControllerProtocol.h"
namespace hb {

namespace {
const QString Winner = QStringLiteral("WINNER");
const QString NoFinishTime = QStringLiteral("9.99");
constexpr int NoFinish = 999;
} // namespace

void HeatEffects::add(const HeatEffects &later)
{
    if (later.status)
        status = later.status;
    sendStop = sendStop || later.sendStop;
    startBlinking = startBlinking || later.startBlinking;
    heatEnded = heatEnded || later.heatEnded;
    cancelEnded = cancelEnded || later.cancelEnded;
    problems += later.problems;
    lastHeatDue = lastHeatDue || later.lastHeatDue;
}

RaceHeat::RaceHeat(DataRoot root)
    : m_root(std::move(root))
{
    m_time.fill(QStringLiteral("0.00"));
    m_mph.fill(QStringLiteral("000.0"));
    m_tickValues.push_back(0);
}

void RaceHeat::setSettings(const RaceControlSettings &settings)
{
    m_settings = settings;
}

bool RaceHeat::isEmptyLane(const QString &entrant)
{
    return entrant.isEmpty() || entrant == QLatin1String("none");
}

QString RaceHeat::lastHeatFilePath(const DataRoot &root)
{
    return root.data(files::groupsLastHeat);
}

QByteArray RaceHeat::composeLastHeatRecord(const HeatOutcome &heat)
{
    RecordWriter w;
    const auto &l = heat.lanes;
    w.record({ Field::text(l[0].entrant), Field::text(l[1].entrant), Field::text(l[2].entrant),
        Field::text(l[0].time), Field::text(l[1].time), Field::text(l[2].time) });
    return w.take();
}

void RaceHeat::setEntrants(const QString &lane1, const QString &lane2, const QString &lane3)
{
    m_lanes[0].entrant = lane1;
    m_lanes[1].entrant = lane2;
    m_lanes[2].entrant = lane3;
}

void RaceHeat::clearLaneResults()
{
    for (size_t i = 0; i < 3; ++i) {
        LaneBoxes &l = m_lanes[i];
        l.time = m_kept[i] ? m_kept[i]->time : QString();
        l.speed = m_kept[i] ? m_kept[i]->mph : QString();
        l.winnerCaption.clear();
        l.winnerVisible = false;
    }
}

void RaceHeat::keepLanes(const std::array<std::optional<LaneOutcome>, 3> &kept)
{
    m_kept = kept;
    clearLaneResults();
}

bool RaceHeat::laneInRun(int n) const
{
    return !isEmptyLane(m_lanes[index(n)].entrant) && !m_kept[index(n)];
}

void RaceHeat::mergeKept()
{
    bool any = false;
    for (const auto &k : m_kept)
        any = any || k.has_value();
    if (!any)
        return;
    HeatOutcome merged = outcome();
    for (size_t i = 0; i < 3; ++i) {
        if (m_kept[i])
            merged.lanes[i] = LaneOutcome { m_lanes[i].entrant, m_kept[i]->time, m_kept[i]->mph, 0 };
    }
    const std::array<int, 3> places = placesByTime(merged, NoFinish);
    m_winnerAhead = false;
    for (size_t i = 0; i < 3; ++i) {
        m_time[i] = merged.lanes[i].time;
        m_mph[i] = merged.lanes[i].mph;
        m_place[i] = places[i];
        m_finished[i] = places[i] != NoFinish ? 1 : 0;
        LaneBoxes &l = m_lanes[i];
        if (!isEmptyLane(l.entrant)) {
            l.time = m_time[i];
            l.speed = m_mph[i];
        }
        l.winnerCaption = places[i] == 1 ? Winner : QString();
        l.winnerVisible = places[i] == 1;
    }
}

QString RaceHeat::hundredthsText(int hundredths)
{
    return QStringLiteral("%1.%2").arg(hundredths / 100).arg(hundredths % 100, 2, 10, QLatin1Char('0'));
}

QString RaceHeat::clockText() const
{
    return hundredthsText(m_clock.value());
}

void RaceHeat::startHeat()
{
    m_place.fill(0);
    m_finished.fill(0);
    m_clock = {};
    m_cancelled = false;
    m_raceOver = false;
    m_winnerAhead = false;
    // A new heat accepts no report until its green light, even when the "*"
    // that should have ended the last heat was lost.
    m_raceRunning = false;
    m_clockOn = false;
    // A lane reported before the first tick has the time of the green light,
    // not whatever the last heat left.
    m_time.fill(QStringLiteral("0.00"));
    m_mph.fill(QStringLiteral("000.0"));
    m_ticks = 0;
    m_tickValues.assign(1, 0);
}

void RaceHeat::green(std::int64_t ns)
{
    m_greenNs = ns;
    m_ticks = 0;
    m_tickValues.assign(1, 0);
    m_raceRunning = true;
    m_clockOn = true;
}

bool RaceHeat::clockHasRun(std::int64_t ns, int hundredths) const
{
    const int reading = m_clock.value();
    return reading >= hundredths || ns - m_greenNs >= std::int64_t(hundredths) * 10000000;
}

int RaceHeat::ticksDueBy(std::int64_t ns) const
{
    if (ns < m_greenNs)
        return 0;
    const std::int64_t interval = std::int64_t(m_settings.clockTickInterval) * 1000000;
    const std::int64_t due = (ns - m_greenNs) / interval;
    return due > 1000000 ? 1000000 : static_cast<int>(due);
}

HeatEffects RaceHeat::advanceTo(std::int64_t ns)
{
    HeatEffects e;
    // The clock stops by itself at 9.99 (every running lane then has the
    // no-finish result), so this loop ends within a thousand ticks.
    while (m_clockOn && ticksDueBy(ns) > m_ticks)
        e.add(tick());
    return e;
}

void RaceHeat::emptyLanes()
{
    for (size_t i = 0; i < 3; ++i) {
        if (isEmptyLane(m_lanes[i].entrant)) {
            m_lanes[i].entrant.clear();
            m_place[i] = NoFinish;
            m_time[i] = NoFinishTime;
        } else if (m_kept[i]) {
            // Out of this run: no car comes, and its box keeps the kept time.
            m_place[i] = NoFinish;
            m_time[i] = NoFinishTime;
        }
    }
}

HeatEffects RaceHeat::tick()
{
    emptyLanes();

    m_clock.tick(m_settings);
    ++m_ticks;
    m_tickValues.push_back(m_clock.value());

    const QString now = clockText();
    for (size_t i = 0; i < 3; ++i) {
        if (m_place[i] != 0)
            continue;
        m_time[i] = now;
        m_lanes[i].time = now;
        if (now == NoFinishTime)
            m_place[i] = NoFinish;
    }
    return settle(false);
}

void RaceHeat::winnerStep()
{
    for (size_t i = 0; i < 3; ++i) {
        LaneBoxes &l = m_lanes[i];
        if (!l.winnerCaption.isEmpty() || m_place[i] != 1)
            continue;
        l.winnerCaption = Winner;
        l.winnerVisible = true;
        const double mine = textToNumber(m_time[i]);
        const double a = textToNumber(m_time[(i + 1) % 3]);
        const double b = textToNumber(m_time[(i + 2) % 3]);
        if (mine == a || mine == b)
            showWinnerAhead(i);
        break;
    }
}

void RaceHeat::showWinnerAhead(size_t winner)
{
    // Both stopped on the same clock value: the lane placed first is shown a
    // hundredth ahead, but never below 0.00 (both reported before the first
    // tick): a time below zero would feed the scores and the fastest time.
    const double ahead = textToNumber(m_time[winner]) - 0.01;
    m_time[winner] = format0_00(ahead > 0 ? ahead : 0.0);
    m_lanes[winner].time = m_time[winner];
    m_winnerAhead = true;
}

HeatEffects RaceHeat::settle(bool controllerEnded)
{
    emptyLanes();
    winnerStep();
    for (int p : m_place) {
        if (p == 0)
            return {};
    }
    return raceOverProcessing(controllerEnded);
}

HeatEffects RaceHeat::raceOverProcessing(bool controllerEnded)
{
    HeatEffects e;
    e.status = ConsoleNotice::RaceOver;
    m_raceOver = true;
    bool noFinish = false;
    for (int p : m_place)
        noFinish = noFinish || p == NoFinish;
    // The controller is told to end its race, unless it already has.
    e.sendStop = noFinish && !controllerEnded;
    for (size_t i = 0; i < 3; ++i) {
        const double seconds = textToNumber(m_time[i]);
        // A report before the first tick gives 0.00: no speed rather than infinity.
        const double speed = seconds > 0 ? SpeedFactor / seconds : 0.0;
        m_time[i] = format0_00(seconds);
        m_mph[i] = format000_0(speed);
        if (laneInRun(int(i) + 1)) {
            m_lanes[i].time = m_time[i];
            m_lanes[i].speed = m_mph[i];
        }
    }
    if (!m_cancelled)
        mergeKept();
    // Shown first, written right after: the official sees the times without
    // waiting for the disk.
    e.lastHeatDue = !m_cancelled;
    m_clockOn = false;
    return e;
}

QStringList RaceHeat::writeLastHeat()
{
    const Status written = writeFileAtomic(lastHeatFilePath(m_root), composeLastHeatRecord(outcome()));
    if (written)
        return {};
    return { QStringLiteral("The last heat could not be written to %1").arg(written.error().text()) };
}

void RaceHeat::winnerSteady()
{
    for (LaneBoxes &l : m_lanes) {
        if (!l.winnerCaption.isEmpty())
            l.winnerVisible = true;
    }
}

HeatEffects RaceHeat::controllerText(const QString &text, std::int64_t ns)
{
    // The controller says only "1", "2", "3" and "*"; anything else is line
    // noise and must not touch the heat (not even the status line).
    if (!DefaultControllerProtocol::isMessage(text))
        return {};
    return laneReport(text, ns, true);
}

bool RaceHeat::simulatorText(const QString &text, std::int64_t ns)
{
    if (!m_raceRunning)
        return false;
    if (text == QLatin1String("*") && !m_raceOver)
        return false;
    m_receivedText = text;
    m_receivedNs = ns;
    return true;
}

HeatEffects RaceHeat::applyReceivedText()
{
    return laneReport(m_receivedText, m_receivedNs, false);
}

HeatEffects RaceHeat::laneReport(const QString &text, std::int64_t ns, bool fromController)
{
    HeatEffects e = advanceTo(ns);
    if (fromController) {
        m_receivedText = text;
        m_receivedNs = ns;
    }
    // Reports count from the green light on; one that arrived before it was
    // read while the heat was not yet running.
    if (!m_raceRunning || (fromController && ns < m_greenNs))
        return e;

    // The window may have handled later ticks before this report: the lane then
    // gets the clock value of the last tick due before the report arrived.
    int lateLane = -1;
    const int due = ticksDueBy(ns);
    if (m_clockOn && due < m_ticks) {
        for (size_t i = 0; i < 3; ++i) {
            if (text == QString::number(int(i) + 1) && m_place[i] == 0) {
                m_time[i] = hundredthsText(m_tickValues[static_cast<size_t>(due)]);
                m_lanes[i].time = m_time[i];
                lateLane = int(i);
            }
        }
    }
    e.add(laneRules(text));
    // The tick after the report has passed already: its winner and race-over
    // steps are due now.
    if (lateLane >= 0 && m_clockOn) {
        // The winner was shown at such a step before this report came in, yet
        // this lane stopped on the winner's clock value: the winner is shown a
        // hundredth ahead, as when both reports are handled before the next tick.
        const size_t late = size_t(lateLane);
        for (size_t w = 0; w < 3; ++w) {
            if (w != late && !m_winnerAhead && m_place[w] == 1 && m_lanes[w].winnerCaption == Winner
                && m_place[late] != NoFinish && m_time[late] == m_time[w])
                showWinnerAhead(w);
        }
        e.add(settle(false));
    }
    return e;
}

HeatEffects RaceHeat::laneRules(const QString &text)
{
    HeatEffects e;
    for (size_t n = 0; n < 3; ++n) {
        if (text != QString::number(int(n) + 1))
            continue;
        // A lane without a car, or whose time ran out, has nothing left to
        // finish: a trip of its sensor does not place it ahead of real cars.
        if (m_place[n] == NoFinish)
            continue;
        const int a = m_finished[(n + 1) % 3];
        const int b = m_finished[(n + 2) % 3];
        if (a == 0 && b == 0) {
            m_place[n] = 1;
            e.startBlinking = true;
        } else if (a == 1 && b == 1) {
            m_place[n] = 3;
        } else {
            m_place[n] = 2;
        }
        m_finished[n] = 1;
    }
    if (text != QLatin1String("*")) {
        e.status = ConsoleNotice::RacingInProgress;
        return e;
    }
    m_raceRunning = false;
    m_receivedText.clear();
    if (!m_cancelled) {
        if (m_clockOn) {
            // The controller ended its race before every lane had a result:
            // the clock stops here and the lanes still running did not finish,
            // so the figures recorded are those of this heat.
            for (size_t i = 0; i < 3; ++i) {
                if (m_place[i] == 0) {
                    m_place[i] = NoFinish;
                    m_time[i] = NoFinishTime;
                    m_lanes[i].time = NoFinishTime;
                }
            }
            e.add(settle(true));
        }
        e.heatEnded = true;
    } else {
        e.status = ConsoleNotice::RacingCancelled;
        e.cancelEnded = true;
    }
    return e;
}

void RaceHeat::timerRunning()
{
    m_raceRunning = true;
}

HeatEffects RaceHeat::timerResult(const std::array<std::optional<TimerLaneResult>, 3> &lanes)
{
    if (m_cancelled || m_raceOver)
        return {};
    HeatEffects e;
    m_clockOn = false;
    m_raceRunning = false;
    m_receivedText.clear();
    emptyLanes();
    std::array<int, 3> timerPlace {};
    for (size_t i = 0; i < 3; ++i) {
        const std::optional<TimerLaneResult> &l = lanes[i];
        m_measured[i] = JournalLane { l ? l->time : QString(), 0, false };
        if (!laneInRun(int(i) + 1))
            continue; // no car in this lane (or it was kept from the first run)
        const std::optional<int> h = l && l->finished ? hundredthsOf(l->time) : std::nullopt;
        if (!h || *h >= NoFinish) {
            m_place[i] = NoFinish;
            m_time[i] = NoFinishTime;
        } else {
            m_time[i] = hundredthsText(*h);
            timerPlace[i] = l->place > 0 ? l->place : 1;
            m_finished[i] = 1;
        }
        m_lanes[i].time = m_time[i];
    }
    // Places among the track's lanes (a timer lane not raced takes none), equal
    // places kept equal.
    for (size_t i = 0; i < 3; ++i) {
        if (timerPlace[i] == 0)
            continue;
        int ahead = 0;
        for (size_t j = 0; j < 3; ++j)
            ahead += timerPlace[j] > 0 && timerPlace[j] < timerPlace[i] ? 1 : 0;
        m_place[i] = ahead + 1;
        m_measured[i].place = m_place[i];
        m_measured[i].finished = true;
        if (m_place[i] == 1) {
            m_lanes[i].winnerCaption = Winner;
            m_lanes[i].winnerVisible = true;
            e.startBlinking = true;
        }
    }
    e.add(raceOverProcessing(true));
    e.heatEnded = true;
    return e;
}

void RaceHeat::cancelHeat(bool simulateMode, std::int64_t ns)
{
    m_cancelled = true;
    m_clockOn = false;
    clearLaneResults();
    if (simulateMode) {
        m_receivedText = QStringLiteral("*");
        m_receivedNs = ns;
    }
}

void RaceHeat::blinkWinner()
{
    // Lanes placed equal first blink together.
    bool any = false;
    for (LaneBoxes &l : m_lanes) {
        if (l.winnerCaption != Winner)
            continue;
        l.winnerVisible = !m_winnerBlinkOn;
        any = true;
    }
    if (any)
        m_winnerBlinkOn = !m_winnerBlinkOn;
}

HeatOutcome RaceHeat::outcome() const
{
    HeatOutcome h;
    for (size_t i = 0; i < 3; ++i)
        h.lanes[i] = LaneOutcome { m_lanes[i].entrant, m_time[i], m_mph[i], m_place[i] };
    return h;
}

} // namespace hb
