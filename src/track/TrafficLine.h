#pragma once

#include <QByteArray>
#include <QDateTime>

#include <cstdint>
#include <optional>

namespace hb {

// One stamped line of serial traffic, as the race-day log and traffic
// recordings keep it and a replay reads it back:
//
//   2026-12-18T20:21:26.123 1234.567890 -> "SR"
//   2026-12-18T20:21:28.651 1237.095112 <- "1"
//
// wall time to the millisecond, the monotonic time in seconds (only
// differences mean anything), the direction ("->" to the track, "<-" from it)
// and the bytes in double quotes, with \r \n \t \" \\ and \xHH for the rest of
// what is not printable ASCII.
struct TrafficRecord {
    enum class Direction { ToTrack, FromTrack };
    QDateTime wall;
    std::int64_t monotonicNs = 0;
    Direction direction = Direction::ToTrack;
    QByteArray bytes;

    bool operator==(const TrafficRecord &) const = default;
};

QByteArray trafficLine(const TrafficRecord &record);
// Empty when the line is not a traffic line (a problem line, damage).
std::optional<TrafficRecord> parseTrafficLine(const QByteArray &line);

// "<wall> !! <text>": a problem line of the race-day log.
QByteArray problemLine(const QDateTime &wall, const QString &text);

} // namespace hb
