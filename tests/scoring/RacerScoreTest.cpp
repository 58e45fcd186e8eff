#include "event/scoring/RacerScore.h"
#include "files/Formats.h"

#include <gtest/gtest.h>

#include <vector>

using namespace hb;

namespace {

struct ScoreCase {
    const char *what;
    std::vector<double> times;
    bool scored;
    const char *score; // "0.000"
    const char *slowest;
    const char *fastest;
};

const ScoreCase scoreCases[] = {
    { "slowest and fastest set aside", { 3.10, 2.95, 3.00, 3.05, 3.20, 2.90 }, true, "3.025", "3.20",
        "2.90" },
    { "two equal slowest: only the first is set aside", { 3.20, 3.00, 3.20, 2.90, 3.04, 3.08 }, true, "3.080",
        "3.20", "2.90" },
    { "two equal fastest: only the first is set aside", { 2.90, 3.00, 2.90, 3.20, 3.04, 3.08 }, true, "3.005",
        "3.20", "2.90" },
    { "all six equal", { 3.00, 3.00, 3.00, 3.00, 3.00, 3.00 }, true, "3.000", "3.00", "3.00" },
    { "a lane without a finish is the slowest", { 3.00, 9.99, 3.10, 2.95, 3.05, 3.02 }, true, "3.043", "9.99",
        "2.95" },
    { "five times: a heat still to run", { 3.10, 2.95, 3.00, 3.05, 3.20 }, false, "", "3.20", "2.95" },
    { "seven times: a heat counted twice", { 3.10, 2.95, 3.00, 3.05, 3.20, 2.90, 3.00 }, false, "", "3.20",
        "2.90" },
    { "no times", {}, false, "", "0.00", "0.00" },
};

} // namespace

TEST(RacerScore, MeanOfTheFourMiddleTimes)
{
    for (const ScoreCase &c : scoreCases) {
        SCOPED_TRACE(c.what);
        const RacerScore s = scoreHeatTimes(c.times);
        EXPECT_EQ(s.scored, c.scored);
        if (c.scored) {
            EXPECT_EQ(format0_000(s.score).toStdString(), c.score);
        }
        EXPECT_EQ(format0_00(s.slowest).toStdString(), c.slowest);
        EXPECT_EQ(format0_00(s.fastest).toStdString(), c.fastest);
    }
}

TEST(RacerScore, AnEntrantTakesTheFirstLaneThatNamesHimInEachHeat)
{
    HeatResultRecord a { { QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Z") },
        { QStringLiteral("3.01"), QStringLiteral("3.02"), QStringLiteral("3.03") } };
    HeatResultRecord b { { QStringLiteral("Y"), QStringLiteral("X"), QStringLiteral("X") },
        { QStringLiteral("3.04"), QStringLiteral("3.05"), QStringLiteral("3.06") } };
    HeatResultRecord c { { QStringLiteral("Z"), QStringLiteral("Q"), QStringLiteral("Y") },
        { QStringLiteral("3.07"), QStringLiteral("3.08"), QStringLiteral("3.09") } };
    const HeatTimes times({ a, b, c });
    EXPECT_EQ(times.of(QStringLiteral("X")), (std::vector<double> { 3.01, 3.05 }));
    EXPECT_EQ(times.of(QStringLiteral("Y")), (std::vector<double> { 3.02, 3.04, 3.09 }));
    EXPECT_EQ(times.of(QStringLiteral("Z")), (std::vector<double> { 3.03, 3.07 }));
    EXPECT_TRUE(times.of(QStringLiteral("x")).empty()); // case-sensitive
}
