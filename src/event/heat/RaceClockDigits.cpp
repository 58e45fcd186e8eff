#include "event/heat/RaceClockDigits.h"

namespace hb {

void RaceClockDigits::tick(const RaceControlSettings &settings)
{
    // Every tick from 9.99 carries through all three digits into the stop, so
    // 9.99 stays; returning early keeps a huge step from overflowing a 9.
    if (value() == 999)
        return;
    // Below 9.99 a digit holds at most 9 when its step is added, or 0 when that
    // step is 10 or more (it carried on the tick before), so no sum overflows.
    hundredths += settings.hundredthsStep;
    if (hundredths > 9) {
        tenths += settings.tenthsStep;
        hundredths = 0;
    }
    if (tenths > 9) {
        seconds += settings.secondsStep;
        tenths = 0;
    }
    if (seconds > 9)
        seconds = tenths = hundredths = 9;
}

} // namespace hb
