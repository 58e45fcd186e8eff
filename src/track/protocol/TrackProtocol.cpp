#include "track/protocol/TrackProtocol.h"

#include <algorithm>

namespace hb {

QList<QByteArray> TrackProtocol::arm(const QList<int> &) const
{
    return {};
}

std::optional<TrackProtocol::Gate> TrackProtocol::gateReading(const QByteArray &) const
{
    return std::nullopt;
}

std::optional<int> TrackProtocol::laneCount(const QByteArray &reply) const
{
    QByteArray r = reply.trimmed();
    const QByteArray query = laneCountQuery().trimmed();
    if (!query.isEmpty() && r.startsWith(query))
        r = r.mid(query.size()).trimmed(); // echoed in front
    while (r.endsWith('*'))
        r.chop(1);
    bool ok = false;
    const int n = r.trimmed().toInt(&ok);
    if (!ok || n < 1 || n > 8)
        return std::nullopt;
    return n;
}

int TrackProtocol::maskableLanes() const
{
    return m_reportedLanes > 0 ? std::min(m_reportedLanes, timerLanes()) : timerLanes();
}

QList<int> unusedTimerLanes(const TrackProtocol &protocol, const std::array<int, 3> &laneMap)
{
    QList<int> unused;
    for (int lane = 1; lane <= protocol.maskableLanes(); ++lane) {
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
