#include "TieFixtures.h"
#include "event/registry/EmptyGroups.h"

#include "event/day/StandingsPass.h"
#include "event/final/OverallCompletion.h"
#include "event/report/ProvisionalStandings.h"
#include "event/scoring/HeatCompletion.h"
#include "event/scoring/RecordLines.h"
#include "event/ties/TieBreakerCompletion.h"

#include <QDirIterator>

#include <gtest/gtest.h>

#include <map>

using namespace hb;
using namespace hb::test;

namespace {

using Tree = std::map<QString, QByteArray>;

// Every file under the data root with its bytes.
Tree snapshot(const TestRoot &root)
{
    Tree out;
    QDirIterator it(root.root().root(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        out[path] = f.readAll();
    }
    return out;
}

// The standings, computed with the data tree watched: not one byte may change.
Standings standingsUntouched(TieContext &t, bool groupsFinal)
{
    const Tree before = snapshot(t.root);
    Standings s = computeStandings(t.context, groupsFinal);
    EXPECT_EQ(snapshot(t.root), before) << "the standings changed the data files";
    EXPECT_TRUE(s.problems.isEmpty()) << s.problems.join(u'\n').toStdString();
    return s;
}

// Grp14StandTie.dat as the standings pass wrote it: entrant and score per place.
void expectSameAsSheet(const TieContext &t, const Standings &s)
{
    const auto sheet = readRecordLines(t.root.root().data(QStringLiteral("Groups1-4/Grp14StandTie.dat")), 2);
    ASSERT_TRUE(sheet);
    QList<QStringList> computed;
    for (const StandingsTable &g : s.groups) {
        for (const StandingsRow &r : g.places)
            computed.append({ r.entrant, r.score });
    }
    EXPECT_EQ(computed, *sheet);
}

struct Day {
    TieContext t;
    const QStringList group1 { "ANN - 1", "BOB - 2", "CY - 3" };
    const QStringList group2 { "DEE - 4", "ELI - 5", "FOX - 6" };

    Day()
    {
        DayState &s = t.state();
        EXPECT_TRUE(writeEmptyGroups(t.context.root, EmptyGroups { false, true, true, true }));
        t.root.write(QStringLiteral("system/patrol_info.dat"),
            "\"ANN\",\"1\",1\r\n\"BOB\",\"2\",1\r\n\"CY\",\"3\",1\r\n\"DEE\",\"4\",2\r\n\"ELI\",\"5\",2\r\n"
            "\"FOX\",\"6\",2\r\n");
        t.root.write(QStringLiteral("SetUp/Group11.dat"), nameLines(group1));
        t.root.write(QStringLiteral("SetUp/Group22.dat"), nameLines(group2));
        // Six different heats a racer, twice in each lane.
        int k = 0;
        QByteArray schedule;
        for (const QStringList &g : { group1, group2 }) {
            for (int shift : { 1, 2 }) {
                for (int r = 0; r < 3; ++r) {
                    const QStringList lanes { g[r], g[(r + shift) % 3], g[(r + 2 * shift) % 3] };
                    s.setHeat(++k, lanes[0], lanes[1], lanes[2]);
                    schedule += quotedLines({ lanes + QStringList { "1", "2", "3" } });
                }
            }
        }
        t.root.write(QStringLiteral("Groups1-4/Grp_RaceEvent.dat"), schedule);
        s.HeatCount = k;
        s.CurrentHeat = 1;
    }

    // Every heat of the loaded list through the step, the standings looked at after each.
    template <typename Step> void race(const std::map<QString, double> &times, Step step, bool groupsFinal)
    {
        DayState &s = t.state();
        const int heats = s.HeatCount;
        RecordOrder order;
        for (int k = 1; k <= heats; ++k) {
            auto time = [&](int lane) {
                const QString e = s.heatLane(lane, k);
                return e == QStringLiteral("none") ? 9.99 : times.at(e);
            };
            HeatOutcome heat = listedHeat(s, k, time(1), time(2), time(3));
            for (LaneOutcome &lane : heat.lanes) {
                if (lane.entrant == QStringLiteral("none"))
                    lane.entrant.clear();
            }
            step(t.context, heat, order);
            standingsUntouched(t, groupsFinal);
        }
        t.clock.advanceMs(120000);
    }
};

} // namespace

// Through a day: the standings in memory are the places the standings steps
// write, after the regular heats, after a tie-breaker and after the final.
TEST(ProvisionalStandings, PlaceAsTheStandingsStepsDoAndWriteNothing)
{
    Day day;
    TieContext &t = day.t;

    // Before any heat every place is empty.
    Standings s = standingsUntouched(t, false);
    ASSERT_EQ(s.groups.size(), 2u);
    EXPECT_EQ(s.groups[0].title, QStringLiteral("Tigers"));
    EXPECT_FALSE(s.groups[0].anyTaken());
    EXPECT_FALSE(s.openClass);
    EXPECT_FALSE(s.overall);

    // Ann and Bob tie at 3.000.
    day.race(
        { { "ANN - 1", 3.00 }, { "BOB - 2", 3.00 }, { "CY - 3", 3.10 }, { "DEE - 4", 3.05 },
            { "ELI - 5", 3.15 }, { "FOX - 6", 3.25 } },
        [](DayWork &c, const HeatOutcome &h, RecordOrder &o) { return completeRegularHeat(c, h, o); }, false);
    s = standingsUntouched(t, false);
    EXPECT_TRUE(s.groupsProvisional);
    EXPECT_TRUE(s.groups[1].provisional);
    EXPECT_FALSE(groupStandingsSheetIsCurrent(t.context.root));
    const StandingsRow &dee = s.groups[1].places[0];
    EXPECT_EQ(dee.name, QStringLiteral("DEE"));
    EXPECT_EQ(dee.carNumber, QStringLiteral("4"));
    EXPECT_EQ(dee.score, QStringLiteral("3.050"));
    EXPECT_EQ(dee.speed, QStringLiteral("178.8"));
    ASSERT_EQ(s.groupAwards.size(), 2u);
    EXPECT_EQ(s.groupAwards[0].entrant, QStringLiteral("FOX - 6")); // the Turtle
    EXPECT_EQ(s.groupAwards[1].entrant, QStringLiteral("ANN - 1")); // the Rabbit: the first of the 3.00s

    t.context.state = runStandingsPass(t.context).state;
    expectSameAsSheet(t, s);
    EXPECT_TRUE(groupStandingsSheetIsCurrent(t.context.root));
    EXPECT_FALSE(standingsUntouched(t, true).groupsProvisional);

    // The tie-breaker puts Ann first; its mark decides 1st and 2nd.
    day.race({ { "ANN - 1", 2.95 }, { "BOB - 2", 3.05 } }, completeTieBreakerHeat, true);
    t.context.state = runStandingsPass(t.context).state;
    s = standingsUntouched(t, true);
    expectSameAsSheet(t, s);
    EXPECT_TRUE(s.groups[0].places[0].byTieBreaker);
    EXPECT_TRUE(s.groups[0].places[1].byTieBreaker);
    EXPECT_FALSE(s.groups[0].places[2].byTieBreaker);
    EXPECT_EQ(s.tieBreakerNotes(),
        QStringList(
            { "Tigers: 1st place decided by a tie-breaker", "Tigers: 2nd place decided by a tie-breaker" }));

    // The overall final, provisional until its last heat.
    ASSERT_TRUE(standingsUntouched(t, true).overall);
    EXPECT_TRUE(standingsUntouched(t, true).overall->provisional);
    day.race({ { "ANN - 1", 3.02 }, { "BOB - 2", 3.01 }, { "CY - 3", 3.03 }, { "DEE - 4", 3.00 },
                 { "ELI - 5", 3.04 }, { "FOX - 6", 3.05 } },
        completeOverallHeat, true);
    s = standingsUntouched(t, true);
    ASSERT_TRUE(s.overall);
    EXPECT_FALSE(s.overall->provisional);
    QStringList order;
    for (const StandingsRow &r : s.overall->places)
        order << r.name + QStringLiteral(" ") + r.score;
    EXPECT_EQ(order, QStringList({ "DEE 3.000", "BOB 3.010", "ANN 3.020", "CY 3.030", "ELI 3.040" }));
    const QString sheet
        = QString::fromLatin1(t.root.read(QStringLiteral("OverAll/Grp_Overall_Standings.dat")));
    EXPECT_TRUE(sheet.contains(QStringLiteral("1st Place: DEE - 4  3.000"))) << sheet.toStdString();
}

// The Open Class: its own places, Turtle and Rabbit, final once its schedule is raced.
TEST(ProvisionalStandings, OpenClassFromItsOwnResults)
{
    TieContext t;
    ASSERT_TRUE(writeEmptyGroups(t.context.root, EmptyGroups { true, true, true, false }));
    const QStringList racers { "MOM - 7", "DAD - 8", "SIS - 9" };
    t.root.write(QStringLiteral("SetUp/Group11.dat"), QByteArray());
    t.root.write(QStringLiteral("SetUp/Group55.dat"), nameLines(racers));
    const std::map<QString, QString> times { { "MOM - 7", "3.10" }, { "DAD - 8", "3.20" },
        { "SIS - 9", "3.30" } };
    QByteArray schedule, results;
    for (int r = 0; r < 6; ++r) {
        const QStringList lanes { racers[r % 3], racers[(r + 1) % 3], racers[(r + 2) % 3] };
        schedule += quotedLines({ lanes + QStringList { "1", "2", "3" } });
        results += quotedLines(
            { lanes + QStringList { times.at(lanes[0]), times.at(lanes[1]), times.at(lanes[2]) } });
    }
    // A seventh heat is still to race.
    t.root.write(QStringLiteral("OpenClass/OC_RaceEvent.dat"),
        schedule + quotedLines({ { "MOM - 7", "DAD - 8", "none", "1", "2", "0" } }));
    t.root.write(QStringLiteral("OpenClass/OC_Results.dat"), results);
    Standings s = standingsUntouched(t, false);
    ASSERT_TRUE(s.openClass);
    EXPECT_TRUE(s.openClass->provisional);
    ASSERT_EQ(s.openClass->places.size(), 5u);
    EXPECT_EQ(s.openClass->places[0].entrant, QStringLiteral("MOM - 7"));
    EXPECT_EQ(s.openClass->places[0].name, QStringLiteral("MOM")); // no registry: split from the text
    EXPECT_EQ(s.openClass->places[0].carNumber, QStringLiteral("7"));
    EXPECT_EQ(s.openClass->places[3].entrant, QStringLiteral("NoRacer"));
    EXPECT_FALSE(s.openClass->places[3].taken());
    ASSERT_EQ(s.openClass->awards.size(), 2u);
    EXPECT_EQ(s.openClass->awards[0].score, QStringLiteral("3.300"));
    EXPECT_EQ(s.openClass->awards[1].score, QStringLiteral("3.100"));
}
