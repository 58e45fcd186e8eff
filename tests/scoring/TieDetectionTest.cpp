#include "TieFixtures.h"
#include "event/registry/EmptyGroups.h"

#include "event/ties/TieDetection.h"

#include <gtest/gtest.h>

using namespace hb;
using namespace hb::test;

namespace {

std::array<StandTieRecord, 5> topFive(const QStringList &times, const QStringList &names = {})
{
    std::array<StandTieRecord, 5> places;
    for (int p = 0; p < 5; ++p)
        places[static_cast<size_t>(p)]
            = StandTieRecord { names.value(p, QStringLiteral("R%1").arg(p + 1)), times[p] };
    return places;
}

struct FindCase {
    const char *what;
    QStringList times;
    int round;
    int first, second, third;
    std::vector<int> listed;
    QStringList names = {};
};

} // namespace

TEST(FindTies, EveryCaseOfTheTopFive)
{
    const QString nr = QStringLiteral("NoRacer");
    const std::vector<FindCase> cases = {
        { "1st with 2nd", { "3.012", "3.012", "3.100", "3.200", "3.300" }, 1, 1, 0, 0, { 2, 1 } },
        { "1st with 2nd and 3rd", { "3.012", "3.012", "3.012", "3.200", "3.300" }, 1, 2, 0, 0, { 2, 3, 1 } },
        { "2nd with 3rd to 5th", { "3.012", "3.050", "3.050", "3.050", "3.300" }, 1, 0, 2, 0, { 3, 4, 2 } },
        { "2nd with 3rd, 4th and 5th", { "3.012", "3.050", "3.050", "3.050", "3.050" }, 1, 0, 3, 0,
            { 3, 4, 5, 2 } },
        { "3rd with 4th and 5th", { "3.012", "3.050", "3.100", "3.100", "3.100" }, 1, 0, 0, 2, { 4, 5, 3 } },
        { "3rd with 4th", { "3.012", "3.050", "3.100", "3.100", "3.200" }, 1, 0, 0, 1, { 4, 3 } },
        { "1st tie first, 3rd left for later", { "3.012", "3.012", "3.100", "3.100", "3.200" }, 1, 1, 0, 0,
            { 2, 1 } },
        { "second check: 3rd only", { "3.012", "3.012", "3.100", "3.100", "3.200" }, 2, 0, 0, 1, { 4, 3 } },
        { "second check ignores 1st and 2nd", { "3.012", "3.050", "3.050", "3.200", "3.300" }, 2, 0, 0, 0,
            {} },
        { "all five equal", { "3.012", "3.012", "3.012", "3.012", "3.012" }, 1, 4, 0, 0, { 2, 3, 4, 1 } },
        { "5th with 1st counted, not listed", { "3.012", "3.012", "3.012", "3.012", "3.012" }, 1, 4, 0, 0,
            { 2, 3, 4, 1 } },
        { "no tie", { "3.012", "3.013", "3.100", "3.200", "3.300" }, 1, 0, 0, 0, {} },
        { "group of three", { "3.012", "3.050", "3.100", "9.990", "88.000" }, 1, 0, 0, 0, {},
            { "A", "B", "C", nr, nr } },
        { "a place nobody holds is never tied", { "3.012", "88.000", "88.000", "9.990", "88.000" }, 1, 0, 0,
            0, {}, { "A", "", "", nr, nr } },
        { "NoRacer places are never tied", { "3.012", "3.050", "3.100", "9.990", "9.990" }, 1, 0, 0, 0, {},
            { "A", "B", "C", nr, nr } },
    };
    for (const FindCase &c : cases) {
        SCOPED_TRACE(c.what);
        const TieFinding f = findTies(topFive(c.times, c.names), c.round);
        EXPECT_EQ(f.tiesWithFirst, c.first);
        EXPECT_EQ(f.tiesWithSecond, c.second);
        EXPECT_EQ(f.tiesWithThird, c.third);
        EXPECT_EQ(f.listed, c.listed);
    }
}

namespace {

// Two groups of five in Grp14StandTie.dat.
QByteArray twoGroups(const QStringList &group2Times)
{
    std::vector<QStringList> lines = {
        { "Al - 1", "3.000" },
        { "Bo - 2", "3.100" },
        { "Cy - 3", "3.200" },
        { "Di - 4", "3.300" },
        { "Ed - 5", "3.400" },
    };
    const QStringList names = { "Ann - 11", "Bob - 12", "Cat - 13", "Dan - 14", "Eve - 15" };
    for (int p = 0; p < 5; ++p)
        lines.push_back({ names[p], group2Times[p] });
    return quotedLines(lines);
}

} // namespace

TEST(DetectGroupTies, ReadsTheGroupsBlockWritesItsTieListAndLoadsTheTieBreaker)
{
    TieContext t;
    t.root.write(QStringLiteral("Groups1-4/Grp14StandTie.dat"),
        twoGroups({ "2.950", "3.050", "3.050", "3.100", "3.200" }));
    ASSERT_TRUE(writeEmptyGroups(t.context.root, EmptyGroups { false, true, true, false }));

    const TieCheck check = detectGroupTies(t.context, TieBreaker { 2, 0, {}, false });

    EXPECT_FALSE(check.halted);
    EXPECT_TRUE(check.update.problems.isEmpty()) << check.update.problems.join(u'\n').toStdString();
    ASSERT_TRUE(check.tieFound());
    EXPECT_EQ(check.tieBreaker.TieRound, 1);
    // The tied racers come back to the caller, in the tie list's order.
    EXPECT_EQ(*check.tieBreaker.tie,
        (Tie { TiePattern::Places23,
            { { 3, QStringLiteral("Cat - 13") }, { 2, QStringLiteral("Bob - 12") } } }));
    EXPECT_EQ(
        t.root.read(QStringLiteral("Groups1-4/Grp2Tie.dat")), QByteArray("\"Cat - 13\"\r\n\"Bob - 12\"\r\n"));
    EXPECT_EQ(check.heats.size(), 3u);
    EXPECT_EQ(check.tieBreaker.tie->heatCount(), 3);
    EXPECT_EQ(check.update.outcome, tieBreakerSetUp(2, QStringLiteral("Grp2 2-3 Tie")));
    // It says what it wrote: the tie list, the three heat files, the results log.
    QStringList written;
    for (const char *f :
        { "Groups1-4/Grp2Tie.dat", "Groups1-4/Grp2TieRaces.dat", "Groups1-4/Grp22ndTieRaces.dat",
            "Groups1-4/Grp23rdTieRaces.dat", "RaceResults/raceresults.dat" })
        written << t.root.root().data(QString::fromLatin1(f));
    EXPECT_EQ(check.update.written, written);
}

TEST(DetectGroupTies, ACleanGroupLeavesAnEmptyTieListAndNoTieBreaker)
{
    TieContext t;
    t.root.write(QStringLiteral("Groups1-4/Grp14StandTie.dat"),
        twoGroups({ "2.950", "3.050", "3.060", "3.100", "3.200" }));
    DayState &s = t.state();
    s.HeatCount = 40;

    const TieCheck check = detectGroupTies(t.context, TieBreaker { 1, 0, {}, false });

    EXPECT_FALSE(check.tieFound());
    EXPECT_EQ(check.tieBreaker.TieRound, 1);
    EXPECT_TRUE(check.heats.empty());
    EXPECT_FALSE(check.update.outcome.has_value());
    EXPECT_TRUE(t.root.exists(QStringLiteral("Groups1-4/Grp1Tie.dat")));
    EXPECT_EQ(t.root.read(QStringLiteral("Groups1-4/Grp1Tie.dat")), QByteArray());
    EXPECT_EQ(s.HeatCount, 40);
}

TEST(DetectGroupTies, TheSecondCheckLooksAtThirdPlaceOnly)
{
    TieContext t;
    t.root.write(QStringLiteral("Groups1-4/Grp14StandTie.dat"),
        twoGroups({ "2.950", "2.950", "3.100", "3.100", "3.200" }));
    const TieCheck first = detectGroupTies(t.context, TieBreaker { 2, 0, {}, false });
    ASSERT_TRUE(first.tieFound());
    EXPECT_EQ(first.tieBreaker.tie->pattern, TiePattern::Places12);
    EXPECT_EQ(
        t.root.read(QStringLiteral("Groups1-4/Grp2Tie.dat")), QByteArray("\"Bob - 12\"\r\n\"Ann - 11\"\r\n"));

    const TieCheck second = detectGroupTies(t.context, first.tieBreaker);
    EXPECT_EQ(second.tieBreaker.TieRound, 2);
    ASSERT_TRUE(second.tieFound());
    EXPECT_EQ(second.tieBreaker.tie->pattern, TiePattern::Places34);
    EXPECT_EQ(
        t.root.read(QStringLiteral("Groups1-4/Grp2Tie.dat")), QByteArray("\"Dan - 14\"\r\n\"Cat - 13\"\r\n"));
}

TEST(DetectGroupTies, AnAbsentGroupIsPassedOverWithoutAnyChange)
{
    TieContext t;
    t.root.write(QStringLiteral("Groups1-4/Grp14StandTie.dat"),
        twoGroups({ "2.950", "2.950", "3.100", "3.100", "3.200" }));
    ASSERT_TRUE(writeEmptyGroups(t.context.root, EmptyGroups { false, true, false, false }));

    const TieCheck check = detectGroupTies(t.context, TieBreaker { 3, 0, {}, false });

    EXPECT_FALSE(check.halted);
    EXPECT_FALSE(check.tieFound());
    EXPECT_EQ(check.tieBreaker, (TieBreaker { 3, 0, {}, false }));
    EXPECT_FALSE(t.root.exists(QStringLiteral("Groups1-4/Grp3Tie.dat")));
}

TEST(DetectGroupTies, AGroupMissingFromTheStandingsIsReportedNotGuessed)
{
    TieContext t;
    t.root.write(QStringLiteral("Groups1-4/Grp14StandTie.dat"),
        twoGroups({ "2.950", "2.950", "3.100", "3.100", "3.200" }));
    const TieCheck check = detectGroupTies(t.context, TieBreaker { 3, 0, {}, false });

    EXPECT_FALSE(check.tieFound());
    ASSERT_EQ(check.update.problems.size(), 1);
    EXPECT_TRUE(check.update.problems[0].contains(QStringLiteral("Group 3")));
    EXPECT_FALSE(t.root.exists(QStringLiteral("Groups1-4/Grp3Tie.dat")));
}

TEST(DetectGroupTies, AnUnreadableStandingsListHaltsThePass)
{
    TieContext t;
    t.root.write(QStringLiteral("Groups1-4/Grp14StandTie.dat"), "\"Al - 1\",\"3.000\"\r\n\"Bo - 2\r\n");
    const TieCheck check = detectGroupTies(t.context, TieBreaker { 1, 0, {}, false });

    EXPECT_TRUE(check.halted);
    EXPECT_FALSE(check.tieFound());
    ASSERT_FALSE(check.update.problems.isEmpty());
    EXPECT_TRUE(check.update.problems[0].contains(QStringLiteral("Grp14StandTie.dat")));
}
