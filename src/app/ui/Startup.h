#pragma once

#include "common/AppContext.h"

#include <QStringList>

namespace hb {

// Everything the program decides before its first window: the data root, the
// seeded tree, the site configuration and the serial device.
struct StartupOptions {
    DataRoot root;
    QString portOverride; // --port DEVICE
    bool demo = false;    // --demo: a sample event in a scratch root of its own
};

StartupOptions parseStartupOptions(const QStringList &arguments);

// Seeds the tree, rewrites files a text editor saved as UTF-8, reads setup.ini
// into the context. Returns the problems and notices to show the official on
// the main menu.
QStringList prepareContext(AppContext &context, const StartupOptions &options);

} // namespace hb
