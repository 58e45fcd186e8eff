// The numbers under the lane statistics against published tables and by hand.

#include "event/stats/LaneTests.h"

#include <gtest/gtest.h>

using namespace hb;

namespace {

struct Quantile {
    double q;
    double df;
    double published; // Student's t table, four decimals
};

TEST(LaneTests, StudentTQuantilesMatchThePublishedTable)
{
    const Quantile table[] = {
        { 0.975, 41, 2.0195 },
        { 0.975, 1, 12.7062 },
        { 0.975, 6, 2.4469 },
        { 0.975, 10, 2.2281 },
        { 0.975, 30, 2.0423 },
        { 0.975, 120, 1.9799 },
        { 0.995, 10, 3.1693 },
        { 0.95, 20, 1.7247 },
        { 0.9995, 9, 4.7809 },
    };
    for (const Quantile &row : table)
        EXPECT_NEAR(studentTQuantile(row.q, row.df), row.published, 5e-5) << row.q << " " << row.df;
}

TEST(LaneTests, OneSampleTByHand)
{
    // Mean 0.03, deviations 0, -0.01, 0.01, 0, 0, -0.01, 0.01: sd = sqrt(0.0004 / 6).
    const TTest t = oneSampleT({ 0.03, 0.02, 0.04, 0.03, 0.03, 0.02, 0.04 });
    EXPECT_EQ(t.n, 7);
    EXPECT_NEAR(t.mean, 0.03, 1e-12);
    EXPECT_NEAR(t.sd, 0.0081650, 1e-7);
    EXPECT_NEAR(t.t, 9.7211, 1e-3);
    EXPECT_NEAR(t.low, 0.03 - 2.4469 * 0.0030861, 1e-5);
    EXPECT_NEAR(t.high, 0.03 + 2.4469 * 0.0030861, 1e-5);
    EXPECT_NEAR(t.p, 6.8e-5, 0.5e-5);
}

TEST(LaneTests, OneSampleTOfTooFewOrEqualValues)
{
    EXPECT_EQ(oneSampleT({}).p, 1.0);
    EXPECT_EQ(oneSampleT({ 0.05 }).p, 1.0);
    EXPECT_EQ(oneSampleT({ 0.0, 0.0, 0.0 }).p, 1.0);
    EXPECT_EQ(oneSampleT({ 0.02, 0.02, 0.02 }).p, 0.0);
}

struct RankCase {
    std::vector<double> values;
    double p;
};

TEST(LaneTests, SignedRankExactByHand)
{
    const RankCase table[] = {
        // All five positive: 2 / 2^5.
        { { 0.01, 0.02, 0.03, 0.04, 0.05 }, 2.0 / 32 },
        // W+ = 14 of 15: subsets of 1..5 summing to 14 or more are 2 of 32.
        { { -0.01, 0.02, 0.03, 0.04, 0.05 }, 4.0 / 32 },
        // W+ = 13: three subsets reach 13.
        { { 0.01, -0.02, 0.03, 0.04, 0.05 }, 6.0 / 32 },
        // Zeros are dropped: the same as all five positive.
        { { 0.0, 0.01, 0.02, 0.03, 0.04, 0.05, 0.0 }, 2.0 / 32 },
        // Ties share rank 1.5: doubled ranks 3, 3, 6 and W+ doubled 9; three of the
        // eight sign patterns reach 9.
        { { 0.01, -0.01, 0.02 }, 6.0 / 8 },
        { {}, 1.0 },
    };
    for (const RankCase &row : table)
        EXPECT_NEAR(signedRankP(row.values), row.p, 1e-12);
}

TEST(LaneTests, SignedRankNormalApproximationAboveSixty)
{
    // 61 values 1..61, all positive: z = (W - n(n+1)/4 - 0.5) / sd, far in the tail.
    std::vector<double> v;
    for (int i = 1; i <= 61; ++i)
        v.push_back(i * 0.001);
    EXPECT_LT(signedRankP(v), 1e-10);
    // Alternating signs around zero: no evidence either way.
    std::vector<double> w;
    for (int i = 1; i <= 80; ++i)
        w.push_back((i % 2 ? 1 : -1) * i * 0.001);
    EXPECT_GT(signedRankP(w), 0.5);
}

TEST(LaneTests, HolmStepDown)
{
    const std::array<double, 3> adjusted = holm({ 0.01, 0.04, 0.03 });
    EXPECT_NEAR(adjusted[0], 0.03, 1e-12);
    EXPECT_NEAR(adjusted[1], 0.06, 1e-12); // never below the step before
    EXPECT_NEAR(adjusted[2], 0.06, 1e-12);
    EXPECT_EQ(holm({ 0.5, 0.9, 0.6 })[1], 1.0);
}

TEST(LaneTests, BinomialTailOfNoFinishes)
{
    EXPECT_NEAR(binomialUpperTailThird(3, 3), 1.0 / 27, 1e-12);
    EXPECT_NEAR(binomialUpperTailThird(1, 2), 1 - 4.0 / 9, 1e-12);
    EXPECT_EQ(binomialUpperTailThird(0, 5), 1.0);
}

} // namespace
