#include "event/TrackDay.h"
#include "event/registry/RegistryEditor.h"

#include "support/FakeClock.h"
#include "support/TestRoot.h"

#include <gtest/gtest.h>

using namespace hb;
using namespace hb::test;

namespace {

const QByteArray Registry = "\"ANN\",\"1\",1\r\n\"BOB\",\"2\",1\r\n\"CY\",\"3\",1\r\n";

// The registry of the program's day: loaded once at start, and again each
// time Set-Up opens after the first.
class RegistryAtStart : public ::testing::Test {
protected:
    RegistryAtStart()
    {
        root.seed();
        day.root = root.root();
        day.clock = &clock;
        root.write(QStringLiteral("system/patrol_info.dat"), Registry);
    }
    QByteArray roster() const { return root.read(QStringLiteral("SetUp/Group11.dat")); }

    TestRoot root;
    FakeClock clock;
    TrackDay day;
};

TEST_F(RegistryAtStart, StartUpRebuildsTheRostersAndTheFirstSetUpShowsThatLoadWithoutAnother)
{
    EXPECT_EQ(day.registryLoaded(), nullptr);
    const EditOutcome &loaded = day.loadRegistry();
    EXPECT_TRUE(loaded.rebuilt);
    EXPECT_TRUE(roster().contains("ANN - 1")) << roster().toStdString();
    EXPECT_EQ(day.registry().names(), (QStringList { "ANN", "BOB", "CY" }));

    // A roster put out of step by hand is left so by the first Set-Up...
    root.write(QStringLiteral("SetUp/Group11.dat"), "HAND\r\n");
    day.setUpOpens();
    EXPECT_EQ(roster(), QByteArray("HAND\r\n"));
    // ...and rebuilt when Set-Up opens again, from the registry as it is now.
    root.write(QStringLiteral("system/patrol_info.dat"), Registry + "\"DEE\",\"4\",1\r\n");
    day.setUpOpens();
    EXPECT_TRUE(roster().contains("DEE - 4")) << roster().toStdString();
    EXPECT_EQ(day.registry().names().size(), 4);
}

TEST_F(RegistryAtStart, TheRegistryIsLoadedOnFirstUseWhenNoStartLoadedIt)
{
    EXPECT_EQ(day.registry().names().size(), 3);
    ASSERT_NE(day.registryLoaded(), nullptr);
    EXPECT_TRUE(roster().contains("CY - 3"));
}

} // namespace
