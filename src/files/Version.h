#pragma once

#include <QString>

namespace hb {

// Heatboard's own version (the project's, set in the build), for --version and
// the About box.
QString heatboardVersion();
// The version text the main menu's and Race Control's titles carry: the one
// the officials' printed guides show.
QString versionText();

} // namespace hb
