#include "TieFixtures.h"

#include "event/ties/TieBreakerHeats.h"
#include "event/ties/TieDetection.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace hb;
using namespace hb::test;

namespace {

using Heats = std::vector<std::array<QString, 3>>;

struct PatternCase {
    int first, second, third;
    TiePattern pattern;
    const char *label;
    const char *fileName; // for group 1
    Heats heats;
};

} // namespace

TEST(PlanTieBreaker, EveryPatternOfTheTable)
{
    const QStringList places = { "P1", "P2", "P3", "P4", "P5" };
    const QString n = QStringLiteral("none");
    const std::vector<PatternCase> cases = {
        { 1, 0, 0, TiePattern::Places12, " 1-2 Tie", "Grp1TieRaces.dat",
            { { "P1", "P2", n }, { n, "P1", "P2" }, { "P2", n, "P1" } } },
        { 2, 0, 0, TiePattern::Places123, " 1-2-3 Tie", "Grp1TieRaces.dat",
            { { "P1", "P2", "P3" }, { "P2", "P3", "P1" }, { "P3", "P1", "P2" } } },
        { 3, 0, 0, TiePattern::Places1234, " 1-2-3-4 Tie", "Grp1TieRaces.dat",
            { { "P1", "P2", "P3" }, { "P4", "P1", "P2" }, { "P3", "P4", "P1" }, { "P2", "P3", "P4" } } },
        { 4, 0, 0, TiePattern::Places1234, " 1-2-3-4 Tie", "Grp1TieRaces.dat",
            { { "P1", "P2", "P3" }, { "P4", "P1", "P2" }, { "P3", "P4", "P1" }, { "P2", "P3", "P4" } } },
        { 0, 1, 0, TiePattern::Places23, " 2-3 Tie", "Grp12ndTieRaces.dat",
            { { "P2", "P3", n }, { n, "P2", "P3" }, { "P3", n, "P2" } } },
        { 0, 2, 0, TiePattern::Places234, " 2-3-4 Tie", "Grp12ndTieRaces.dat",
            { { "P2", "P3", "P4" }, { "P3", "P4", "P2" }, { "P4", "P2", "P3" } } },
        { 0, 3, 0, TiePattern::Places2345, " 2-3-4-5 Tie", "Grp12ndTieRaces.dat",
            { { "P2", "P3", "P4" }, { "P5", "P2", "P3" }, { "P4", "P5", "P2" }, { "P3", "P4", "P5" } } },
        { 0, 0, 1, TiePattern::Places34, " 3-4 Tie", "Grp13rdTieRaces.dat",
            { { "P3", "P4", n }, { n, "P3", "P4" }, { "P4", n, "P3" } } },
        { 0, 0, 2, TiePattern::Places345, " 3-4-5 Tie", "Grp13rdTieRaces.dat",
            { { "P3", "P4", "P5" }, { "P4", "P5", "P3" }, { "P5", "P3", "P4" } } },
        // The first row that holds wins.
        { 1, 2, 1, TiePattern::Places12, " 1-2 Tie", "Grp1TieRaces.dat",
            { { "P1", "P2", n }, { n, "P1", "P2" }, { "P2", n, "P1" } } },
    };
    for (const PatternCase &c : cases) {
        SCOPED_TRACE(c.label);
        const auto plan = planTieBreaker(c.first, c.second, c.third, places);
        ASSERT_TRUE(plan.has_value());
        EXPECT_EQ(plan->pattern, c.pattern);
        EXPECT_EQ(labelOf(plan->pattern), QString::fromLatin1(c.label));
        EXPECT_EQ(tieRacesFileName(1, tieAtOf(plan->pattern)), QString::fromLatin1(c.fileName));
        EXPECT_EQ(plan->heats, c.heats);
        // Every tied racer once in each lane.
        for (int place : placesOf(plan->pattern)) {
            for (int lane = 0; lane < 3; ++lane) {
                int times = 0;
                for (const auto &h : plan->heats)
                    times += h[static_cast<size_t>(lane)] == places[place - 1] ? 1 : 0;
                EXPECT_EQ(times, 1) << place << " in lane " << lane + 1;
            }
        }
    }
    EXPECT_FALSE(planTieBreaker(0, 0, 0, places).has_value());
}

TEST(PlanTieBreaker, EveryPatternsFirstPlaceAndStateFileCode)
{
    const std::vector<std::tuple<TiePattern, int, const char *>> cases
        = { { TiePattern::Places12, 1, "1-2" }, { TiePattern::Places123, 1, "1-2-3" },
              { TiePattern::Places1234, 1, "1-2-3-4" }, { TiePattern::Places23, 2, "2-3" },
              { TiePattern::Places234, 2, "2-3-4" }, { TiePattern::Places2345, 2, "2-3-4-5" },
              { TiePattern::Places34, 3, "3-4" }, { TiePattern::Places345, 3, "3-4-5" } };
    for (const auto &[pattern, first, code] : cases) {
        EXPECT_EQ(firstPlaceOf(pattern), first) << code;
        EXPECT_EQ(codeOf(pattern), QString::fromLatin1(code));
        EXPECT_EQ(patternFromCode(QString::fromLatin1(code)), pattern) << code;
    }
    for (const char *bad : { "", "12", "1-3", "2-3-4-5-6", "x" })
        EXPECT_FALSE(patternFromCode(QString::fromLatin1(bad)).has_value()) << bad;
}

TEST(BuildTieBreakerHeats, GroupTwoTwoThreeTie)
{
    TieContext t;
    DayState &s = t.state();
    TieFinding found;
    found.tiesWithSecond = 1;
    found.listed = { 3, 2 };
    const QStringList places = { "Cy - 7", "Ann - 3", "Bob - 5", "Di - 8", "Ed - 9" };
    s.HeatCount = 40;
    s.CurrentHeat = 40;
    s.setHeat(4, QStringLiteral("old 1"), QStringLiteral("old 2"), QStringLiteral("old 3"));
    t.root.write(QStringLiteral("Groups1-4/Grp2TieRaces.dat"), "\"stale\",\"x\",\"y\"\r\n");
    const QByteArray logBefore = t.log();

    const TieBreakerSetUp setUp = buildTieBreakerHeats(t.context, 2, found, places);
    const ConsoleUpdate &u = setUp.update;
    ASSERT_TRUE(setUp.tie.has_value());
    EXPECT_EQ(*setUp.tie,
        (Tie {
            TiePattern::Places23, { { 3, QStringLiteral("Bob - 5") }, { 2, QStringLiteral("Ann - 3") } } }));
    // The race state is the pass's to change: the heats are loaded from what comes back.
    EXPECT_EQ(s.HeatCount, 40);
    loadTieBreakerHeats(s, setUp.heats);

    EXPECT_TRUE(u.problems.isEmpty()) << u.problems.join(u'\n').toStdString();
    EXPECT_EQ(t.root.read(QStringLiteral("Groups1-4/Grp22ndTieRaces.dat")),
        QByteArray("\"Ann - 3\",\"Bob - 5\",\"none\"\r\n"
                   "\"none\",\"Ann - 3\",\"Bob - 5\"\r\n"
                   "\"Bob - 5\",\"none\",\"Ann - 3\"\r\n"));
    EXPECT_EQ(t.root.read(QStringLiteral("Groups1-4/Grp2TieRaces.dat")), QByteArray());
    EXPECT_EQ(t.root.read(QStringLiteral("Groups1-4/Grp23rdTieRaces.dat")), QByteArray());
    EXPECT_EQ(s.HeatCount, 3);
    EXPECT_EQ(s.CurrentHeat, 1);
    EXPECT_EQ(s.heatLane(1, 1), QStringLiteral("Ann - 3"));
    EXPECT_EQ(s.heatLane(3, 1), QStringLiteral("none"));
    EXPECT_EQ(s.heatLane(1, 2), QStringLiteral("none"));
    EXPECT_EQ(s.heatLane(1, 3), QStringLiteral("Bob - 5"));
    // Entries beyond the tie-breaker's heats are left as they were.
    EXPECT_EQ(s.heatLane(1, 4), QStringLiteral("old 1"));

    EXPECT_EQ(u.outcome, tieBreakerSetUp(2, QStringLiteral("Grp2 2-3 Tie")));

    const QByteArray line = "\r\n---  Group #2 Tie Breaker  ---    " + dateTimeText(t.clock.now()).toLatin1()
        + " : Grp2 2-3 Tie\r\n";
    EXPECT_EQ(t.log(), logBefore + line);
}

TEST(BuildTieBreakerHeats, TwoThreeFourTieFileIsTheHeatsRaced)
{
    TieContext t;
    DayState &s = t.state();
    TieFinding found;
    found.tiesWithSecond = 2;
    found.listed = { 3, 4, 2 };

    const TieBreakerSetUp setUp
        = buildTieBreakerHeats(t.context, 1, found, { "Al", "Ann", "Bob", "Cy", "Dee" });
    const ConsoleUpdate &u = setUp.update;
    loadTieBreakerHeats(s, setUp.heats);

    EXPECT_EQ(t.root.read(QStringLiteral("Groups1-4/Grp12ndTieRaces.dat")),
        QByteArray("\"Ann\",\"Bob\",\"Cy\"\r\n\"Bob\",\"Cy\",\"Ann\"\r\n\"Cy\",\"Ann\",\"Bob\"\r\n"));
    for (int k = 1; k <= 3; ++k) {
        const QList<QByteArray> rec = t.root.read(QStringLiteral("Groups1-4/Grp12ndTieRaces.dat"))
                                          .split('\n')[k - 1]
                                          .trimmed()
                                          .split(',');
        EXPECT_EQ(rec[0], '"' + s.heatLane(1, k).toLatin1() + '"');
        EXPECT_EQ(rec[2], '"' + s.heatLane(3, k).toLatin1() + '"');
    }
    EXPECT_EQ(u.outcome, tieBreakerSetUp(1, QStringLiteral("Grp1 2-3-4 Tie")));
}

TEST(BuildTieBreakerHeats, AFourWayTieRunsFourHeatsAndAFailedHeatFileIsOnlyReported)
{
    TieContext t;
    DayState &s = t.state();
    TieFinding found;
    found.tiesWithFirst = 4;
    found.listed = { 2, 3, 4, 1 };
    // A folder where the heat file belongs: it cannot be written.
    QDir().mkpath(t.root.root().data(QStringLiteral("Groups1-4/Grp3TieRaces.dat")));

    const TieBreakerSetUp setUp = buildTieBreakerHeats(t.context, 3, found, { "R1", "R2", "R3", "R4", "R5" });
    const ConsoleUpdate &u = setUp.update;
    loadTieBreakerHeats(s, setUp.heats);

    EXPECT_EQ(s.HeatCount, 4);
    ASSERT_TRUE(setUp.tie.has_value());
    EXPECT_EQ(setUp.tie->pattern, TiePattern::Places1234);
    EXPECT_EQ(setUp.tie->racers.size(), 4u);
    EXPECT_EQ(u.outcome, tieBreakerSetUp(3, QStringLiteral("Grp3 1-2-3-4 Tie")));
    ASSERT_EQ(u.problems.size(), 1);
    EXPECT_TRUE(u.problems[0].contains(QStringLiteral("Grp3TieRaces.dat")));
    EXPECT_EQ(s.heatLane(1, 2), QStringLiteral("R4"));
}
