#include "track/protocol/LaneTimePairsProtocol.h"

namespace hb {

PortSettings LaneTimePairsProtocol::newBoldSettings()
{
    PortSettings s;
    s.baudRate = 1200;
    s.dataBits = QSerialPort::Data7;
    s.parity = QSerialPort::NoParity;
    s.stopBits = QSerialPort::TwoStop;
    return s;
}

ResultLineForm LaneTimePairsProtocol::lineForm()
{
    using F = ResultLineForm::Field;
    ResultLineForm f;
    f.entry = { { F::Lane, {} }, { F::OptionalLiteral, "-" }, { F::Time, {} } };
    f.laneForm = ResultLineForm::LaneForm::Digit;
    f.placesByOrder = true;
    return f;
}

namespace {
TimerCommands pairCommands()
{
    TimerCommands c;
    c.reset = " ";
    return c;
}
} // namespace

LaneTimePairsProtocol::LaneTimePairsProtocol(Variant variant)
    : LineProtocol(QStringLiteral("pairs"),
        variant == Variant::NewBold ? QStringLiteral("newbold") : QStringLiteral("compatible"),
        variant == Variant::NewBold ? QStringLiteral("NewBold DT or TURBO (1200 baud)")
                                    : QStringLiteral("Lane-time pairs at 9600 baud (Champ compatible mode)"),
        variant == Variant::NewBold ? newBoldSettings() : PortSettings {}, pairCommands(), lineForm())
{
}

} // namespace hb
