#pragma once

#include "SimulatorOptions.h"

#include "track/protocol/TrackProtocol.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>

#include <cstdint>
#include <memory>
#include <optional>

namespace hb {

// A finish-line timer of one of the known families as the simulator plays it:
// it reads the console's commands with the family's own spellings (from its
// TrackProtocol), starts a heat when its gate is released, and writes the
// result line (or lines) in the family's form when the cars are home, when it
// is forced, or at its own timeout. It holds no clock: the engine passes the
// time in and sends what it is told when it is due.
class TimerEmulation {
public:
    struct Send {
        std::int64_t dueNs = 0;
        QByteArray bytes; // empty with gate set: the gate opens then
        bool gate = false;
    };
    struct Outcome {
        QList<QByteArray> messages; // the console's commands recognised, in order
        QList<Send> sends;
        bool dropScheduled = false; // what was due to be sent is cancelled first
    };

    explicit TimerEmulation(const TrackSimulatorOptions &options);
    ~TimerEmulation();

    bool valid() const { return m_protocol != nullptr; }
    const TrackProtocol &protocol() const { return *m_protocol; }

    // The line is up: a timer that is never armed has its first gate release planned.
    Outcome begin(std::int64_t nowNs);
    Outcome received(const QByteArray &bytes, std::int64_t nowNs);
    // The start gate opens: the next heat of the script runs.
    Outcome releaseGate(std::int64_t nowNs);
    void setGateOpen(bool open) { m_gateOpen = open; }
    QList<int> maskedLanes() const { return m_masked; }
    int heatsStarted() const { return m_heatsStarted; }

    // The result of a heat in the family's form (lanes with no time did not
    // finish); the lanes' times are those the script gives.
    QByteArray resultBytes(const LaneTimes &times) const;

private:
    void handle(const QByteArray &message, std::int64_t nowNs, Outcome &out);
    QList<Send> resultSends(const LaneTimes &times, std::int64_t atNs) const;
    LaneTimes finishedBy(std::int64_t nowNs) const;
    bool running(std::int64_t nowNs) const;
    QString timeText(double seconds) const;
    QByteArray customResult(const std::array<QString, 3> &text, const std::array<int, 3> &place) const;

    TrackSimulatorOptions m_options;
    std::unique_ptr<TrackProtocol> m_protocol;
    QList<QByteArray> m_commands; // longest first
    QByteArray m_input;
    bool m_armed = false;
    bool m_running = false;
    bool m_gateOpen = false;
    std::int64_t m_releaseNs = 0;
    std::int64_t m_resultAtNs = -1; // when the heat's result goes out (-1: when forced)
    LaneTimes m_heat;
    int m_nextHeat = 0;
    int m_heatsStarted = 0;
    QList<int> m_masked;
    bool m_formatChosen = false; // a Fast Track was sent "N1"
};

} // namespace hb
