#pragma once

#include "ui/MainMenu.h"

namespace hb {

// The program's real windows, as the main menu opens them.
WindowFactories standardWindows();

} // namespace hb
