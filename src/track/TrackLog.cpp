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

QString takeTrafficRecordingLoss()
{
    RaceDayLog &r = trafficRecording();
    if (r.takeLoss().isEmpty())
        return {};
    return QStringLiteral("The serial traffic could not be recorded to %1 any more (%2); racing goes on "
                          "without the recording.")
        .arg(r.path(), r.error());
}

Q_LOGGING_CATEGORY(lcTrack, "heatboard.track", QtInfoMsg)

void logTraffic(
    const Clock &clock, TrafficRecord::Direction direction, const QByteArray &bytes, std::int64_t monotonicNs)
{
    // Read on the reader thread for every character: nothing is formatted
    // when no log, recording or category takes the line.
    RaceDayLog &log = RaceDayLog::instance();
    if (!log.isOpen() && !trafficRecordingOn() && !lcTrack().isDebugEnabled())
        return;
    const QByteArray line = trafficLine({ clock.now(), monotonicNs, direction, bytes });
    qCDebug(lcTrack).noquote() << QString::fromLatin1(line);
    log.write(line);
    trafficRecording().write(line); // dropped while the recording is off
}

void logTrackProblem(const Clock &clock, const QString &text)
{
    qCWarning(lcTrack).noquote() << text;
    RaceDayLog::instance().write(problemLine(clock.now(), text));
}

} // namespace hb
