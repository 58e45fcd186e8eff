#pragma once

#include "track/protocol/PortSettings.h"

#include <QString>

#include <cstdint>

namespace hb {

// How long one character takes on a serial line at its settings: the start
// bit, the data bits, the parity bit and the stop bits, at the line's speed.
std::int64_t characterLineNs(const PortSettings &settings);

// What the line itself adds to the link's moments. A message reaches the far
// end only after its characters have crossed the line, and a character is read
// only after its last bit arrived, so on a real serial line the start is the
// send stamp plus the message's line time and a report happened one
// character's line time before it was read. A pseudo-terminal has no line.
struct LineTiming {
    bool realLine = false; // a serial device, not a pseudo-terminal
    std::int64_t characterNs = 0; // one character's line time on a real line, else 0
    // Plain words when the device could not be asked to pass input on at once
    // (input may then wait in the adapter); empty when it was, or on a pseudo-terminal.
    QString lowLatencyProblem;
    QString text; // the correction as the official reads it on the Control Panel

    // What crossing the line adds to the send stamp of a message of \a characters.
    std::int64_t sendCorrectionNs(int characters) const { return characterNs * characters; }
    // What is taken off a character's read stamp.
    std::int64_t readCorrectionNs() const { return characterNs; }
};

LineTiming lineTimingFor(const PortSettings &settings, bool realLine);

} // namespace hb
