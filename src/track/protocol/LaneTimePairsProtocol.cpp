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

ResultLineForm LaneTimePairsProtocol::lineForm(Variant variant)
{
    using F = ResultLineForm::Field;
    ResultLineForm f;
    f.entry = { { F::Lane, {} }, { F::OptionalLiteral, "-" }, { F::Time, {} } };
    f.laneForm = ResultLineForm::LaneForm::Digit;
    f.placesByOrder = true;
    // The whole heat on a line, or a line per finisher between "RACE" (or "B")
    // and "FINISH" (or "E").
    f.lines = ResultLineForm::Lines::Either;
    f.startWords = { "RACE", "B" };
    f.endWords = { "FINISH", "E" };
    if (variant == Variant::NewBold)
        f.decimals = 4;
    return f;
}

namespace {
TimerCommands pairCommands(LaneTimePairsProtocol::Variant variant)
{
    TimerCommands c;
    c.reset = " ";
    // At 1200 baud a line has been seen to pause 260 ms inside a time.
    if (variant == LaneTimePairsProtocol::Variant::NewBold)
        c.resultWaitMs = 2000;
    return c;
}
} // namespace

LaneTimePairsProtocol::LaneTimePairsProtocol(Variant variant)
    : LineProtocol(QStringLiteral("pairs"),
        variant == Variant::NewBold ? QStringLiteral("newbold") : QStringLiteral("compatible"),
        variant == Variant::NewBold ? QStringLiteral("NewBold DT or TURBO (1200 baud)")
                                    : QStringLiteral("Lane-time pairs at 9600 baud (Champ compatible mode)"),
        variant == Variant::NewBold ? newBoldSettings() : PortSettings {}, pairCommands(variant),
        lineForm(variant))
{
}

} // namespace hb
