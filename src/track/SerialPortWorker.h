#pragma once

#include "track/LineTime.h"
#include "track/protocol/PortSettings.h"

#include <QObject>
#include <QSerialPort>

#include <atomic>
#include <cstdint>
#include <utility>

namespace hb {

class Clock;

// The serial port on the link's reader thread. Every member function except
// isOpen() runs on that thread; SerialControllerLink marshals the calls.
class SerialPortWorker : public QObject {
    Q_OBJECT
public:
    SerialPortWorker(const QString &device, Clock &clock);

    // Empty when the port is open, else why it could not be opened.
    QString open();
    // After the device went away: opens it again if it is back, under its
    // own name, its /dev/serial/by-id link or the same USB adapter's new
    // name. Empty when it is open again.
    QString openAgain();
    // Empty when the message was handed to the device. When the device has gone
    // away, goneAway() says so and the text returned is empty too; \a goneAway is set.
    // \a sentNs is the clock's reading taken just before the bytes were handed over.
    QString write(const QByteArray &message, bool *goneAway, std::int64_t *sentNs);
    void close();
    void setReading(bool reading);
    // The line settings the next open applies.
    void setSettings(const PortSettings &settings) { m_settings = settings; }
    const PortSettings &settings() const { return m_settings; }
    PortSettings appliedSettings() const;
    qint64 unreadInput() const;
    // The line of the port as last opened.
    const LineTiming &lineTiming() const { return m_timing; }
    // True once after each open: the link says then what the open found.
    bool takeFreshOpen() { return std::exchange(m_freshOpen, false); }

    bool isOpen() const { return m_open.load(); }

signals:
    void received(char character, std::int64_t monotonicNs);
    // Emitted once each time the open device fails; the port is closed then.
    void goneAway(const QString &text);

private:
    void readWaiting();
    void handleError(QSerialPort::SerialPortError error);
    void closeAfterFailure();
    QString openAt(const QString &path);
    void rememberWhoItIs();

    const QString m_device;
    QString m_openedPath; // where it was last opened (a replugged adapter may come back elsewhere)
    QString m_alias; // its /dev/serial/by-id link
    // The USB adapter it was: vendor, product and serial number (empty serial: unknown).
    quint16 m_vendor = 0;
    quint16 m_product = 0;
    QString m_serialNumber;
    Clock &m_clock;
    QSerialPort *m_port;
    std::atomic<bool> m_open { false };
    PortSettings m_settings;
    bool m_reading = true;
    bool m_failed = false; // the open device failed; waiting for the queued close
    LineTiming m_timing;
    bool m_freshOpen = false;
    bool m_dtrSet = false;
    bool m_rtsSet = false;
};

} // namespace hb
