#pragma once

#include "track/protocol/TrackProtocol.h"

#include <QString>

#include <array>
#include <memory>

namespace hb {

// The finish-line timer Race Control races with, read afresh from the timer's
// settings and profile each time Race Control opens.
struct TimerOnLine {
    // Null when the timer cannot be read: racing waits, nothing is raced on a guess.
    std::unique_ptr<TrackProtocol> protocol;
    std::array<int, 3> laneMap { 1, 2, 3 }; // track lanes 1..3 to timer lanes
    // Everything not taken from the files, in plain words, a line each; empty when all was.
    QString problem;
    // Why racing waits (no protocol); empty when there is a protocol.
    QString unusable;
};

TimerOnLine readTimerOnLine(const QString &settingsFile, const QString &profileFile);

} // namespace hb
