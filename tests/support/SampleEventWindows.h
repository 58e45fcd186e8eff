#pragma once

// The sample event's racers, with the program's windows made as a start makes
// them: for the tests that look at every window at once. Header only: its
// users link the program's libraries, the support library does not.

#include "app/DemoEvent.h"
#include "files/SiteConfig.h"
#include "support/FakeClock.h"
#include "support/TestRoot.h"
#include "ui/MainMenu.h"
#include "ui/RaceControlWindow.h"
#include "ui/SetupWindow.h"
#include "ui/Windows.h"

#include <memory>

namespace hb::test {

struct SampleEventWindows {
    TestRoot root;
    FakeClock clock;
    TrackDay context;
    std::unique_ptr<MainMenu> menu;

    SampleEventWindows()
    {
        root.seed();
        root.write(QStringLiteral("system/patrol_info.dat"), demoRegistry());
        context.root = root.root();
        context.clock = &clock;
        context.site = readSiteConfig(root.root().data(QStringLiteral("system/setup.ini")));
        // No track controller on this machine.
        context.serialPort = root.root().path(QStringLiteral("no-such-port"));
        context.loadRegistry(); // as every start does, before any window
        menu = std::make_unique<MainMenu>(context, standardWindows());
    }

    // Set-Up as the main menu opens it, not yet shown; owned by the caller.
    QWidget *openSetUp()
    {
        context.setUpOpens();
        return new SetupWindow(context);
    }

    // The race console with simulate mode on (1) or off (2); owned by the caller.
    QWidget *openConsole(int simulateMode)
    {
        context.site.simulate = simulateMode == 1;
        return new RaceControlWindow(context);
    }
};

} // namespace hb::test
