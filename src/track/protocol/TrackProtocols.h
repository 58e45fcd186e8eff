#pragma once

#include "track/protocol/TrackProtocol.h"

#include <QStringList>

#include <memory>

namespace hb {

// The timers Heatboard knows by name ("controller", "fasttrack", "fasttrackp",
// "champ", "newbold", "compatible", "judge", "timestopper"), in the order the
// Control Panel offers them.
QStringList knownTimers();
// The protocol of a known timer, or null for an unknown name.
std::unique_ptr<TrackProtocol> makeProtocol(const QString &name);

} // namespace hb
