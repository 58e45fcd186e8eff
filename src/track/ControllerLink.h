#pragma once

#include "track/LineTime.h"
#include "track/protocol/PortSettings.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <cstdint>
#include <optional>

namespace hb {

// The link to the track controller, as a window uses it: ensure-open before
// every send, one character per notification in arrival order.
//
// Each received character is stamped with the monotonic time (Clock::monotonicNs
// of the clock the link was given) at which it was read, so a busy window does
// not change when a lane finished.
class ControllerLink : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~ControllerLink() override = default;

    // Opens the port when it is not open. On failure emits problem() and returns
    // false; the next send tries again.
    virtual bool ensureOpen() = 0;
    // Ensure-open, then write the message ("SR", "*", "T1" ...). Returns false
    // when it could not be written (problem() says why).
    virtual bool send(const QByteArray &message) = 0;
    virtual bool isOpen() const = 0;
    virtual void close() = 0;
    // The device as the official would name it, e.g. /dev/ttyUSB0.
    virtual QString deviceName() const = 0;
    // When false (simulate mode) received input is left unread.
    virtual void setReading(bool reading) = 0;
    // The line settings of the timer on the line (the next open applies them).
    virtual void setLineSettings(const PortSettings &) { }
    // When the last message sent reached the far end: the moment it was
    // handed to the device plus its characters' line time. Empty when no
    // message went out (a link without a line of its own).
    virtual std::optional<std::int64_t> lastArrivalNs() const { return std::nullopt; }
    // The line of the open port (no line time on a pseudo-terminal).
    virtual LineTiming lineTiming() const { return {}; }
    // Characters read from the line and stamped that have not yet been handed
    // on (characterReceived): the window's thread was busy. A step that ends a
    // heat by the clock waits for them, as their stamps may come first.
    virtual int unhandledInput() const { return 0; }
    // Why the last ensureOpen() failed, in the system's words ("there is no
    // such device"); empty when it did not or the link cannot say.
    virtual QString openFailure() const { return {}; }

signals:
    // One character, in arrival order, with its arrival time.
    void characterReceived(char character, std::int64_t monotonicNs);
    // The port could not be opened, failed or went away: plain words for the official.
    void problem(const QString &text);
    // The port is open again after a problem.
    void recovered();
    // The port opened, but its input may wait in the adapter: plain words for the official.
    void slowLine(const QString &text);
};

} // namespace hb
