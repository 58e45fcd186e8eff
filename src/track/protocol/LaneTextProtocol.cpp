#include "track/protocol/LaneTextProtocol.h"

namespace hb {

ResultLineForm LaneTextProtocol::lineForm()
{
    using F = ResultLineForm::Field;
    ResultLineForm f;
    f.entry = { { F::Literal, "Lane" }, { F::Lane, {} }, { F::Time, {} }, { F::Remark, {} } };
    f.laneForm = ResultLineForm::LaneForm::Digit;
    f.lines = ResultLineForm::Lines::Lane;
    f.endWords = { "Race Over" };
    f.startWords = { "Go", "GO!" };
    return f;
}

namespace {
TimerCommands textCommands(LaneTextProtocol::Variant v)
{
    TimerCommands c;
    if (v == LaneTextProtocol::Variant::Judge) {
        c.identify = "*";
        c.force = "*";
    } else {
        c.reset = "r";
    }
    return c;
}
} // namespace

LaneTextProtocol::LaneTextProtocol(Variant variant)
    : LineProtocol(QStringLiteral("lanetext"),
        variant == Variant::Judge ? QStringLiteral("judge") : QStringLiteral("timestopper"),
        variant == Variant::Judge ? QStringLiteral("The Judge") : QStringLiteral("Timestopper"),
        PortSettings {}, textCommands(variant), lineForm())
{
}

} // namespace hb
