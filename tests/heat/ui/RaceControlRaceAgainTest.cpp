// A heat already recorded is never on the console without a word: after No to
// going on, the programme loads at its first heat not raced; a recorded heat
// browsed to says that racing it again replaces its times, and START RACE on
// it asks first.

#include "event/console/RaceConsole.h"
#include "event/heat/HeatList.h"
#include "event/record/DayStand.h"
#include "ui/ControlNames.h"
#include "ui/RaceControlWindow.h"

#include "support/ConsoleFixture.h"
#include "support/GuiHelpers.h"

#include <gtest/gtest.h>

using namespace hb;
using namespace hb::test;
namespace c = hb::names::console;
namespace q = hb::names::question;

namespace {

// The heats of the Groups 1-4 schedule as the registry drew them.
std::vector<Heat3> scheduled(const ConsoleFixture &f)
{
    DayState s;
    const HeatListLoad load = loadHeatList(heatFilePath(f.root.root(), Programme::Groups14), s);
    std::vector<Heat3> heats;
    for (int k = 1; k <= load.count; ++k)
        heats.push_back({ s.heatLane(1, k), s.heatLane(2, k), s.heatLane(3, k) });
    return heats;
}

TEST(RaceAgain, NoToGoingOnNeverLandsOnARacedHeatWithoutAWordAndStartRaceAsksFirst)
{
    ConsoleFixture f;
    f.writeRegistry(7, 7, 7, 7);
    f.buildRosters();
    const std::vector<Heat3> heats = scheduled(f);
    ASSERT_GT(heats.size(), 4u);
    f.writeGroupResults({ heats.begin(), heats.begin() + 3 });
    DayStand stand;
    stand.underWay = true;
    stand.currentHeat = 4;
    stand.heatCount = int(heats.size());
    stand.record.of(ResultsList::Groups14) = heatsUpTo(3);
    ASSERT_TRUE(writeDayStand(f.root.root(), stand));

    RaceControlWindow *w = f.open();
    ASSERT_TRUE(child<QWidget>(w, q::panel)->isVisible());
    EXPECT_EQ(textOf(w, q::text), QStringLiteral("Groups 1-4: heats 1-3 are recorded. Go on with heat 4?"));
    click(w, q::no);
    click(w, c::loadGroups);
    EXPECT_EQ(textOf(w, c::currentHeat), QStringLiteral("4"));
    EXPECT_EQ(textOf(w, c::status), QStringLiteral("Ready to Race - Click on START RACE button..."));

    click(w, c::previous);
    EXPECT_EQ(textOf(w, c::currentHeat), QStringLiteral("3"));
    EXPECT_EQ(textOf(w, c::status), QStringLiteral("Heat 3 was raced: racing it again replaces its times"));
    const QMap<QString, QByteArray> before = f.dataTree();
    click(w, c::startRace);
    ASSERT_TRUE(child<QWidget>(w, q::panel)->isVisible());
    EXPECT_EQ(textOf(w, q::text), QStringLiteral("Race heat 3 again?"));
    click(w, q::no);
    EXPECT_TRUE(f.link->sent.isEmpty()); // nothing started
    EXPECT_EQ(f.dataTree(), before);

    click(w, c::startRace);
    click(w, q::yes);
    EXPECT_EQ(f.link->sent, QList<QByteArray> { "SR" });
}

} // namespace
