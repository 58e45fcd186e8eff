#pragma once

#include "track/ControllerLink.h"

#include <memory>

namespace hb {

class Clock;

// The real link to the track controller on a serial device (e.g. /dev/ttyS0),
// stamping received characters with the given clock.
std::unique_ptr<ControllerLink> makeSerialLink(const QString &device, Clock &clock);

} // namespace hb
