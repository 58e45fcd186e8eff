#include "track/protocol/TrackProtocol.h"

#include <algorithm>

namespace hb {

QList<QByteArray> TrackProtocol::arm(const QList<int> &) const
{
    return {};
}

std::optional<bool> TrackProtocol::gateOpen(const QByteArray &) const
{
    return std::nullopt;
}

QList<int> unusedTimerLanes(const TrackProtocol &protocol, const std::array<int, 3> &laneMap)
{
    QList<int> unused;
    for (int lane = 1; lane <= protocol.timerLanes(); ++lane) {
        if (std::find(laneMap.begin(), laneMap.end(), lane) == laneMap.end())
            unused << lane;
    }
    return unused;
}

QString timerLaneName(int timerLane)
{
    if (timerLane < 1 || timerLane > 26)
        return QStringLiteral("?");
    return QString(QChar(u'A' + (timerLane - 1)));
}

} // namespace hb
