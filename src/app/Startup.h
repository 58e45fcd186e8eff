#pragma once

#include "app/CommandLine.h"
#include "event/TrackDay.h"
#include "files/Result.h"

#include <QStringList>

namespace hb {

class MainMenu;

// Everything the program decides before its first window: the data root, the
// seeded tree, the site configuration and the serial device.
struct StartupOptions {
    DataRoot root;
    QString portOverride; // --port DEVICE
    bool demo = false; // --demo: a sample event in a scratch root of its own
};

// The data root is --root DIR, else HEATBOARD_ROOT, else ~/heatboard; without
// any of them (no home folder) there is nowhere for the data: an error.
Result<StartupOptions> startupOptions(const CommandLine &commandLine);
// The same from the arguments as typed (unknown options are ignored here;
// the program refuses them before it gets this far).
Result<StartupOptions> parseStartupOptions(const QStringList &arguments);

// Checks that the root can be written, seeds the tree, rewrites files a text
// editor saved as UTF-8, reads setup.ini into the track day and makes its racing day. Returns the problems
// and notices to show the official on the main menu. The user manual is left
// for the main menu to write once it shows.
QStringList prepareContext(TrackDay &context, const StartupOptions &options);

// What a start loads once the main menu is made, before the official opens
// anything: with simulate mode on, Race Control, hidden.
void loadAtStart(const TrackDay &context, MainMenu &menu);

} // namespace hb
