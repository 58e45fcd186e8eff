#include "track/protocol/DefaultControllerProtocol.h"

namespace hb {

int DefaultControllerProtocol::laneOf(const QString &message)
{
    for (int lane = 1; lane <= 3; ++lane) {
        if (message == laneMessage(lane))
            return lane;
    }
    return 0;
}

QList<TimerEvent> DefaultControllerProtocol::received(const QByteArray &bytes, std::int64_t monotonicNs)
{
    // One character is one message; anything else is noise and says nothing.
    QList<TimerEvent> events;
    for (char c : bytes) {
        const QString text(QChar::fromLatin1(c));
        TimerEvent e;
        e.monotonicNs = monotonicNs;
        e.text = QByteArray(1, c);
        if (const int lane = laneOf(text); lane > 0) {
            e.kind = TimerEvent::Kind::LaneFinished;
            e.lane = lane;
        } else if (isRaceOver(text)) {
            e.kind = TimerEvent::Kind::RaceEnded;
        } else {
            continue;
        }
        events.append(e);
    }
    return events;
}

} // namespace hb
