// Where the day stands, as the state file keeps it: its text form, how a
// stand the results files do not bear out is mended from them, and what Race
// Control asks.

#include "event/DayStand.h"
#include "event/DayResume.h"
#include "event/registry/ClearResults.h"
#include "ui/GoOnWords.h"

#include "support/TestRoot.h"

#include <QDateTime>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace hb;
using namespace hb::test;

namespace {

// Heats 1 to n recorded, and the heats named in skipped not.
std::vector<bool> upTo(int n, int count, std::initializer_list<int> skipped = {})
{
    std::vector<bool> heats = heatsUpTo(n, count);
    for (int k : skipped)
        heats[size_t(k - 1)] = false;
    return heats;
}

DayStand groups(int current, std::vector<bool> recorded)
{
    DayStand d;
    d.underWay = true;
    d.currentHeat = current;
    d.heatCount = 30;
    d.recorded = std::move(recorded);
    return d;
}
DayStand groups(int current, int recorded)
{
    return groups(current, upTo(recorded, 30));
}

DayStand groupsOver()
{
    DayStand d = groups(30, 30);
    d.mode.regularHeatsDone = d.mode.archivePending = true;
    d.standingsPassDue = true;
    return d;
}

DayStand openClass(int current, int recorded)
{
    DayStand d = groups(current, upTo(recorded, 14));
    d.mode.programme = Programme::OpenClass;
    d.heatCount = 14;
    return d;
}

DayStand tieBreaker(int current, int recorded)
{
    DayStand d = groups(current, upTo(recorded, 3));
    d.mode.regularHeatsDone = true;
    d.heatCount = d.extraHeatCount = 3;
    d.tieCheckGroup = 2;
    d.tieRound = 1;
    d.tieFound = 1;
    d.tiesWithFirst = 1;
    d.tiePattern = 12;
    d.heats = { { "MAX - 24", "FAYE - 22", "none" }, { "none", "MAX - 24", "FAYE - 22" },
        { "FAYE - 22", "none", "MAX - 24" } };
    return d;
}

DayStand overall(int current, int recorded)
{
    DayStand d = groups(current, upTo(recorded, 2));
    d.mode.regularHeatsDone = d.mode.overallFinal = true;
    d.heatCount = 2;
    d.heats = { { "AMY - 11", "IDA - 13", "MAX - 24" }, { "ELI - 12", "FAYE - 22", "BO - 21" } };
    return d;
}

struct Mend {
    const char *what;
    DayStand stand;
    std::vector<bool> inFiles;
    int current; // where the day goes on
    int recorded;
    bool passDue;
    bool finished;
    const char *question; // nullptr: nothing to go on with
    bool told; // the official is told of a mend
};

class Mending : public ::testing::TestWithParam<Mend> { };

TEST_P(Mending, TheResultsFilesAreTheTruth)
{
    const Mend &m = GetParam();
    const CorrectedStand c = correctStand(m.stand, m.inFiles);
    EXPECT_EQ(c.stand.currentHeat, m.current);
    EXPECT_EQ(c.stand.recordedCount(), m.recorded);
    EXPECT_EQ(c.stand.standingsPassDue, m.passDue);
    EXPECT_EQ(c.stand.finished(), m.finished);
    if (m.question) {
        EXPECT_EQ(GoOnWords::question(c.stand), QString::fromLatin1(m.question));
    }
    EXPECT_EQ(c.mend.has_value(), m.told);
    // A mended stand is borne out by the files.
    EXPECT_FALSE(correctStand(c.stand, m.inFiles).mend);
}

INSTANTIATE_TEST_SUITE_P(Stands, Mending,
    ::testing::Values(Mend { "as the files say", groups(17, 16), upTo(16, 30), 17, 16, false, false,
                          "Groups 1-4: heats 1-16 are recorded. Go on with heat 17?", false },
        Mend { "browsed back: the heat on the console stays", groups(3, 16), upTo(16, 30), 3, 16, false,
            false, "Groups 1-4: heats 1-16 are recorded. Go on with heat 3?", false },
        Mend { "a heat recorded after the state was written", groups(16, 15), upTo(16, 30), 17, 16, false,
            false, "Groups 1-4: heats 1-16 are recorded. Go on with heat 17?", true },
        Mend { "the results cleared by hand", groups(17, 16), upTo(0, 30), 1, 0, false, false,
            "Groups 1-4: no heat is recorded yet. Go on with heat 1?", true },
        Mend { "some heats taken out by hand", groups(17, 16), upTo(1, 30), 2, 1, false, false,
            "Groups 1-4: heat 1 is recorded. Go on with heat 2?", true },
        Mend { "the last heat recorded after the state was written", groups(30, 29), upTo(30, 30), 30, 30,
            true, false, "Groups 1-4: heats 1-30 are recorded. Go on with the standings pass?", true },
        Mend { "the pass due, the last heats taken out", groupsOver(), upTo(28, 30), 29, 28, false, false,
            "Groups 1-4: heats 1-28 are recorded. Go on with heat 29?", true },
        Mend { "a heat passed over and raced later", groups(17, upTo(16, 30, { 6 })), upTo(16, 30, { 6 }), 17,
            15, false, false, "Groups 1-4: 15 heats are recorded, heat 6 is not. Go on with heat 17?",
            false },
        Mend { "a heat passed over, and one recorded after the state was written",
            groups(16, upTo(15, 30, { 6 })), upTo(16, 30, { 6 }), 6, 15, false, false,
            "Groups 1-4: 15 heats are recorded, heat 6 is not. Go on with heat 6?", true },
        Mend { "the Open Class has no pass", openClass(14, 13), upTo(14, 14), 14, 14, false, true, nullptr,
            true },
        Mend { "a tie-breaker", tieBreaker(2, 1), upTo(1, 3), 2, 1, false, false,
            "Grp2 1-2 Tie: heat 1 is recorded. Go on with heat 2?", false },
        Mend { "a tie-breaker recorded whole", tieBreaker(3, 2), upTo(3, 3), 3, 3, true, false,
            "Grp2 1-2 Tie: heats 1-3 are recorded. Go on with the standings pass?", true },
        Mend { "the final", overall(2, 1), upTo(1, 2), 2, 1, false, false,
            "OVERALL RACING: heat 1 is recorded. Go on with heat 2?", false },
        Mend { "the final recorded whole", overall(2, 1), upTo(2, 2), 2, 2, false, true, nullptr, true }),
    [](const ::testing::TestParamInfo<Mend> &info) {
        std::string name;
        for (const char *c = info.param.what; *c; ++c)
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

TEST(DayStandFile, ComesBackAsItWasWrittenAndADamagedOneIsRefused)
{
    for (const DayStand &d : { DayStand {}, groups(17, 16), groupsOver(), tieBreaker(2, 1), overall(2, 1) }) {
        const Result<DayStand> back = parseDayStand(composeDayStand(d));
        ASSERT_TRUE(back) << back.error().text().toStdString();
        EXPECT_EQ(*back, d);
    }
    const QByteArray good = composeDayStand(tieBreaker(2, 1));
    for (const QByteArray &bad : { QByteArray(), QByteArray("garbage"),
             QByteArray(good).replace("programme=Groups1-4", "programme=Cubs"),
             QByteArray(good).replace("currentHeat=2", "currentHeat=-2"),
             QByteArray(good).replace("currentHeat=2", "currentHeat=9"),
             QByteArray(good).replace("underWay=1", "underWay=yes"),
             QByteArray(good).left(good.lastIndexOf("heat=")) }) {
        EXPECT_FALSE(parseDayStand(bad)) << bad.toStdString();
    }
}

TEST(DayStandFile, TheOfferReadsTheResultsFilesAndSaysWhatItMended)
{
    TestRoot root;
    root.write(QStringLiteral("Groups1-4/Grp_RaceEvent.dat"),
        fixture(QStringLiteral("day/end/Groups1-4/Grp_RaceEvent.dat")));
    // The first 17 heats of the day's results; the state file was written after heat 16.
    const QList<QByteArray> results
        = fixture(QStringLiteral("day/end/Groups1-4/Grp14Results.dat")).split('\n');
    QByteArray first;
    for (int i = 0; i < 17; ++i)
        first += results[i] + '\n';
    root.write(QStringLiteral("Groups1-4/Grp14Results.dat"), first);
    ASSERT_TRUE(writeDayStand(root.root(), groups(17, 16)));

    const ResumeOffer offer = resumeOffer(root.root());
    ASSERT_TRUE(offer.offered);
    EXPECT_EQ(GoOnWords::question(offer.stand),
        QStringLiteral("Groups 1-4: heats 1-17 are recorded. Go on with heat 18?"));
    ASSERT_TRUE(offer.mend);
    EXPECT_EQ(GoOnWords::mend(*offer.mend, offer.stand),
        QStringLiteral("The results files hold 17 heats of Groups 1-4 and the day's state file said 16 "
                       "heats; the results files are right, and Race Control goes on from them."));

    // Nothing under way after Clear Race Results, which archived the log
    // first; a damaged file is said and offers nothing.
    root.write(QStringLiteral("RaceResults/raceresults.dat"), "the day's log\r\n");
    const Result<QString> cleared = clearRaceResults(root.root(), QDateTime::currentDateTime());
    ASSERT_TRUE(cleared);
    EXPECT_TRUE(QFileInfo::exists(*cleared)) << cleared->toStdString();
    EXPECT_FALSE(resumeOffer(root.root()).offered);
    EXPECT_EQ(*readDayStand(root.root()), DayStand {});
    root.write(QStringLiteral("system/raceday.state"), "programme=Groups1-4\r\ncurrentHeat=x\r\n");
    const ResumeOffer damaged = resumeOffer(root.root());
    EXPECT_FALSE(damaged.offered);
    ASSERT_TRUE(damaged.problem);
    const QString said = GoOnWords::problem(*damaged.problem);
    EXPECT_TRUE(said.contains(QLatin1String("damaged"))) << said.toStdString();
}

} // namespace
