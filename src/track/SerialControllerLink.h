#pragma once

#include "track/ControllerLink.h"
#include "track/protocol/PortSettings.h"

#include <QThread>
#include <QTimer>

#include <atomic>

namespace hb {

class Clock;
class SerialPortWorker;

// The track controller on a serial device. The port lives on a reader thread
// of its own, which stamps every character with the clock's monotonic time the
// moment it is read and hands it to the owner's thread, one signal per character
// in arrival order. send() and ensureOpen() block briefly while the reader
// thread does the work, so they return the real outcome.
//
// The clock is read on the reader thread and must allow that (SystemClock does).
class SerialControllerLink final : public ControllerLink {
    Q_OBJECT
public:
    SerialControllerLink(const QString &device, Clock &clock, QObject *parent = nullptr);
    ~SerialControllerLink() override;

    bool ensureOpen() override;
    bool send(const QByteArray &message) override;
    bool isOpen() const override;
    void close() override;
    QString deviceName() const override { return m_device; }
    QString openFailure() const override { return m_openFailure; }
    int unhandledInput() const override { return m_unhandled.load(); }
    void setReading(bool reading) override;
    // The timer's line settings (baud, data bits, parity, stop bits); an open
    // port is closed and opened again with them at the next message.
    void setLineSettings(const PortSettings &settings) override;
    std::optional<std::int64_t> lastArrivalNs() const override { return m_lastArrivalNs; }
    LineTiming lineTiming() const override;

    // What the open port was given (for checks; a pseudo-terminal has no modem
    // lines, so DTR and RTS are what was asked for).
    PortSettings appliedSettings() const;
    // Input the port has taken off the line and not handed on yet, as it stays
    // while not reading (for checks).
    qint64 unreadInput() const;

    // How often a device that went away is looked for again.
    static constexpr int ReopenPollMs = 250;

private:
    void deviceWentAway(const QString &text);
    void lookForDevice();
    void reportProblem(const QString &text);
    void sayWhatTheOpenFound();

    std::atomic<int> m_unhandled { 0 }; // read on the reader thread, not yet handed on
    QString m_openFailure; // why the last ensureOpen() failed
    const QString m_device;
    Clock &m_clock;
    QThread m_thread;
    SerialPortWorker *m_worker;
    std::optional<std::int64_t> m_lastArrivalNs;
    bool m_troubled = false; // a problem was reported and the port has not worked since
    // Opens a device that went away as soon as it is back, so a result it
    // sends after being plugged in again is read even when nothing is sent.
    QTimer m_reopen;
};

} // namespace hb
