#include "SimulatorEngine.h"

#include "files/Clock.h"

#include "track/TrafficLine.h"

#include <QFile>
#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <random>
#include <thread>
#include <unistd.h>

namespace hb {

namespace {

std::int64_t nowNs()
{
    return SystemClock::instance().monotonicNs();
}

// The console stops a lane's clock at 9.99: a report due later never counts.
constexpr double kClockLimitSeconds = 9.99;

// Timers wake this much early; the rest is slept precisely.
constexpr std::int64_t kWakeEarlyNs = 4'000'000;

} // namespace

SimulatorEngine::SimulatorEngine(TrackSimulatorOptions options, int master, int ownSlave)
    : m_options(std::move(options))
    , m_master(master)
    , m_ownSlave(ownSlave)
{
    if (!m_options.protocol.isEmpty()) {
        auto emulation = std::make_unique<TimerEmulation>(m_options);
        if (emulation->valid())
            m_emulation = std::move(emulation);
    }
}

SimulatorEngine::~SimulatorEngine()
{
    closeLine();
}

void SimulatorEngine::begin()
{
    m_notifier = new QSocketNotifier(m_master, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &SimulatorEngine::readConsole);
    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    m_timer->setTimerType(Qt::PreciseTimer);
    connect(m_timer, &QTimer::timeout, this, &SimulatorEngine::fireDue);
    if (m_emulation)
        applyTimer(m_emulation->begin(nowNs()));
}

void SimulatorEngine::releaseGate()
{
    if (m_emulation)
        applyTimer(m_emulation->releaseGate(nowNs()));
}

void SimulatorEngine::setGateOpen(bool open)
{
    if (m_emulation)
        m_emulation->setGateOpen(open);
}

QList<int> SimulatorEngine::maskedLanes() const
{
    return m_emulation ? m_emulation->maskedLanes() : QList<int> {};
}

void SimulatorEngine::timerInput(const QByteArray &bytes)
{
    const std::int64_t now = nowNs();
    const TimerEmulation::Outcome out = m_emulation->received(bytes, now);
    for (const QByteArray &m : out.messages) {
        record(LineEvent::FromConsole, m, now);
        emit messageReceived(m);
    }
    applyTimer(out);
}

void SimulatorEngine::applyTimer(const TimerEmulation::Outcome &out)
{
    if (out.dropScheduled)
        clearSchedule();
    for (const TimerEmulation::Send &send : out.sends) {
        const auto at = std::upper_bound(m_schedule.begin(), m_schedule.end(), send.dueNs,
            [](std::int64_t t, const Due &d) { return t < d.dueNs; });
        m_schedule.insert(at, Due { send.dueNs, send.bytes, false, send.gate });
    }
    {
        std::lock_guard lock(m_mutex);
        m_heatsStarted = m_emulation ? m_emulation->heatsStarted() : m_heatsStarted;
    }
    if (m_timer)
        arm();
}

void SimulatorEngine::startReplay()
{
    m_replayStarted = true;
    QFile file(m_options.replayFile);
    if (!file.open(QIODevice::ReadOnly))
        return;
    std::optional<std::int64_t> firstNs;
    const std::int64_t now = nowNs();
    while (!file.atEnd()) {
        const auto record = parseTrafficLine(file.readLine().trimmed());
        if (!record)
            continue;
        // The recording's time runs from its first line, which the console's
        // first message stands for now.
        if (!firstNs)
            firstNs = record->monotonicNs;
        if (record->direction == TrafficRecord::Direction::FromTrack)
            schedule(
                now + std::int64_t((record->monotonicNs - *firstNs) * m_options.timeScale), record->bytes);
    }
    arm();
}

void SimulatorEngine::sendToConsole(const QByteArray &bytes)
{
    writeNow(bytes);
}

void SimulatorEngine::closeLine()
{
    clearSchedule();
    delete m_notifier;
    m_notifier = nullptr;
    if (m_ownSlave >= 0)
        ::close(m_ownSlave);
    if (m_master >= 0)
        ::close(m_master);
    m_ownSlave = m_master = -1;
}

std::vector<LineEvent> SimulatorEngine::events() const
{
    std::lock_guard lock(m_mutex);
    return m_events;
}

int SimulatorEngine::heatsStarted() const
{
    std::lock_guard lock(m_mutex);
    return m_heatsStarted;
}

QList<QByteArray> SimulatorEngine::scheduledToConsole() const
{
    QList<QByteArray> due;
    for (const Due &d : m_schedule)
        if (!d.bytes.isEmpty())
            due.append(d.bytes);
    return due;
}

void SimulatorEngine::readConsole()
{
    char buf[256];
    const ssize_t n = ::read(m_master, buf, sizeof buf);
    if (n <= 0) {
        if (n < 0 && (errno == EAGAIN || errno == EINTR))
            return;
        // Cannot happen while our own slave end is open; stop listening rather than spin.
        m_notifier->setEnabled(false);
        return;
    }
    if (!m_options.replayFile.isEmpty()) {
        if (!m_replayStarted)
            startReplay();
        return;
    }
    if (m_emulation) {
        timerInput(QByteArray(buf, int(n)));
        return;
    }
    // Messages have no framing: "*" stands alone, "SR" and "T1".."T4" are two characters.
    for (ssize_t i = 0; i < n; ++i) {
        const char c = buf[i];
        if (m_partial == "S" && c == 'R') {
            m_partial.clear();
            handleMessage("SR");
        } else if (m_partial == "T" && c >= '1' && c <= '4') {
            const QByteArray message = QByteArray("T") + c;
            m_partial.clear();
            handleMessage(message);
        } else if (c == '*') {
            m_partial.clear();
            handleMessage("*");
        } else if (c == 'S' || c == 'T') {
            m_partial = QByteArray(1, c);
        } else {
            m_partial.clear(); // not a message: ignored
            record(LineEvent::Ignored, QByteArray(1, c), nowNs());
        }
    }
}

void SimulatorEngine::handleMessage(const QByteArray &message)
{
    const std::int64_t now = nowNs();
    record(LineEvent::FromConsole, message, now);
    emit messageReceived(message);

    const bool heatCut = m_activity == Activity::Heat
        && std::any_of(m_schedule.begin(), m_schedule.end(), [](const Due &d) { return d.lanePending; });
    if (message == "*" || message == "SR") {
        // A heat stopped before its lanes were home is raced again with the same script line.
        if (heatCut)
            m_nextHeat = m_currentHeat;
    }
    clearSchedule();
    m_activity = Activity::Idle;

    if (message == "*") {
        writeNow("*");
    } else if (message == "SR") {
        startHeat();
    } else if (message == "T1" || message == "T2") {
        m_activity = Activity::Test;
        schedule(now + scaledNs(m_options.testDurationMs), "*");
    } else if (message == "T3") {
        m_activity = Activity::Test;
        for (const auto &[lane, ms] : m_options.sensorTripsMs)
            schedule(now + scaledNs(ms), QByteArray(1, lane));
    } else if (message == "T4") {
        startTestRace();
    }
    arm();
}

void SimulatorEngine::startHeat()
{
    m_currentHeat = m_nextHeat++;
    {
        std::lock_guard lock(m_mutex);
        ++m_heatsStarted;
    }
    const bool scripted = m_currentHeat < int(m_options.heats.size());
    const LaneTimes times
        = scripted ? m_options.heats[size_t(m_currentHeat)] : defaultLaneTimes(m_options.seed, m_currentHeat);
    m_activity = Activity::Heat;
    const std::int64_t release = nowNs() + scaledNs(m_options.releaseDelayMs);
    schedule(release, QByteArray());
    scheduleRace(times, release, true);

    if (m_options.garbageBytes > 0) {
        std::mt19937 rng(m_options.seed * 104729u + unsigned(m_currentHeat));
        double lastSeconds = 1.0;
        for (const auto &t : times)
            if (t && *t < kClockLimitSeconds)
                lastSeconds = std::max(lastSeconds, *t);
        std::uniform_int_distribution<std::int64_t> when(0, scaledNs(lastSeconds * 1000.0));
        std::uniform_int_distribution<int> byte(0, 255);
        for (int i = 0; i < m_options.garbageBytes; ++i) {
            char c;
            do {
                c = char(byte(rng));
            } while (c == '1' || c == '2' || c == '3' || c == '*');
            schedule(release + when(rng), QByteArray(1, c));
        }
    }
}

void SimulatorEngine::startTestRace()
{
    m_activity = Activity::Test;
    scheduleRace(m_options.testRace, nowNs(), false);
}

void SimulatorEngine::scheduleRace(const LaneTimes &times, std::int64_t releaseNs, bool isHeat)
{
    bool everyLane = true;
    std::int64_t last = releaseNs;
    for (int lane = 0; lane < 3; ++lane) {
        if (!times[size_t(lane)]) {
            everyLane = false;
            continue;
        }
        const double seconds = *times[size_t(lane)];
        const std::int64_t due = releaseNs + scaledNs(seconds * 1000.0);
        const bool counts = isHeat && seconds < kClockLimitSeconds;
        schedule(due, QByteArray(1, char('1' + lane)), counts);
        last = std::max(last, due);
    }
    if (everyLane)
        schedule(last + scaledNs(m_options.finishDelayMs), "*");
    else if (m_options.raceTimeoutMs > 0)
        schedule(releaseNs + scaledNs(m_options.raceTimeoutMs), "*");
}

void SimulatorEngine::schedule(std::int64_t dueNs, QByteArray bytes, bool lanePending)
{
    const auto at = std::upper_bound(m_schedule.begin(), m_schedule.end(), dueNs,
        [](std::int64_t t, const Due &d) { return t < d.dueNs; });
    m_schedule.insert(at, Due { dueNs, std::move(bytes), lanePending });
}

void SimulatorEngine::clearSchedule()
{
    m_schedule.clear();
    if (m_timer)
        m_timer->stop();
}

void SimulatorEngine::arm()
{
    if (m_schedule.empty()) {
        m_timer->stop();
        return;
    }
    const std::int64_t wait = m_schedule.front().dueNs - nowNs() - kWakeEarlyNs;
    m_timer->start(int(std::max<std::int64_t>(0, wait / 1'000'000)));
}

void SimulatorEngine::fireDue()
{
    while (!m_schedule.empty()) {
        const Due next = m_schedule.front();
        const std::int64_t now = nowNs();
        if (next.dueNs - now > kWakeEarlyNs)
            break;
        if (next.dueNs > now)
            std::this_thread::sleep_for(std::chrono::nanoseconds(next.dueNs - now));
        m_schedule.erase(m_schedule.begin());
        if (next.gate) {
            applyTimer(m_emulation->releaseGate(nowNs()));
            return;
        }
        if (next.bytes.isEmpty())
            record(LineEvent::Release, {}, next.dueNs); // the moment the lane times count from
        else
            writeNow(next.bytes);
    }
    arm();
}

void SimulatorEngine::writeNow(const QByteArray &bytes)
{
    if (m_master < 0)
        return;
    // Stamped before the write: once the bytes are in, the console's threads
    // may run first, and a stamp after them would shorten what is measured.
    const std::int64_t stamp = nowNs();
    const ssize_t n = ::write(m_master, bytes.constData(), size_t(bytes.size()));
    if (n <= 0)
        return; // the console is not reading and the line is full: the bytes are lost
    const QByteArray sent = bytes.left(n);
    record(LineEvent::ToConsole, sent, stamp);
    emit sentToConsole(sent);
}

void SimulatorEngine::record(LineEvent::Kind kind, const QByteArray &text, std::int64_t ns)
{
    std::lock_guard lock(m_mutex);
    m_events.push_back({ kind, text, ns });
}

std::int64_t SimulatorEngine::scaledNs(double ms) const
{
    return std::llround(ms * m_options.timeScale * 1'000'000.0);
}

} // namespace hb
