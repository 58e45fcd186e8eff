#pragma once

#include "track/TrafficLine.h"

#include <QLoggingCategory>

namespace hb {

class Clock;

// Each message to and from the track, on the "heatboard.track" category (off
// unless switched on, e.g. QT_LOGGING_RULES="heatboard.track.debug=true") and
// in the race-day log.
Q_DECLARE_LOGGING_CATEGORY(lcTrack)

void logTraffic(const Clock &clock, TrafficRecord::Direction direction, const QByteArray &bytes,
    std::int64_t monotonicNs);
// A problem with the link, in the race-day log and as a warning on the category.
void logTrackProblem(const Clock &clock, const QString &text);

} // namespace hb
