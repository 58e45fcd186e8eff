#pragma once

namespace hb {

// Speed in mph = SpeedFactor / seconds: a 32-foot track at scale 25.
inline constexpr double SpeedFactor = 32.0 / 5280.0 * 3600.0 * 25.0;

} // namespace hb
