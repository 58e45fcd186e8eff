#include "event/heat/RaceControlSettings.h"
#include "files/DataTree.h"

#include "support/TestRoot.h"

#include <gtest/gtest.h>

using namespace hb;

namespace {

struct SettingsCase {
    const char *name;
    QByteArray file;
    bool usable;
    int tick, tenths, seconds, hundredths, lights;
    const char *why = ""; // in the problem of a file that is not used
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
        EXPECT_TRUE(s.problem.contains(QLatin1String(c.why))) << s.problem.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Files, SettingsTable,
    ::testing::Values(SettingsCase { "seeded", defaultRaceControlSetupIni(), true, 10, 1, 1, 1, 500 },
        SettingsCase { "design values", ini("10", "1", "1", "1", "500"), true, 10, 1, 1, 1, 500 },
        SettingsCase { "own values", ini("20", "1", "1", "2", "750"), true, 20, 1, 1, 2, 750 },
        SettingsCase { "on one line", "a,b,10,c,1,d,1,e,1,f,300", true, 10, 1, 1, 1, 300 },
        // The race clock keeps real time only when every tick adds its own
        // length: a 20 ms tick two hundredths, a 100 ms tick a tenth (any
        // hundredths step of 10 or more carries at once), a 5 s tick 5 seconds.
        SettingsCase { "tenths clock", ini("100", "1", "1", "10", "500"), true, 100, 1, 1, 10, 500 },
        SettingsCase { "five second clock", ini("5000", "10", "5", "10", "500"), true, 5000, 10, 5, 10, 500 },
        SettingsCase { "tick 5000 with steps of 1", ini("5000", "1", "1", "1", "500"), false, 10, 1, 1, 1,
            500, "it would show 0.01 after 5000 ms" },
        SettingsCase { "tick 20 with steps of 1", ini("20", "1", "1", "1", "500"), false, 10, 1, 1, 1, 500,
            "it would show 0.01 after 20 ms" },
        // No steps keep time with a 1 ms tick: a tick adds at least a hundredth.
        SettingsCase { "tick 1 with steps of 1", ini("1", "1", "1", "1", "500"), false, 10, 1, 1, 1, 500,
            "with a tick of 1 ms and steps of 1 (tenths), 1 (seconds) and 1 (hundredths) the race clock "
            "would not keep real time: it would show 0.01 after 1 ms" },
        SettingsCase { "tick 1 with a second a tick", ini("1", "10", "1", "10", "500"), false, 10, 1, 1, 1,
            500, "it would show 1.00 after 1 ms" },
        SettingsCase { "tick 10 with a carry of 2", ini("10", "2", "1", "1", "500"), false, 10, 1, 1, 1, 500,
            "it would show 0.20 after 100 ms" },
        SettingsCase { "stops at 9.99 too late", ini("3000", "10", "3", "10", "500"), false, 10, 1, 1, 1, 500,
            "it would show 9.99 after 12000 ms" },
        SettingsCase { "lights 100", ini("10", "1", "1", "1", "100"), true, 10, 1, 1, 1, 100 },
        SettingsCase { "lights 5000", ini("10", "1", "1", "1", "5000"), true, 10, 1, 1, 1, 5000 },
        SettingsCase { "lights 50", ini("10", "1", "1", "1", "50"), false, 10, 1, 1, 1, 500,
            "the start-light interval (field 11) is 50 ms, outside 100 to 5000 ms" },
        SettingsCase { "lights 5001", ini("10", "1", "1", "1", "5001"), false, 10, 1, 1, 1, 500,
            "is 5001 ms, outside 100 to 5000 ms" },
        SettingsCase { "lights 99999999", ini("10", "1", "1", "1", "99999999"), false, 10, 1, 1, 1, 500,
            "is 99999999 ms, outside 100 to 5000 ms" },
        SettingsCase { "empty", "", false, 10, 1, 1, 1, 500 },
        SettingsCase { "short", "\"a\",\"b\",20,\"c\",1,\"d\",1,\"e\",1,\"f\"\r\n", false, 10, 1, 1, 1, 500 },
        SettingsCase { "tick 0", ini("0", "1", "1", "1", "500"), false, 10, 1, 1, 1, 500,
            "the race clock tick (field 3) is \"0\", not a whole number of at least 1" },
        SettingsCase { "negative tick", ini("-10", "1", "1", "1", "500"), false, 10, 1, 1, 1, 500,
            "the race clock tick (field 3) is \"-10\"" },
        SettingsCase { "negative step", ini("20", "-1", "1", "1", "500"), false, 10, 1, 1, 1, 500 },
        SettingsCase { "negative lights", ini("10", "1", "1", "1", "-500"), false, 10, 1, 1, 1, 500,
            "the start-light interval (field 11) is \"-500\"" },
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
    root.write(QStringLiteral("system/RaceControlSetup.ini"), ini("20", "1", "1", "2", "400"));
    const RaceControlSettings s = readRaceControlSettings(root.root());
    EXPECT_TRUE(s.problem.isEmpty());
    EXPECT_EQ(s.clockTickInterval, 20);
    EXPECT_EQ(s.hundredthsStep, 2);
    EXPECT_EQ(s.startLightInterval, 400);
}

} // namespace
