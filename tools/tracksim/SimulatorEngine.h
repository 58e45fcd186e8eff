#pragma once

#include "SimulatorOptions.h"
#include "TimerEmulation.h"

#include <QObject>

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

class QSocketNotifier;
class QTimer;

namespace hb {

// The simulated controller on its own thread: reads the console's messages
// from the pseudo-terminal's master end and writes its replies at their due
// times. Only events() and heatsStarted() may be called from other threads.
class SimulatorEngine : public QObject {
    Q_OBJECT
public:
    SimulatorEngine(TrackSimulatorOptions options, int master, int ownSlave);
    ~SimulatorEngine() override;

    void begin();
    // The timer's start gate opens (a timer family only).
    void releaseGate();
    void setGateOpen(bool open);
    QList<int> maskedLanes() const;
    void sendToConsole(const QByteArray &bytes);
    void closeLine();

    std::vector<LineEvent> events() const;
    int heatsStarted() const;
    QList<QByteArray> scheduledToConsole() const;

signals:
    void messageReceived(const QByteArray &message);
    void sentToConsole(const QByteArray &bytes);

private:
    struct Due {
        std::int64_t dueNs;
        QByteArray bytes; // empty: the cars' release
        bool lanePending; // a lane report the heat still waits for (cancel check)
        bool gate = false; // the timer's gate opens
    };
    enum class Activity { Idle, Heat, Test };

    void readConsole();
    void timerInput(const QByteArray &bytes);
    void applyTimer(const TimerEmulation::Outcome &outcome);
    void startReplay();
    void handleMessage(const QByteArray &message);
    void startHeat();
    void startTestRace();
    void scheduleRace(const LaneTimes &times, std::int64_t releaseNs, bool isHeat);
    void schedule(std::int64_t dueNs, QByteArray bytes, bool lanePending = false);
    void clearSchedule();
    void arm();
    void fireDue();
    void writeNow(const QByteArray &bytes);
    void record(LineEvent::Kind kind, const QByteArray &text, std::int64_t ns);
    std::int64_t scaledNs(double ms) const;

    const TrackSimulatorOptions m_options;
    int m_master;
    int m_ownSlave;
    QSocketNotifier *m_notifier = nullptr;
    QTimer *m_timer = nullptr;
    std::vector<Due> m_schedule; // sorted by dueNs, stable
    QByteArray m_partial; // "S" or "T" waiting for its second character
    Activity m_activity = Activity::Idle;
    int m_currentHeat = -1;
    int m_nextHeat = 0;

    std::unique_ptr<TimerEmulation> m_emulation; // a timer family instead of the controller
    bool m_replayStarted = false;

    mutable std::mutex m_mutex;
    std::vector<LineEvent> m_events;
    int m_heatsStarted = 0;
};

} // namespace hb
