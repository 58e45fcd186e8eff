// The console's rules live in the model (ConsoleRulesTest): here only that the
// window hands them what happens and shows what they say.

#include "support/ConsoleFixture.h"

#include "support/GuiHelpers.h"
#include "ui/ControlNames.h"

#include <QPushButton>

#include <gtest/gtest.h>

using namespace hb;
using namespace hb::test;

namespace {

const QString Ready = QStringLiteral("Ready to Race - Click on START RACE button...");
const QString NotReady = QStringLiteral(
    "Not ready: the track controller cannot be reached. Put it right, then click on START RACE.");

// Leaves the console with a two-heat Groups 1-4 programme loaded and heat 1 waiting to be started.
// The schedule is written before the load button is pressed, because the load takes the heats from
// it.
RaceControlWindow *openOn(ConsoleFixture &f)
{
    f.writeRegistry(3, 3);
    f.writeGroupHeats({ { "ANN - 1", "BOB - 2", "CY - 3" }, { "DEE - 4", "ED - 5", "FAY - 6" } });
    RaceControlWindow *w = f.open();
    click(w, names::console::loadGroups);
    return w;
}

TEST(ConsoleRulesWiring, TheLinkGoingAndComingBackReachesTheReadyLine)
{
    ConsoleFixture f;
    RaceControlWindow *w = openOn(f);
    EXPECT_EQ(textOf(w, names::console::status), Ready);
    // Nothing is clicked and no timer is fired between the drop and the two checks, so the status
    // line can change only because the link's going reached the rules through the window.
    f.link->dropOut();
    EXPECT_EQ(textOf(w, names::console::status), NotReady);
    EXPECT_TRUE(w->problemText().contains(QStringLiteral("has gone away"))) << w->problemText().toStdString();
    ASSERT_TRUE(f.link->ensureOpen()); // back: the link says it recovered
    EXPECT_EQ(textOf(w, names::console::status), Ready);
    EXPECT_FALSE(w->problemText().contains(QStringLiteral("has gone away")));

    // In simulate mode the console does not need the link.
    ConsoleFixture simulated(1);
    RaceControlWindow *s = openOn(simulated);
    simulated.link->dropOut();
    EXPECT_EQ(textOf(s, names::console::status), Ready);
}

TEST(ConsoleRulesWiring, EnterTimesFollowsTheConsoleAndAnUnheardStartIsSaid)
{
    ConsoleFixture f;
    RaceControlWindow *w = openOn(f);
    EXPECT_TRUE(child<QPushButton>(w, names::console::enterTimes)->isEnabled());
    // With failOpen set, START RACE cannot reach the controller and no heat begins: the status
    // says so, and Enter Times stays on.
    f.link->failOpen = true;
    click(w, names::console::startRace);
    EXPECT_EQ(textOf(w, names::console::status),
        QStringLiteral("The heat was not started: the track controller could not be reached. Click on START "
                       "RACE to try again."));
    EXPECT_TRUE(child<QPushButton>(w, names::console::enterTimes)->isEnabled());
    f.link->failOpen = false;
    // The link can open again, so the same heat now really starts, and Enter Times goes off once
    // it is under way.
    f.startHeat();
    EXPECT_FALSE(child<QPushButton>(w, names::console::enterTimes)->isEnabled());
}

} // namespace
