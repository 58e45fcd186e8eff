#pragma once

#include <QString>

namespace hb {

// Heatboard's own version (the project's, set in the build), for --version and
// the About box.
QString heatboardVersion();

} // namespace hb
