#include "track/protocol/TrackProtocol.h"

namespace hb {

QList<QByteArray> TrackProtocol::arm(const QList<int> &) const
{
    return {};
}

std::optional<bool> TrackProtocol::gateOpen(const QByteArray &) const
{
    return std::nullopt;
}

QString timerLaneName(int timerLane)
{
    if (timerLane < 1 || timerLane > 26)
        return QStringLiteral("?");
    return QString(QChar(u'A' + (timerLane - 1)));
}

} // namespace hb
