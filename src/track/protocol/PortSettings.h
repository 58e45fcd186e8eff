#pragma once

#include <QSerialPort>

namespace hb {

// The track controller's line settings. They are fixed: never read from a file
// and never changed while the port is open.
struct PortSettings {
    qint32 baudRate = 9600;
    QSerialPort::DataBits dataBits = QSerialPort::Data8;
    QSerialPort::Parity parity = QSerialPort::NoParity;
    QSerialPort::StopBits stopBits = QSerialPort::OneStop;
    QSerialPort::FlowControl flowControl = QSerialPort::NoFlowControl;
    bool dataTerminalReady = true;
    bool requestToSend = false;
    // Input waiting beyond this stays in the device until it is read.
    qint64 readBufferSize = 1024;

    bool operator==(const PortSettings &) const = default;
};

} // namespace hb
