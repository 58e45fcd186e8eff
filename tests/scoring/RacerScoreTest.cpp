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

namespace {

HeatResultRecord heatOf(const QString &a, const QString &b, const QString &c, int h)
{
    auto time = [h](int lane) { return format0_00(2.90 + 0.01 * ((h * 7 + lane * 3) % 11)); };
    return { { a, b, c }, { time(0), time(1), time(2) } };
}

void expectSameScores(const RosterScores &kept, const RosterScores &afresh, ScoreLayout layout, int heat)
{
    SCOPED_TRACE(heat);
    EXPECT_EQ(kept.raceTimeLines, afresh.raceTimeLines);
    EXPECT_EQ(kept.displayText, afresh.displayText);
    ASSERT_EQ(kept.records.size(), afresh.records.size());
    ASSERT_EQ(kept.figures.size(), afresh.records.size());
    QByteArray file;
    for (size_t i = 0; i < afresh.records.size(); ++i) {
        EXPECT_EQ(kept.records[i].name, afresh.records[i].name);
        EXPECT_EQ(kept.records[i].score, afresh.records[i].score);
        EXPECT_EQ(kept.records[i].slowest, afresh.records[i].slowest);
        EXPECT_EQ(kept.records[i].fastest, afresh.records[i].fastest);
        EXPECT_EQ(kept.figures[i].score, afresh.figures[i].score);
        file += composeScoreRecord(afresh.records[i], layout);
    }
    EXPECT_EQ(kept.scoreFile, file);
}

} // namespace

// Heat after heat, a cache that reworks only the racers a heat changed gives
// what scoring every racer afresh gives: racers scored, then unscored at a
// seventh time, a name twice in a roster, a lane naming nobody in it, two
// rosters through one cache, and the times read anew (a hand edit) midway.
TEST(ScoreCache, KeptScoresAreTheScoresWorkedOutAfresh)
{
    const QStringList first { QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
        QStringLiteral("A"), QStringLiteral("D") };
    const QStringList second { QStringLiteral("E"), QStringLiteral("F"), QStringLiteral("G") };
    const QStringList everyone { QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
        QStringLiteral("D"), QStringLiteral("E"), QStringLiteral("F"), QStringLiteral("G"),
        QStringLiteral("NOBODY") };
    for (const ScoreLayout layout : { ScoreLayout::WithoutMark, ScoreLayout::WithMark }) {
        ScoreCache cache(layout);
        std::vector<HeatResultRecord> heats;
        HeatTimes times;
        for (int h = 0; h < 40; ++h) {
            const qsizetype n = everyone.size();
            // Now and then a racer twice in one heat (he keeps the first lane's time).
            const QString &a = everyone[h % n];
            const QString &b = everyone[(h * 3 + 1) % n];
            const QString &c = h % 5 == 0 ? a : everyone[(h * 5 + 2) % n];
            heats.push_back(heatOf(a, b, c, h));
            if (h == 20) {
                HeatTimes reread(heats);
                reread.keepVersionsOf(times);
                times = std::move(reread);
            } else {
                times.add(heats.back());
            }
            RosterScores kept;
            RosterScores afresh;
            for (const QStringList *roster : { &first, &second }) {
                kept.displayText.clear();
                afresh.displayText.clear();
                scoreRoster(*roster, times, kept, &cache);
                scoreRoster(*roster, times, afresh);
            }
            expectSameScores(kept, afresh, layout, h);
        }
    }
}
