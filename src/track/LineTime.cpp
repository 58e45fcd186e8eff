#include "track/LineTime.h"

namespace hb {

std::int64_t characterLineNs(const PortSettings &s)
{
    if (s.baudRate <= 0)
        return 0;
    const int parityBits = s.parity == QSerialPort::NoParity ? 0 : 1;
    // In halves of a bit, so one and a half stop bits stay exact.
    const int stopHalves = s.stopBits == QSerialPort::OneStop ? 2
        : s.stopBits == QSerialPort::OneAndHalfStop           ? 3
                                                              : 4;
    const std::int64_t halves = 2 * (1 + int(s.dataBits) + parityBits) + stopHalves;
    // Rounded to the nearest nanosecond.
    return (halves * 1'000'000'000LL + s.baudRate) / (2LL * s.baudRate);
}

namespace {
QString parityWord(QSerialPort::Parity p)
{
    switch (p) {
    case QSerialPort::NoParity: return QStringLiteral("no parity");
    case QSerialPort::EvenParity: return QStringLiteral("even parity");
    case QSerialPort::OddParity: return QStringLiteral("odd parity");
    case QSerialPort::SpaceParity: return QStringLiteral("space parity");
    case QSerialPort::MarkParity: return QStringLiteral("mark parity");
    default: return QStringLiteral("parity");
    }
}

QString stopWord(QSerialPort::StopBits s)
{
    switch (s) {
    case QSerialPort::OneStop: return QStringLiteral("1 stop bit");
    case QSerialPort::OneAndHalfStop: return QStringLiteral("1.5 stop bits");
    default: return QStringLiteral("2 stop bits");
    }
}

QString ms(std::int64_t ns)
{
    return QString::number(double(ns) / 1e6, 'f', 2);
}
QString lineTimingText(const LineTiming &t, const PortSettings &s)
{
    if (!t.realLine)
        return QStringLiteral("Line time: none (a pseudo-terminal has no line, so no correction is made).");
    return QStringLiteral("Line time: %1 ms a character at %2 baud, %3 data bits, %4, %5: the start is "
                          "taken %6 ms after \"SR\" is sent, each report %1 ms before it is read.")
        .arg(ms(t.characterNs), QString::number(s.baudRate), QString::number(int(s.dataBits)),
            parityWord(s.parity), stopWord(s.stopBits), ms(t.sendCorrectionNs(2)));
}

} // namespace

LineTiming lineTimingFor(const PortSettings &settings, bool realLine)
{
    LineTiming t;
    t.realLine = realLine;
    t.characterNs = realLine ? characterLineNs(settings) : 0;
    t.text = lineTimingText(t, settings);
    return t;
}

} // namespace hb
