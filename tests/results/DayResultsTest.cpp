// The day's results as the reports show them, read from the typed records of
// a raced day: heats with their lanes, places and winners, each racer's heats,
// score and place, the standings and the awards; the reports' tables from them.

#include "event/report/DayResults.h"
#include "event/core/ResultsJournal.h"
#include "event/report/Awards.h"
#include "event/report/DayReports.h"

#include "DayFixture.h"
#include "support/TestRoot.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace hb;
using namespace hb::test;

namespace {

TEST(DayResults, LanePlacesByTime)
{
    struct Case {
        std::array<QString, 3> entrants;
        std::array<QString, 3> times;
        std::array<int, 3> places;
    };
    const Case cases[] = {
        { { "A - 1", "B - 2", "C - 3" }, { "2.50", "2.40", "2.60" }, { 2, 1, 3 } },
        { { "A - 1", "B - 2", "C - 3" }, { "2.50", "2.50", "2.60" }, { 1, 1, 3 } }, // a dead heat shares
        { { "A - 1", "B - 2", "C - 3" }, { "2.50", "9.99", "2.60" }, { 1, 0, 2 } }, // no finish
        { { "A - 1", "", "C - 3" }, { "2.50", "0.00", "2.40" }, { 2, 0, 1 } }, // an empty lane
        { { "A - 1", "NoRacer", "C - 3" }, { "2.50", "2.00", "2.40" }, { 2, 0, 1 } },
    };
    for (const Case &c : cases)
        EXPECT_EQ(lanePlaces(c.entrants, c.times), c.places) << c.times[0].toStdString();
    EXPECT_EQ(placeWord(1), QStringLiteral("1st"));
    EXPECT_EQ(placeWord(12), QStringLiteral("12th"));
    EXPECT_EQ(placeWord(23), QStringLiteral("23rd"));
}

class RacedDay : public ::testing::Test {
protected:
    void SetUp() override
    {
        copyRacedDay(root);
        takeRacedDay(context, root);
    }
    TestRoot root;
    DayWork context;
};

TEST_F(RacedDay, HeatsComeFromTheResultsFilesWithTheirHeatNumbers)
{
    const DayResults day = readDayResults(context, true);
    EXPECT_TRUE(day.problems.isEmpty()) << day.problems.join(u'\n').toStdString();
    int groups = 0;
    int overall = 0;
    int open = 0;
    for (const ResultHeat &h : day.heats) {
        groups += h.programme == QLatin1String("Groups 1-4");
        overall += h.programme == QLatin1String("Overall");
        open += h.programme == QLatin1String("Open Class");
    }
    EXPECT_EQ(groups, 30);
    EXPECT_EQ(overall, 12);
    EXPECT_EQ(open, 14);
    // "AMY - 11","CARL - 31","OLA - 35","2.22","2.65","3.10": heat 1 of the schedule.
    const ResultHeat &first = day.heats.front();
    EXPECT_EQ(first.heat, 1);
    EXPECT_EQ(first.lanes[0].name, QStringLiteral("AMY"));
    EXPECT_EQ(first.lanes[0].car, QStringLiteral("11"));
    EXPECT_EQ(first.lanes[0].time, QStringLiteral("2.22"));
    EXPECT_EQ(first.lanes[0].place, 1);
    EXPECT_EQ(first.lanes[2].place, 3);
    EXPECT_EQ(first.winnerLane(), 1);
    // The lane sheets: every scheduled heat, those raced ticked.
    EXPECT_EQ(day.schedule.size(), size_t(30 + 14));
    EXPECT_TRUE(std::all_of(
        day.schedule.begin(), day.schedule.end(), [](const LaneSheetHeat &h) { return h.raced; }));
}

// A day whose late racer's make-up heats repeat their lanes (Groups 1-4 heats
// 15 and 17, 16 and 18; Open Class heats 2 and 4) and were raced out of order
// (15 after 16-18; 2 after 4). Every lane of heat k was timed 2.00 + k/100
// (Groups 1-4) or 3.00 + k/100 (Open Class), so its time names its heat.
TEST(MadeUpHeats, EachRecordKeepsTheHeatNumberTheDayRecordedItAs)
{
    TestRoot root;
    copyFixtureTree(root, QStringLiteral("day/makeup"));
    DayWork context;
    context.root = root.root();
    const DayResults day = readDayResults(context, false);
    std::vector<int> groups, open;
    for (const ResultHeat &h : day.heats) {
        const ResultLane &timed = h.lanes[0].entrant.isEmpty() ? h.lanes[1] : h.lanes[0];
        const int hundredths = int(std::lround(timed.time.toDouble() * 100));
        const bool isOpen = h.programme == QLatin1String("Open Class");
        EXPECT_EQ(h.heat, hundredths - (isOpen ? 300 : 200)) << timed.time.toStdString();
        (isOpen ? open : groups).push_back(h.heat);
    }
    EXPECT_EQ(groups, (std::vector<int> { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 16, 17, 18, 15 }));
    EXPECT_EQ(open, (std::vector<int> { 1, 3, 4, 2 }));
}

TEST_F(RacedDay, EachRacersDayHasHisHeatsScoreAndPlace)
{
    const DayResults day = readDayResults(context, true);
    const RacerDay *amy = day.racer(QStringLiteral("AMY - 11"));
    ASSERT_NE(amy, nullptr);
    EXPECT_EQ(amy->group, QStringLiteral("Cubs"));
    EXPECT_EQ(amy->score, QStringLiteral("2.503"));
    EXPECT_EQ(amy->place, 1);
    int regular = 0;
    for (const RacerHeat &h : amy->heats)
        regular += h.programme == QLatin1String("Groups 1-4");
    EXPECT_EQ(regular, 6);
    EXPECT_TRUE(amy->awards.contains(QStringLiteral("Overall 5th"))) << amy->awards.join(u',').toStdString();
    const RacerDay *tom = day.racer(QStringLiteral("TOM - 55"));
    ASSERT_NE(tom, nullptr);
    EXPECT_EQ(tom->group, QStringLiteral("Open Class"));
    EXPECT_TRUE(tom->awards.contains(QStringLiteral("Turtle")));
}

TEST_F(RacedDay, AHeatEnteredByHandOrRacedAgainIsMarked)
{
    JournalEntry timer;
    timer.stamp = QDateTime(QDate(2026, 12, 19), QTime(13, 50));
    timer.programme = QStringLiteral("Groups 1-4");
    timer.source = QStringLiteral("timer");
    timer.note = QStringLiteral("Some Timer K1");
    for (int heat : { 1, 3, 3 }) {
        timer.heat = heat;
        ASSERT_TRUE(appendJournalEntry(root.root(), timer).ok());
    }
    JournalEntry e;
    e.stamp = QDateTime(QDate(2026, 12, 19), QTime(14, 2));
    e.programme = QStringLiteral("Groups 1-4");
    e.heat = 2;
    e.source = QStringLiteral("hand");
    e.note = QStringLiteral("entered by hand");
    ASSERT_TRUE(appendJournalEntry(root.root(), e).ok());
    const DayResults day = readDayResults(context, true);
    EXPECT_FALSE(day.heats[0].byHand);
    EXPECT_EQ(day.heats[0].note, QString()); // a timer's name is no mark
    EXPECT_TRUE(day.heats[1].byHand);
    EXPECT_EQ(day.heats[2].note, QStringLiteral("raced again"));
    const Report report = resultsReport(day);
    const ReportRow &row = report.tables.front().rows[3];
    EXPECT_EQ(row.cells.front(), QStringLiteral("2"));
    EXPECT_EQ(row.cells.back(), QStringLiteral("entered by hand"));
    EXPECT_EQ(standingsReport(day.standings).tables.back().title, QStringLiteral("Heats entered by hand"));
}

// The awards are the places somebody took, the Turtle and the Rabbit included,
// as the standings in memory place them.
TEST_F(RacedDay, AwardsAreThePlacesTaken)
{
    const DayResults day = readDayResults(context, true);
    const std::vector<Award> awards = dayAwards(day.standings);
    QStringList captions;
    for (const Award &a : awards) {
        EXPECT_FALSE(a.name.isEmpty());
        EXPECT_NE(a.name, QStringLiteral("NoRacer"));
        captions << a.caption() + u'|' + a.name;
    }
    EXPECT_EQ(awards.size(), 29u) << captions.join(u'\n').toStdString();
    EXPECT_TRUE(captions.contains(QStringLiteral("1st Place - Cubs|AMY")));
    EXPECT_FALSE(captions.contains(QStringLiteral("4th Place - Cubs|NoRacer")));
    EXPECT_TRUE(captions.contains(QStringLiteral("Turtle - Groups 1-4|IDA")));
    EXPECT_TRUE(captions.contains(QStringLiteral("Rabbit - Groups 1-4|GUS")));
    EXPECT_TRUE(captions.contains(QStringLiteral("Turtle - Open Class|TOM")));
    EXPECT_TRUE(captions.contains(QStringLiteral("Rabbit - Open Class|UMA")));
    EXPECT_TRUE(captions.contains(QStringLiteral("1st Place - Groups 1-4 Overall|FAYE")));
}

// The reports place by the day's state, which a start takes from
// raceday.state: a merged tie-breaker counts before Race Control is opened.
TEST_F(RacedDay, MergedTieBreakersCountBeforeRaceControlIsOpened)
{
    ASSERT_TRUE(context.state.tieBreaker.TieResultsMerged);
    const Standings s = readDayResults(context, true).standings;
    // As the standings sheet the pass wrote: Scouts 1st FAYE 2.297.
    ASSERT_GE(s.groups.size(), 2u);
    EXPECT_EQ(s.groups[1].places[0].name, QStringLiteral("FAYE"));
    EXPECT_EQ(s.groups[1].places[0].score, QStringLiteral("2.297"));
}

// Only places taken are listed; a tie-breaker's places are marked.
TEST_F(RacedDay, StandingsTablesListOnlyPlacesTaken)
{
    const Standings s = readDayResults(context, true).standings;
    const std::vector<ReportTable> tables = standingsTables(s);
    QStringList titles;
    for (const ReportTable &t : tables)
        titles << t.title;
    EXPECT_EQ(titles,
        QStringList(
            { "Cubs", "Scouts", "Ventures", "Rovers", "Overall", "Open Class", "Turtle and Rabbit" }));
    const ReportTable &cubs = tables.front();
    ASSERT_EQ(cubs.rows.size(), 3u);
    EXPECT_EQ(cubs.rows[0].cells, QStringList({ "1st", "AMY", "11", "2.503", "217.9", "" }));
    for (const ReportTable &t : tables) {
        for (const ReportRow &r : t.rows) {
            EXPECT_FALSE(r.cells.join(u' ').contains(QStringLiteral("NoRacer")));
            EXPECT_FALSE(r.cells.join(u' ').contains(QStringLiteral("88.000")));
        }
    }
    Standings tied = s;
    tied.groups[2].places[0].byTieBreaker = true;
    const ReportTable ventures = standingsTables(tied)[2];
    EXPECT_EQ(ventures.rows[0].cells.back(), QStringLiteral("by tie-breaker"));
    EXPECT_TRUE(ventures.note.contains(QStringLiteral("decided by tie-breaker heats")));
    Standings provisional = s;
    provisional.groups[0].provisional = true;
    EXPECT_EQ(standingsTables(provisional)[0].title, QStringLiteral("Cubs (provisional)"));
}

} // namespace
