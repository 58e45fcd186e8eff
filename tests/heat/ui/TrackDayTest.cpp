// The racing day is the program's, not Race Control's: the window borrows it
// with a console model the track day makes for each opening; what a heat left
// running on the console goes when the window does, and the day stays.

#include "event/TrackDay.h"
#include "event/console/RaceConsole.h"
#include "event/day/RacingDay.h"
#include "ui/ControlNames.h"
#include "ui/RaceControlWindow.h"

#include "support/ConsoleFixture.h"
#include "support/GuiHelpers.h"

#include <gtest/gtest.h>

using namespace hb;
using namespace hb::test;

namespace {

TEST(TrackDay, RaceControlBorrowsTheOneRacingDayAndAConsoleOfItsOwnOpening)
{
    ConsoleFixture f;
    f.writeRegistry(3, 3);
    f.writeGroupHeats({ { "ANN - 1", "BOB - 2", "CY - 3" }, { "DEE - 4", "ED - 5", "FAY - 6" } });
    RacingDay *day = &f.context.racingDay();
    EXPECT_EQ(f.context.console(), nullptr);

    RaceControlWindow *w = f.open();
    EXPECT_EQ(&w->day(), day);
    RaceConsole *first = f.context.console();
    ASSERT_NE(first, nullptr);
    click(w, names::console::loadGroups);
    f.startHeat();
    EXPECT_EQ(first->phase(), RaceConsole::Phase::Running);
    EXPECT_EQ(day->currentHeat(), 1);

    // Closed mid-heat: the heat and its timers go with the window, the day stays.
    delete w;
    EXPECT_EQ(f.context.console(), nullptr);
    EXPECT_EQ(f.context.consoleTimers(), nullptr);
    EXPECT_EQ(&f.context.racingDay(), day);
    EXPECT_EQ(f.context.racingDay().state().HeatCount, 2);

    RaceControlWindow *again = f.open();
    EXPECT_EQ(&again->day(), day);
    ASSERT_NE(f.context.console(), nullptr);
    EXPECT_EQ(f.context.console()->phase(), RaceConsole::Phase::Ready);
    EXPECT_FALSE(again->timerEnabled(names::console::raceClock));
}

} // namespace
