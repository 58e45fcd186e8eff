#pragma once

#include <functional>

namespace hb {

class MainMenu;

// The whole program: reads the command line, checks that there is a desktop
// and a data folder, takes the folder's lock, prepares it and runs the main
// menu. Returns the exit code. menuShown (benchmarks) is called when the menu
// is first painted.
int runHeatboard(int argc, char **argv, const std::function<void(MainMenu &)> &menuShown = {});

} // namespace hb
