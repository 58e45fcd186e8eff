#pragma once

#include "event/heat/RaceControlSettings.h"

namespace hb {

// The three digits of the race clock and what one tick does to them: the
// hundredths step on every tick, a carry into the tenths and then the seconds
// when a digit passes 9, and a stop at 9.99 once the seconds would pass 9.
struct RaceClockDigits {
    int seconds = 0;
    int tenths = 0;
    int hundredths = 0;

    void tick(const RaceControlSettings &settings);
    // The value shown, in hundredths of a second.
    int value() const { return seconds * 100 + tenths * 10 + hundredths; }
};

} // namespace hb
