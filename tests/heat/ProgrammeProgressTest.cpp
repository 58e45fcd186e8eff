// Which heats a results file holds, against the day's record of them by heat
// number: counted per lane set, so heats drawn with the same lanes (a late
// racer's make-up heats) count as often as they are recorded.

#include "event/record/ProgrammeProgress.h"
#include "event/record/DayStand.h"
#include "event/record/HeatResultsFile.h"
#include "files/DataFiles.h"

#include "support/TestRoot.h"

#include <gtest/gtest.h>

using namespace hb;

namespace {

const HeatLanes A { "A - 1", "B - 2", "C - 3" };
const HeatLanes Late { "LEE - 9", "none", "none" };
const HeatLanes D { "D - 4", "E - 5", "none" };

// Builds one line of a results file, where an empty lane is an empty string and not the heat
// list's "none". Late with 2.51 becomes "LEE - 9","","","2.51","2.60","2.70". The times of lanes 2
// and 3 are fixed, since these tests tell records apart by their lanes.
QByteArray record(const HeatLanes &l, const char *time)
{
    QByteArray r;
    for (const QString &lane : l)
        r += '"' + (lane == QLatin1String("none") ? QByteArray() : lane.toLatin1()) + "\",";
    return r + '"' + time + "\",\"2.60\",\"2.70\"\r\n";
}

// The arguments are heat numbers in the order they were recorded: orderOf({ 1, 4, 3, 2 }) says the
// second record is heat 4.
RecordOrder orderOf(std::initializer_list<int> heats)
{
    RecordOrder o;
    for (int k : heats)
        o.add(k);
    return o;
}

TEST(RecordDifferences, CountsRecordsPerLaneSetAndNamesEachThatDiffers)
{
    test::TestRoot root;
    const QString results = root.root().data(QStringLiteral("Groups1-4/Grp14Results.dat"));
    // Heats 2 and 4 share their lanes, as a late racer's make-up heats do.
    const std::vector<HeatLanes> heats { A, Late, D, Late };
    root.write(QStringLiteral("Groups1-4/Grp14Results.dat"),
        record(A, "2.50") + record(Late, "2.51") + record(D, "2.52") + record(Late, "2.53"));

    struct Case {
        const char *what;
        RecordOrder order;
        // The expected sentences, one for each lane set or heat that differs; an empty list means
        // the file and the order agree.
        QStringList said;
    };
    const Case cases[] = {
        { "all four, in record order", orderOf({ 1, 2, 3, 4 }), {} },
        { "the same-lane heats the other way round", orderOf({ 1, 4, 3, 2 }), {} },
        { "one of the same-lane heats missing (a set would not see it)", orderOf({ 1, 2, 3 }),
            { "Groups1-4/Grp14Results.dat holds 2 records of LEE - 9 / none / none; the day's state file "
              "says 1 "
              "(heat 2)" } },
        { "nothing recorded", {},
            { "Groups1-4/Grp14Results.dat holds 1 record of A - 1 / B - 2 / C - 3; the day's state file says "
              "0",
                "Groups1-4/Grp14Results.dat holds 2 records of LEE - 9 / none / none; the day's state file "
                "says 0",
                "Groups1-4/Grp14Results.dat holds 1 record of D - 4 / E - 5 / none; the day's state file "
                "says 0" } },
        { "a heat the list does not have", orderOf({ 1, 2, 3, 4, 7 }),
            { "the day's state file says heat 7 is recorded in Groups1-4/Grp14Results.dat, and the list has "
              "no "
              "heat 7" } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Records are compared by how often a lane set occurs, not by position. The order 1, 4, 3,
        // 2 has LEE's lanes twice, as the file does, and passes; 1, 2, 3 has them once against two
        // and is reported. A lane set shared by two heats gets one sentence, not two.
        const Result<QStringList> differs = recordDifferences(c.order, heats, results);
        ASSERT_TRUE(differs.ok());
        EXPECT_EQ(*differs, c.said) << differs->join(u'\n').toStdString();
    }
}

TEST(OrderFromFile, TakesRecordsInFileOrderAndSaysWhichSameLaneHeatsWereAssumed)
{
    test::TestRoot root;
    const QString results = root.root().data(QStringLiteral("Groups1-4/Grp14Results.dat"));
    const std::vector<HeatLanes> heats { A, Late, D, Late };
    root.write(QStringLiteral("Groups1-4/Grp14Results.dat"),
        record(D, "2.52") + record(Late, "2.51") + record(A, "2.50") + record(Late, "2.53")
            + record({ "X - 8", "none", "none" }, "2.54"));
    const Result<OrderFromFile> taken = orderFromFile(heats, results);
    ASSERT_TRUE(taken.ok());
    // A record takes the lowest heat with its lanes that is still free: D is heat 3, the first LEE
    // record heat 2, A heat 1, the second LEE record heat 4. X matches no heat, so it is counted
    // as unmatched and left out of the order.
    EXPECT_EQ(taken->order.heats, (std::vector<int> { 3, 2, 1, 4 }));
    EXPECT_EQ(taken->unmatched, 1);
    // Heats 1 and 3 are not mentioned, because their lanes alone identify them; 2 and 4 could
    // equally be the other way round.
    EXPECT_EQ(assumedOrderWords(*taken),
        QStringLiteral(
            "The day's state file did not say which heats are recorded in which order, so the "
            "results file's order was taken: heats 2 and 4 (LEE - 9 / none / none) were taken to be "
            "recorded in number order."));
}

TEST(RecordHeatNumbers, TheDaysOrderWhereItAgreesWithTheFileElseTheLanes)
{
    const std::vector<HeatLanes> heats { A, Late, D, Late };
    // Turns heats into records as read from a file. "none" becomes an empty string in lanes 1 and
    // 2, while lane 3 is passed on as it stands, so Late's record has both forms of an empty lane
    // and must still match its heat.
    auto records = [](std::initializer_list<HeatLanes> lanes) {
        std::vector<HeatResultRecord> out;
        for (const HeatLanes &l : lanes)
            out.push_back({ { l[0] == "none" ? "" : l[0], l[1] == "none" ? "" : l[1], l[2] }, {}, 0 });
        return out;
    };
    const HeatLanes X { "X - 8", "none", "none" };
    struct Case {
        const char *what;
        QByteArray state; // "" writes none; else the state file's text, or a stand saying `order`
        RecordOrder order;
        std::vector<HeatResultRecord> records;
        std::vector<int> numbers;
    };
    const Case cases[] = {
        { "the order, a same-lane heat raced later", "stand", orderOf({ 1, 4, 3, 2 }),
            records({ A, Late, D, Late }), { 1, 4, 3, 2 } },
        { "no state file: the lanes, same-lane heats in turn", "", {}, records({ A, Late, D, Late }),
            { 1, 2, 3, 4 } },
        { "a damaged state file", "[raceday]\r\nversion=9\r\n", {}, records({ A, Late, D, Late }),
            { 1, 2, 3, 4 } },
        { "an order one record short of the file", "stand", orderOf({ 1, 4, 3 }),
            records({ A, Late, D, Late }), { 1, 2, 3, 4 } },
        { "an order whose heat has other lanes than its record", "stand", orderOf({ 3, 4, 1, 2 }),
            records({ A, Late, D, Late }), { 1, 2, 3, 4 } },
        { "a record of no heat is numbered after the heats", "", {}, records({ A, X, Late }),
            { 1, 4 + 2, 2 } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A new root for each case, so that a state file written for one cannot decide the next.
        test::TestRoot root;
        if (c.state == "stand") {
            DayStand stand;
            stand.underWay = true;
            stand.heatCount = 4;
            stand.record.of(ResultsList::Groups14) = c.order;
            ASSERT_TRUE(writeDayStand(root.root(), stand).ok());
        } else if (!c.state.isEmpty()) {
            root.write(QString(files::raceDayState), c.state);
        }
        // The day's order is used whole or not at all. For 1, 4, 3, 2 each record has the lanes of
        // its heat, so it stands. 1, 4, 3 is too short for four records, and 3, 4, 1, 2 puts A's
        // record on D's heat, so both give way to matching by lanes. X, the second record, fits no
        // heat and gets 4 heats + position 2 = 6, which cannot clash with a real heat number.
        EXPECT_EQ(recordHeatNumbers(root.root(), ResultsList::Groups14, heats, c.records), c.numbers);
    }
    // A tie-breaker's or the final's records, with no heats: in file order.
    test::TestRoot root;
    // The same sum with no heats: 0 + 1 and 0 + 2.
    EXPECT_EQ(recordHeatNumbers(root.root(), ResultsList::TieBreaker, {}, records({ A, D })),
        (std::vector<int> { 1, 2 }));
}

TEST(ProgrammeProgress, ACompleteProgrammeHasEveryHeatRecordedOrEmpty)
{
    const std::vector<HeatLanes> heats { A, { "none", "none", "none" }, D, Late };
    // Heat 2 has three empty lanes. It counts among the 4 heats but is neither raced nor left, so
    // heat 4 alone is still to come.
    ProgrammeProgress p = progressOf(orderOf({ 1, 3 }), heats);
    EXPECT_EQ(p.heats, 4);
    EXPECT_EQ(p.raced, 2);
    EXPECT_EQ(p.left, (std::vector<int> { 4 }));
    EXPECT_FALSE(p.complete());
    p = progressOf(orderOf({ 1, 4, 3 }), heats);
    EXPECT_TRUE(p.complete()); // heat 2's racers were all withdrawn
    // A programme without heats has nothing left to race, yet must not pass as complete.
    EXPECT_FALSE(progressOf({}, {}).complete());
    // The verb belongs to the returned words, so that one heat gives "is" and several give "are".
    EXPECT_EQ(heatsWords({ 3, 9 }), QStringLiteral("Heats 3 and 9 are"));
    EXPECT_EQ(heatsWords({ 3, 5, 9 }), QStringLiteral("Heats 3, 5 and 9 are"));
    EXPECT_EQ(heatsWords({ 3 }), QStringLiteral("Heat 3 is"));
}

} // namespace
