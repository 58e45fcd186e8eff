/*
 * Checks a partial re-run of a heat, in which some lanes race again and the others keep their
 * first result. The tests take the steps in turn: the words for the choice of lanes, the grounds
 * for refusing it, the merging of both runs, and the state file that holds the first run in
 * between. A LaneRerun carries the ticked lanes and the first run, and mergedHeat joins it to the
 * second run.
 */
#include "event/heat/LaneRerun.h"

#include "files/DataFiles.h"

#include "support/TestRoot.h"

#include <gtest/gtest.h>

using namespace hb;

namespace {

// The last two values of a LaneOutcome are the same in all lanes, so heats built here differ by
// entrant and time alone.
HeatOutcome heatOf(const std::array<QString, 3> &entrants, const std::array<QString, 3> &times)
{
    HeatOutcome h;
    for (size_t i = 0; i < 3; ++i)
        h.lanes[i] = LaneOutcome { entrants[i], times[i], QStringLiteral("150.0"), 0 };
    return h;
}

const std::array<QString, 3> Racers { QStringLiteral("AMY - 11"), QStringLiteral("CARL - 31"),
    QStringLiteral("OLA - 35") };

} // namespace

TEST(LaneRerun, WordsNameTheLanesRacedAgainAndKept)
{
    const struct {
        std::array<bool, 3> rerun;
        const char *words;
    } cases[] = {
        { { false, true, false }, "Lane 2 re-run; lanes 1 and 3 kept" },
        { { true, false, false }, "Lane 1 re-run; lanes 2 and 3 kept" },
        { { true, false, true }, "Lanes 1 and 3 re-run; lane 2 kept" },
        { { false, true, true }, "Lanes 2 and 3 re-run; lane 1 kept" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(rerunWords(c.rerun), QString::fromLatin1(c.words));
}

TEST(LaneRerun, OnlyRacersStillInTheHeatCanRaceAgain)
{
    // Lane 3 has no racer and CARL did not finish. Ticking lanes 1 and 2 therefore already means
    // every racer's lane, although lane 3 is unticked.
    const HeatOutcome first = heatOf({ Racers[0], Racers[1], QString() }, { "2.50", "9.99", "9.99" });
    const struct {
        std::array<QString, 3> now;
        std::array<bool, 3> rerun;
        const char *refusal; // the start of it; "" when the lanes can race again
    } cases[] = {
        { { Racers[0], Racers[1], QString() }, { false, true, false }, "" },
        { { Racers[0], Racers[1], QString() }, { false, false, false }, "Tick the lanes" },
        { { Racers[0], Racers[1], QString() }, { false, false, true }, "Lane 3 has no racer" },
        { { Racers[0], Racers[1], QString() }, { true, true, false }, "Every racer's lane is ticked" },
        // CARL withdrawn after the first run: his lane is empty now.
        { { Racers[0], QStringLiteral("none"), QString() }, { false, true, false },
            "CARL - 31 in lane 2 was withdrawn after this heat was raced" },
        { { Racers[0], QString(), QString() }, { false, true, false }, "CARL - 31 in lane 2 was withdrawn" },
        // AMY withdrawn: CARL's lane can still race again.
        { { QString(), Racers[1], QString() }, { false, true, false }, "" },
    };
    for (const auto &c : cases) {
        // The ticked lanes are compared with who is in the heat now. Both "none" and an empty
        // string mean an empty lane, and AMY's withdrawal from lane 1 does not stop lane 2 from
        // racing again.
        const QString why = rerunRefusal(first, c.now, c.rerun);
        // The empty refusal needs its own branch, because startsWith("") is true of any text.
        EXPECT_TRUE(c.refusal[0] == 0 ? why.isEmpty() : why.startsWith(QString::fromLatin1(c.refusal)))
            << why.toStdString() << " / " << c.refusal;
    }
}

TEST(LaneRerun, TheMergedHeatIsPlacedOnTheMergedTimes)
{
    LaneRerun r;
    r.rerun = { false, true, false };
    r.firstRun = heatOf(Racers, { "2.50", "9.99", "2.70" });
    const struct {
        const char *second;
        // Places are worked out afresh from the merged times. With 2.50, 2.50 and 2.70 the tie
        // gives 1, 1 and 3, with no second place; with 9.99 in lane 2 that lane gets 999 and lane
        // 3 moves up to 2.
        std::array<int, 3> places;
    } cases[] = {
        { "2.40", { 2, 1, 3 } }, { "2.60", { 1, 2, 3 } },
        { "2.50", { 1, 1, 3 } }, // equal times of two runs: equal places, both WINNER
        { "9.99", { 1, 999, 2 } }, // still no finish
    };
    for (const auto &c : cases) {
        // In the second run lanes 1 and 3 are empty with 9.99, so taking anything but lane 2 from
        // it would spoil the kept times 2.50 and 2.70.
        const HeatOutcome merged
            = mergedHeat(r, heatOf({ QString(), Racers[1], QString() }, { "9.99", c.second, "9.99" }));
        EXPECT_EQ(merged.lanes[0].time, QStringLiteral("2.50"));
        EXPECT_EQ(merged.lanes[1].time, QString::fromLatin1(c.second));
        EXPECT_EQ(merged.lanes[1].entrant, Racers[1]);
        EXPECT_EQ(merged.lanes[2].time, QStringLiteral("2.70"));
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(merged.lanes[i].place, c.places[i]) << c.second << " lane " << i + 1;
    }
    // The second run holds 9.99 in the kept lanes, yet the note shows a dash there, so they do not
    // read as lanes that failed to finish.
    EXPECT_EQ(rerunJournalNote(r, heatOf(Racers, { "9.99", "2.40", "9.99" })),
        QStringLiteral("partial re-run: Lane 2 re-run; lanes 1 and 3 kept; first run 2.50 9.99 2.70; "
                       "second run - 2.40 -"));
}

TEST(LaneRerun, TheKeptLanesAreReadBackAsWrittenAndADamagedFileIsNamed)
{
    test::TestRoot root;
    // With no file the read succeeds and holds an empty optional. The star opens the Result, and
    // the check is on the optional inside.
    EXPECT_FALSE(*readLaneRerun(root.root()));
    LaneRerun r;
    r.programme = QStringLiteral("Groups 1-4");
    r.heat = 17;
    r.rerun = { true, false, true };
    // The equals sign and the comma in this name must survive a file whose lines are written as
    // key=value.
    r.firstRun = heatOf({ Racers[0], QStringLiteral("JO=E, JR - 7"), QString() }, { "9.99", "2.61", "9.99" });
    ASSERT_TRUE(saveLaneRerun(root.root(), r));
    const Result<std::optional<LaneRerun>> back = readLaneRerun(root.root());
    ASSERT_TRUE(back);
    ASSERT_TRUE(*back);
    EXPECT_EQ(**back, r);
    EXPECT_EQ((*back)->firstRun.lanes[1].place, 1);

    // None of these texts may pass for "no re-run": the Result itself must fail and name the file,
    // where a missing file gives success with nothing in it.
    for (const char *bad : { "heat=17\nrerun=2\n", "garbage", "heat=x\nrerun=2\nlane1=a\t1\t2\n",
             "heat=3\nrerun=7\nlane1=A\t2.50\t1\nlane2=B\t2.50\t1\nlane3=\t9.99\t0\n" }) {
        root.write(QString(files::laneRerunState), bad);
        const Result<std::optional<LaneRerun>> damaged = readLaneRerun(root.root());
        ASSERT_FALSE(damaged) << bad;
        EXPECT_TRUE(damaged.error().text().contains(QStringLiteral("rerun.state"))) << bad;
    }
    // Clearing works on the damaged text left by the loop and brings back the state of the first
    // check: a good read with nothing in it.
    ASSERT_TRUE(clearLaneRerun(root.root()));
    EXPECT_FALSE(*readLaneRerun(root.root()));
}
