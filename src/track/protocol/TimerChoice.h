#pragma once

#include "track/protocol/TimerSettings.h"
#include "track/protocol/TrackProtocol.h"

#include <memory>

namespace hb {

// The protocol of the timer the settings name: a known timer, or the custom
// profile in profileFile. A name it does not know gives the track controller
// and the reason in error; a profile it cannot read gives null and the
// reason, naming the profile's line: nothing is raced on a guess.
std::unique_ptr<TrackProtocol> protocolFor(
    const TimerSettings &settings, const QString &profileFile, QString *error);

} // namespace hb
