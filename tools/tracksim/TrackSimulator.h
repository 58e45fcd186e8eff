#pragma once

#include "SimulatorOptions.h"

#include <QObject>
#include <QThread>

#include <vector>

namespace hb {

class SimulatorEngine;

// A simulated track controller on a pseudo-terminal. The program under test
// opens devicePath() as its serial port. The controller runs on a thread of its
// own with precise timers, so its reports leave at their scripted offsets
// whatever the caller's thread is doing.
//
// What it answers:
//   "SR"  releases the cars after releaseDelayMs, reports each lane ("1".."3") at
//         its scripted time, then "*" (finishDelayMs after the last lane, or
//         raceTimeoutMs after the release when a lane never reports)
//   "*"   stops whatever runs and answers "*"
//   "T1", "T2"  "*" after testDurationMs
//   "T3"  the sensor trips, then waits for "*"
//   "T4"  a test race: the testRace lane reports, then "*" as for a heat
// Each message replaces what the controller was doing.
class TrackSimulator : public QObject {
    Q_OBJECT
public:
    explicit TrackSimulator(TrackSimulatorOptions options = {}, QObject *parent = nullptr);
    ~TrackSimulator() override;

    // Opens the pseudo-terminal and starts the controller's thread.
    bool start(QString *error = nullptr);
    QString devicePath() const { return m_devicePath; }

    // Writes bytes to the console at once, as the controller would.
    void sendToConsole(const QByteArray &bytes);
    // Closes the line: the console's port sees its device go away.
    void closeLine();
    // A timer family: its start gate opens and the next heat runs; the gate
    // reads open until the timer is armed again.
    void releaseGate();
    void setGateOpen(bool open);
    // The timer lanes the console has masked.
    QList<int> maskedLanes() const;

    // Everything on the line so far, oldest first (safe from any thread).
    std::vector<LineEvent> events() const;
    // The console's messages so far, in order ("SR", "*", "T1" ...).
    QList<QByteArray> messagesFromConsole() const;
    int heatsStarted() const;
    // What the controller will still send by itself, in order; empty when it
    // sends only in answer to the console.
    QList<QByteArray> scheduledToConsole() const;

signals:
    // Delivered on the thread that made the simulator.
    void messageReceived(const QByteArray &message);
    void sentToConsole(const QByteArray &bytes);

private:
    TrackSimulatorOptions m_options;
    QString m_devicePath;
    QThread m_thread;
    SimulatorEngine *m_engine = nullptr;
};

} // namespace hb
