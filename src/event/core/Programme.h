#pragma once

namespace hb {

// The two regular programmes the console loads.
enum class Programme { Groups14, OpenClass };

} // namespace hb
