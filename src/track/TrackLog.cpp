#include "track/TrackLog.h"

#include "files/Clock.h"
#include "files/RaceDayLog.h"

namespace hb {

Q_LOGGING_CATEGORY(lcTrack, "heatboard.track", QtInfoMsg)

void logTraffic(
    const Clock &clock, TrafficRecord::Direction direction, const QByteArray &bytes, std::int64_t monotonicNs)
{
    const QByteArray line = trafficLine({ clock.now(), monotonicNs, direction, bytes });
    qCDebug(lcTrack).noquote() << QString::fromLatin1(line);
    RaceDayLog::instance().write(line);
}

void logTrackProblem(const Clock &clock, const QString &text)
{
    qCWarning(lcTrack).noquote() << text;
    RaceDayLog::instance().write(problemLine(clock.now(), text));
}

} // namespace hb
