#include "track/TrackLog.h"

#include "files/Clock.h"
#include "files/RaceDayLog.h"

#include <limits>

namespace hb {

namespace {
RaceDayLog &trafficRecording()
{
    static RaceDayLog recording;
    return recording;
}
} // namespace

TrafficTap &TrafficTap::instance()
{
    static TrafficTap tap;
    return tap;
}

bool startTrafficRecording(const QString &path, QString *error)
{
    RaceDayLog &r = trafficRecording();
    if (r.isOpen() && r.path() == path)
        return true;
    r.close();
    // A day's traffic is a few hundred kilobytes: it is kept whole.
    if (r.open(path, std::numeric_limits<qint64>::max()))
        return true;
    if (error)
        *error = QStringLiteral("The serial traffic cannot be recorded to %1 (%2).").arg(path, r.error());
    return false;
}

void stopTrafficRecording()
{
    trafficRecording().close();
}

bool trafficRecordingOn()
{
    return trafficRecording().isOpen();
}

Q_LOGGING_CATEGORY(lcTrack, "heatboard.track", QtInfoMsg)

void logTraffic(
    const Clock &clock, TrafficRecord::Direction direction, const QByteArray &bytes, std::int64_t monotonicNs)
{
    const QByteArray line = trafficLine({ clock.now(), monotonicNs, direction, bytes });
    qCDebug(lcTrack).noquote() << QString::fromLatin1(line);
    RaceDayLog::instance().write(line);
    if (trafficRecordingOn())
        trafficRecording().write(line);
    emit TrafficTap::instance().traffic({ clock.now(), monotonicNs, direction, bytes });
}

void logTrackProblem(const Clock &clock, const QString &text)
{
    qCWarning(lcTrack).noquote() << text;
    RaceDayLog::instance().write(problemLine(clock.now(), text));
}

} // namespace hb
