// The awards of a raced day are read back from the standings the standings
// pass wrote; a place nobody takes is no award.

#include "event/final/StandingsSheets.h"

#include "DayFixture.h"
#include "support/TestRoot.h"

#include <gtest/gtest.h>

using namespace hb;
using namespace hb::test;

namespace {

QStringList taken(const std::vector<StandingsEntry> &entries)
{
    QStringList out;
    for (const StandingsEntry &e : entries)
        if (e.taken())
            out.append(QStringLiteral("%1|%2|%3|%4|%5").arg(e.section, e.award, e.name, e.car, e.seconds));
    return out;
}

TEST(Awards, ARacedDayNamesTheRightRacers)
{
    TestRoot root;
    copyRacedDay(root);
    QStringList notes;
    const QStringList awards = taken(readStandings(root.root(), &notes));
    EXPECT_TRUE(notes.isEmpty());
    const QStringList expected = {
        "Cubs|1st Place|AMY|11|2.503",
        "Cubs|2nd Place|ELI|12|2.580",
        "Cubs|3rd Place|IDA|13|2.650",
        "Scouts|1st Place|FAYE|22|2.297",
        "Scouts|2nd Place|MAX|24|2.497",
        "Scouts|3rd Place|BO|21|2.530",
        "Scouts|4th Place|JAY|23|2.600",
        "Ventures|1st Place|GUS|32|2.400",
        "Ventures|2nd Place|CARL|31|2.403",
        "Ventures|3rd Place|NED|34|2.630",
        "Ventures|4th Place|KIM|33|2.550",
        "Ventures|5th Place|OLA|35|2.620",
        "Rovers|1st Place|HAL|42|2.510",
        "Rovers|2nd Place|LOU|43|2.610",
        "Rovers|3rd Place|DOT|41|2.700",
        "Groups 1-4|Turtle|IDA|13|3.200",
        "Groups 1-4|Rabbit|GUS|32|2.150",
        "Groups 1-4 Overall|1st Place|FAYE|22|2.350",
        "Groups 1-4 Overall|2nd Place|GUS|32|2.380",
        "Groups 1-4 Overall|3rd Place|CARL|31|2.430",
        "Groups 1-4 Overall|4th Place|HAL|42|2.430",
        "Groups 1-4 Overall|5th Place|AMY|11|2.457",
        "Open Class|1st Place|UMA|56|2.475",
        "Open Class|2nd Place|RAY|53|2.475",
        "Open Class|3rd Place|SUE|54|2.535",
        "Open Class|4th Place|PAT|51|2.570",
        "Open Class|5th Place|TOM|55|2.583",
        "Open Class|Turtle|TOM|55|9.990",
        "Open Class|Rabbit|UMA|56|2.200",
    };
    EXPECT_EQ(awards, expected);
}

TEST(Awards, APlaceNobodyTakesIsNoAward)
{
    const QStringList sheet = {
        "{DATE}  {TIME}",
        "Cubs : Standings",
        "1st Place: QUINCY - ALEXANDER - 52  2.475 seconds    220.4 mph",
        "2nd Place: NoRacer  9.990 seconds    000.0 mph",
        "3rd Place:   88.000 seconds    000.0 mph",
        "4th Place: SOMEBODY - 3  88.000 seconds    000.0 mph",
        "Turtle:    garbage line",
    };
    const std::vector<StandingsEntry> entries = parseStandingsSheet(sheet, QStringLiteral("Groups 1-4"));
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(taken(entries), QStringList({ "Cubs|1st Place|QUINCY - ALEXANDER|52|2.475" }));
    EXPECT_EQ(entries[2].racer, QString());
}

} // namespace
