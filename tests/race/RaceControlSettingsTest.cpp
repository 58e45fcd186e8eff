#include "race/RaceControlSettings.h"
#include "common/DataTree.h"

#include "support/TestRoot.h"

#include <gtest/gtest.h>

using namespace hb;

namespace {

struct SettingsCase {
    const char *name;
    QByteArray file;
    bool usable;
    int tick, tenths, seconds, hundredths, lights;
};

QByteArray ini(const QByteArray &tick, const QByteArray &tenths, const QByteArray &seconds,
    const QByteArray &hundredths, const QByteArray &lights)
{
    return "\"Race control settings\"\r\n\"Race clock tick (ms)\"," + tick + "\r\n\"Tenths step\"," + tenths
        + "\r\n\"Seconds step\"," + seconds + "\r\n\"Hundredths step\"," + hundredths
        + "\r\n\"Start light interval (ms)\"," + lights + "\r\n";
}

class SettingsTable : public ::testing::TestWithParam<SettingsCase> { };

TEST_P(SettingsTable, ReadsOrFallsBackToTheDesignValues)
{
    const SettingsCase &c = GetParam();
    const RaceControlSettings s = parseRaceControlSettings(c.file, QStringLiteral("/r/RaceControlSetup.ini"));
    EXPECT_EQ(s.problem.isEmpty(), c.usable) << s.problem.toStdString();
    EXPECT_EQ(s.clockTickInterval, c.tick);
    EXPECT_EQ(s.tenthsStep, c.tenths);
    EXPECT_EQ(s.secondsStep, c.seconds);
    EXPECT_EQ(s.hundredthsStep, c.hundredths);
    EXPECT_EQ(s.startLightInterval, c.lights);
    if (!c.usable) {
        EXPECT_TRUE(s.problem.contains(QStringLiteral("RaceControlSetup.ini")));
        EXPECT_TRUE(s.problem.contains(QStringLiteral("10 ms tick")));
    }
}

INSTANTIATE_TEST_SUITE_P(Files, SettingsTable,
    ::testing::Values(SettingsCase { "seeded", defaultRaceControlSetupIni(), true, 10, 1, 1, 1, 500 },
        SettingsCase { "own values", ini("20", "2", "3", "4", "750"), true, 20, 2, 3, 4, 750 },
        SettingsCase { "on one line", "a,b,5,c,1,d,1,e,1,f,300", true, 5, 1, 1, 1, 300 },
        SettingsCase { "empty", "", false, 10, 1, 1, 1, 500 },
        SettingsCase { "short", "\"a\",\"b\",20,\"c\",1,\"d\",1,\"e\",1,\"f\"\r\n", false, 10, 1, 1, 1, 500 },
        SettingsCase { "tick 0", ini("0", "1", "1", "1", "500"), false, 10, 1, 1, 1, 500 },
        SettingsCase { "negative step", ini("20", "-1", "1", "1", "500"), false, 10, 1, 1, 1, 500 },
        SettingsCase { "lights 0", ini("20", "1", "1", "1", "0"), false, 10, 1, 1, 1, 500 },
        SettingsCase { "hundredths step 0", ini("20", "1", "1", "0", "500"), false, 10, 1, 1, 1, 500 },
        SettingsCase { "not a number", ini("fast", "1", "1", "1", "500"), false, 10, 1, 1, 1, 500 },
        SettingsCase { "fraction", ini("20", "1.5", "1", "1", "500"), false, 10, 1, 1, 1, 500 },
        SettingsCase { "beyond 16 bits", ini("20", "1", "1", "40000", "500"), false, 10, 1, 1, 1, 500 },
        SettingsCase {
            "open quote", "\"a,\"b\",20,\"c\",1,\"d\",1,\"e\",1,\"f\",500,\"g", false, 10, 1, 1, 1, 500 }),
    [](const ::testing::TestParamInfo<SettingsCase> &i) {
        std::string n = i.param.name;
        for (char &ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return n;
    });

TEST(RaceControlSettingsFile, MissingFileGivesTheDesignValuesAndSaysWhere)
{
    test::TestRoot root;
    const RaceControlSettings s = readRaceControlSettings(root.root());
    EXPECT_EQ(s.clockTickInterval, 10);
    EXPECT_EQ(s.startLightInterval, 500);
    EXPECT_TRUE(s.problem.contains(QStringLiteral("not found"))) << s.problem.toStdString();
}

TEST(RaceControlSettingsFile, ReadsTheFileUnderTheRoot)
{
    test::TestRoot root;
    root.write(QStringLiteral("system/RaceControlSetup.ini"), ini("15", "1", "1", "2", "400"));
    const RaceControlSettings s = readRaceControlSettings(root.root());
    EXPECT_TRUE(s.problem.isEmpty());
    EXPECT_EQ(s.clockTickInterval, 15);
    EXPECT_EQ(s.hundredthsStep, 2);
    EXPECT_EQ(s.startLightInterval, 400);
}

} // namespace
