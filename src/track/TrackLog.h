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

// The day's traffic recorded to a file of its own (stamped lines, never
// rotated), while the official has it switched on. False with the reason when
// the file cannot be opened.
bool startTrafficRecording(const QString &path, QString *error);
void stopTrafficRecording();
bool trafficRecordingOn();
// Why the recording gave up since last asked (a full disk), in plain words;
// empty when it did not. It gives up on the reader thread, so a window asks.
QString takeTrafficRecordingLoss();

} // namespace hb
