#include "track/SerialPortWorker.h"

#include "track/DeviceAlias.h"
#include "track/SerialLowLatency.h"
#include "track/TrackLog.h"

#include <QSerialPortInfo>

#include "files/Clock.h"

#include <QMetaObject>

namespace hb {

namespace {

QString openFailureReason(QSerialPort::SerialPortError error, const QString &systemText)
{
    switch (error) {
    case QSerialPort::DeviceNotFoundError:
        return QStringLiteral(
            "there is no such device (is the controller plugged in, and is this the right port?)");
    case QSerialPort::PermissionError:
        return QStringLiteral(
            "access was refused: another program may be using it, or this user may not use serial ports");
    case QSerialPort::OpenError: return QStringLiteral("it is already open");
    default: return systemText.isEmpty() ? QStringLiteral("the device refused it") : systemText;
    }
}

// The errors after which the open device can no longer be used. A pseudo-terminal
// whose other end closed reports ReadError for ever until the port is closed.
bool meansGoneAway(QSerialPort::SerialPortError error)
{
    return error == QSerialPort::ReadError || error == QSerialPort::ResourceError
        || error == QSerialPort::WriteError;
}

} // namespace

SerialPortWorker::SerialPortWorker(const QString &device, Clock &clock)
    : m_device(device)
    , m_clock(clock)
    , m_port(new QSerialPort(this))
{
    connect(m_port, &QSerialPort::readyRead, this, &SerialPortWorker::readWaiting);
    connect(m_port, &QSerialPort::errorOccurred, this, &SerialPortWorker::handleError);
}

QString SerialPortWorker::open()
{
    if (m_port->isOpen() && !m_failed)
        return {};
    if (m_port->isOpen())
        close();
    return openAgain();
}

QString SerialPortWorker::openAgain()
{
    if (m_port->isOpen() && !m_failed)
        return {};
    if (m_port->isOpen())
        close();
    QString why = openAt(m_device);
    if (why.isEmpty())
        return {};
    if (!m_alias.isEmpty() && openAt(m_alias).isEmpty())
        return {};
    if (!m_serialNumber.isEmpty()) {
        for (const QSerialPortInfo &info : QSerialPortInfo::availablePorts()) {
            if (info.vendorIdentifier() == m_vendor && info.productIdentifier() == m_product
                && info.serialNumber() == m_serialNumber && openAt(info.systemLocation()).isEmpty())
                return {};
        }
    }
    return why;
}

void SerialPortWorker::rememberWhoItIs()
{
    if (const QString alias = stableDeviceAlias(m_openedPath); !alias.isEmpty())
        m_alias = alias;
    const QSerialPortInfo info(*m_port);
    if (info.hasVendorIdentifier() && info.hasProductIdentifier() && !info.serialNumber().isEmpty()) {
        m_vendor = info.vendorIdentifier();
        m_product = info.productIdentifier();
        m_serialNumber = info.serialNumber();
    }
}

QString SerialPortWorker::openAt(const QString &path)
{
    const PortSettings wanted = m_settings;
    m_port->setPortName(path);
    m_port->setBaudRate(wanted.baudRate);
    m_port->setDataBits(wanted.dataBits);
    m_port->setParity(wanted.parity);
    m_port->setStopBits(wanted.stopBits);
    m_port->setFlowControl(wanted.flowControl);
    m_port->setReadBufferSize(wanted.readBufferSize);
    if (!m_port->open(QIODevice::ReadWrite)) {
        const QString reason = openFailureReason(m_port->error(), m_port->errorString());
        m_port->clearError();
        return reason;
    }
    // A pseudo-terminal has no modem lines: the request fails there and is ignored.
    m_dtrSet = m_port->setDataTerminalReady(wanted.dataTerminalReady);
    m_rtsSet = m_port->setRequestToSend(wanted.requestToSend);
    m_port->clearError();
    m_failed = false;
    m_open = true;
    m_openedPath = path;
    m_timing = lineTimingFor(wanted, !isPseudoTerminal(int(m_port->handle())));
    if (m_timing.realLine)
        m_timing.lowLatencyProblem = askLowLatency(int(m_port->handle()), path);
    m_freshOpen = true;
    rememberWhoItIs();
    if (m_reading && m_port->bytesAvailable() > 0)
        readWaiting();
    return {};
}

QString SerialPortWorker::write(const QByteArray &message, bool *goneAway, std::int64_t *sentNs)
{
    *goneAway = false;
    const QString opened = open();
    if (!opened.isEmpty())
        return opened;
    // Nothing between this reading and the bytes going to the device.
    *sentNs = m_clock.monotonicNs();
    const qint64 written = m_port->write(message);
    if (written == message.size())
        m_port->flush();
    if (m_failed) {
        *goneAway = true;
        return {};
    }
    if (written != message.size()) {
        const QString reason = m_port->errorString();
        m_port->clearError();
        return reason.isEmpty() ? QStringLiteral("the device took only part of it") : reason;
    }
    return {};
}

void SerialPortWorker::close()
{
    m_open = false;
    m_failed = false;
    if (m_port->isOpen())
        m_port->close();
    m_port->clearError();
}

void SerialPortWorker::setReading(bool reading)
{
    m_reading = reading;
    if (m_reading && m_port->isOpen() && !m_failed && m_port->bytesAvailable() > 0)
        readWaiting();
}

PortSettings SerialPortWorker::appliedSettings() const
{
    PortSettings s;
    s.baudRate = m_port->baudRate();
    s.dataBits = m_port->dataBits();
    s.parity = m_port->parity();
    s.stopBits = m_port->stopBits();
    s.flowControl = m_port->flowControl();
    // Read back where the device has modem lines; otherwise what was asked for.
    s.dataTerminalReady = m_dtrSet ? m_port->isDataTerminalReady() : PortSettings {}.dataTerminalReady;
    s.requestToSend = m_rtsSet ? m_port->isRequestToSend() : PortSettings {}.requestToSend;
    m_port->clearError();
    s.readBufferSize = m_port->readBufferSize();
    return s;
}

qint64 SerialPortWorker::unreadInput() const
{
    return m_port->isOpen() ? m_port->bytesAvailable() : 0;
}

void SerialPortWorker::readWaiting()
{
    if (!m_reading || m_failed)
        return;
    // Stamped before anything else, so the time is the moment the input was read.
    const std::int64_t stamp = m_clock.monotonicNs();
    const QByteArray waiting = m_port->readAll();
    // On a real line the character was complete one line time before it could be read.
    const std::int64_t happened = stamp - m_timing.readCorrectionNs();
    for (char c : waiting)
        emit received(c, happened);
    if (!waiting.isEmpty())
        logTraffic(m_clock, TrafficRecord::Direction::FromTrack, waiting, stamp);
}

void SerialPortWorker::handleError(QSerialPort::SerialPortError error)
{
    if (error == QSerialPort::NoError || !m_port->isOpen())
        return;
    if (!meansGoneAway(error)) {
        // Line-state and unsupported-operation reports change nothing.
        m_port->clearError();
        return;
    }
    if (m_failed)
        return; // already reported; the queued close follows
    m_failed = true;
    m_open = false;
    // Closing inside QSerialPort's own notification is not safe: close right after it.
    QMetaObject::invokeMethod(this, &SerialPortWorker::closeAfterFailure, Qt::QueuedConnection);
    emit goneAway(QStringLiteral("The track controller on %1 has gone away (the line was closed or "
                                 "unplugged). It will be opened again as soon as it is back.")
                      .arg(m_device));
}

void SerialPortWorker::closeAfterFailure()
{
    if (m_failed)
        close();
}

} // namespace hb
