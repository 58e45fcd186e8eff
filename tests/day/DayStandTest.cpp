// Where the day stands, as the state file keeps it: its text form, how a
// stand the results files do not bear out is mended from them, and what Race
// Control asks.

#include "event/record/DayStand.h"
#include "event/day/DayResume.h"
#include "event/registry/ClearResults.h"
#include "ui/GoOnWords.h"

#include "support/TestRoot.h"

#include <QDateTime>
#include <QFileInfo>
#include <QTimeZone>

#include <algorithm>

#include <gtest/gtest.h>

using namespace hb;
using namespace hb::test;

namespace {

RecordOrder upTo(int n, std::initializer_list<int> skipped = {})
{
    RecordOrder order;
    for (int k = 1; k <= n; ++k) {
        if (std::find(skipped.begin(), skipped.end(), k) == skipped.end())
            order.add(k);
    }
    return order;
}

DayStand groups(int current, RecordOrder recorded)
{
    DayStand d;
    d.underWay = true;
    d.currentHeat = current;
    d.heatCount = 30;
    d.record.of(ResultsList::Groups14) = std::move(recorded);
    return d;
}
DayStand groups(int current, int recorded)
{
    return groups(current, upTo(recorded));
}

DayStand groupsOver()
{
    DayStand d = groups(30, 30);
    d.stage = DayStage::TieBreakers;
    d.archivePending = true;
    d.standingsPassDue = true;
    return d;
}

DayStand tieBreaker(int current, int recorded)
{
    DayStand d = groups(current, 30);
    d.record.of(ResultsList::TieBreaker) = upTo(recorded);
    d.stage = DayStage::TieBreakers;
    d.heatCount = 3;
    d.tieBreaker = TieBreaker { 2, 1,
        Tie {
            TiePattern::Places12, { { 2, QStringLiteral("FAYE - 22") }, { 1, QStringLiteral("MAX - 24") } } },
        false };
    d.heats = { { "MAX - 24", "FAYE - 22", "none" }, { "none", "MAX - 24", "FAYE - 22" },
        { "FAYE - 22", "none", "MAX - 24" } };
    return d;
}

DayStand overall(int current, int recorded)
{
    DayStand d = groups(current, 30);
    d.record.of(ResultsList::OverallFinal) = upTo(recorded);
    d.stage = DayStage::OverallFinal;
    d.heatCount = 2;
    d.heats = { { "AMY - 11", "IDA - 13", "MAX - 24" }, { "ELI - 12", "FAYE - 22", "BO - 21" } };
    d.tieBreaker = TieBreaker { 4, 1, std::nullopt, true };
    d.overallFinal.entrants = { QStringLiteral("AMY - 11"), QStringLiteral("ELI - 12") };
    return d;
}

// A data folder holding the day's Groups 1-4 heat file and its first n results, in file order.
void dayWithResults(TestRoot &root, int n, const std::vector<int> &skipped = {})
{
    root.write(
        QStringLiteral("system/patrol_info.dat"), fixture(QStringLiteral("day/end/system/patrol_info.dat")));
    root.write(QStringLiteral("Groups1-4/Grp_RaceEvent.dat"),
        fixture(QStringLiteral("day/end/Groups1-4/Grp_RaceEvent.dat")));
    const QList<QByteArray> results
        = fixture(QStringLiteral("day/end/Groups1-4/Grp14Results.dat")).split('\n');
    QByteArray first;
    for (int i = 0; i < n; ++i) {
        if (std::find(skipped.begin(), skipped.end(), i + 1) == skipped.end())
            first += results[i] + '\n';
    }
    root.write(QStringLiteral("Groups1-4/Grp14Results.dat"), first);
}

struct Check {
    const char *what;
    DayStand stand;
    int inFile; // the first heats of the day in the results file
    std::vector<int> notInFile;
    const char *question; // nullptr: nothing to go on with
    int differences; // lines naming what the file holds against the stand
};

void PrintTo(const Check &c, std::ostream *os)
{
    *os << c.what;
}

class Checking : public ::testing::TestWithParam<Check> { };

TEST_P(Checking, TheResultsFilesAreCheckedAgainstTheRecordAndNothingIsGuessed)
{
    const Check &c = GetParam();
    TestRoot root;
    dayWithResults(root, c.inFile, c.notInFile);
    const Result<CheckedStand> checked = checkStand(root.root(), c.stand);
    ASSERT_TRUE(checked) << checked.error().text().toStdString();
    EXPECT_EQ(checked->differences.size(), c.differences) << checked->differences.join(u'\n').toStdString();
    EXPECT_EQ(checked->left, c.question != nullptr);
    if (c.question) {
        EXPECT_EQ(GoOnWords::question(checked->stand), QString::fromLatin1(c.question));
    }
}

INSTANTIATE_TEST_SUITE_P(Stands, Checking,
    ::testing::Values(Check { "as the files say", groups(17, 16), 16, {},
                          "Groups 1-4: heats 1-16 are recorded. Go on with heat 17?", 0 },
        Check { "browsed back to a recorded heat: the offer names the next heat not recorded", groups(3, 16),
            16, {}, "Groups 1-4: heats 1-16 are recorded. Go on with heat 17?", 0 },
        Check { "a heat recorded the state file does not know of", groups(16, 15), 16, {}, nullptr, 1 },
        Check { "the results cleared by hand", groups(17, 16), 0, {}, nullptr, 16 },
        Check { "the last heat recorded and the end never reached", groups(30, 30), 30, {},
            "Groups 1-4: heats 1-30 are recorded. Go on with the standings pass?", 0 },
        Check { "the pass due", groupsOver(), 30, {},
            "Groups 1-4: heats 1-30 are recorded. Go on with the standings pass?", 0 },
        Check { "a heat passed over", groups(17, upTo(16, { 6 })), 16, { 6 },
            "Groups 1-4: 15 heats are recorded, heat 6 is not. Go on with heat 17?", 0 },
        Check { "a heat passed over and the end passed: back to it", groups(30, upTo(30, { 6 })), 30, { 6 },
            "Groups 1-4: 29 heats are recorded, heat 6 is not. Go on with heat 6?", 0 },
        Check { "a tie-breaker", tieBreaker(2, 0), 30, {},
            "Grp2 1-2 Tie: no heat is recorded yet. Go on with heat 2?", 0 },
        Check { "the final", overall(1, 0), 30, {},
            "OVERALL RACING: no heat is recorded yet. Go on with heat 1?", 0 }),
    [](const ::testing::TestParamInfo<Check> &info) {
        std::string name;
        for (const char *c = info.param.what; *c; ++c)
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

TEST(DayStandFile, ComesBackAsItWasWrittenAndADamagedOneIsRefused)
{
    // A standings pass begun, and a heat's recording begun, with their stamps.
    const QDateTime stamp(QDate(2027, 1, 4), QTime(15, 20, 7, 250));
    DayStand passBegun = groupsOver();
    passBegun.pendingPass = PendingPass { 4096, stamp };
    DayStand heatBegun = overall(2, 1);
    const auto lane = [](const char *entrant, const char *time) {
        return LaneOutcome { QString::fromLatin1(entrant), QString::fromLatin1(time), QStringLiteral("217.9"),
            0 };
    };
    heatBegun.pendingHeat = PendingHeat { RecordingStep::OverallHeat, 2,
        HeatOutcome { { lane("AMY - 11", "2.50"), lane("BO - 21", "2.53"), lane("CARL - 31", "9.99") } }, 812,
        stamp };
    for (const DayStand &d : { DayStand {}, groups(17, 16), groupsOver(), tieBreaker(2, 1), overall(2, 1),
             passBegun, heatBegun }) {
        const Result<DayStand> back = parseDayStand(composeDayStand(d));
        ASSERT_TRUE(back) << back.error().text().toStdString();
        EXPECT_EQ(*back, d);
    }
    const QByteArray begun = composeDayStand(passBegun);
    for (const QByteArray &bad : { QByteArray(begun).replace("pass.stamp=2027-01-04", "pass.stamp=someday"),
             QByteArray(begun).replace("pass.logSize=4096", "pass.logSize=-1"),
             QByteArray(begun).left(begun.indexOf("pass.stamp=")) }) {
        EXPECT_FALSE(parseDayStand(bad)) << bad.toStdString();
    }
    const QByteArray good = composeDayStand(tieBreaker(2, 1));
    for (const QByteArray &bad :
        { QByteArray(), QByteArray("garbage"), QByteArray(good).replace("stage=tieBreakers", "stage=cubs"),
            QByteArray(good).replace("currentHeat=2", "currentHeat=-2"),
            QByteArray(good).replace("currentHeat=2", "currentHeat=9"),
            QByteArray(good).replace("underWay=1", "underWay=yes"),
            QByteArray(good).left(good.lastIndexOf("heat=")), QByteArray(good).replace("tie=1-2", "tie=1-3"),
            QByteArray(good).replace("tie.racer=2\tFAYE - 22\r\n", ""),
            QByteArray(good).replace("tie.racer=2\t", "tie.racer=two\t"),
            QByteArray(good).replace("tie=1-2\r\n", "") }) {
        EXPECT_FALSE(parseDayStand(bad)) << bad.toStdString();
    }
}

// A state file of version 2 kept the tie as counts and a pattern number and
// one count for both a tie-breaker's heats and the final's: it is read into
// the typed tie and final, their racers and entrants taken from its heats.
TEST(DayStandFile, AVersionTwoFileIsReadIntoTheTypedTieAndFinal)
{
    const QByteArray common
        = "[raceday]\r\nversion=2\r\nday=abc\r\nprogramme=Groups1-4\r\nunderWay=1\r\n"
          "regularHeatsDone=1\r\narchivePending=0\r\nstandingsPassDue=0\r\nreCalcOff=1\r\n"
          "currentHeat=2\r\ntieFound=1\r\ntiesWithFirst=0\r\ntiesWithSecond=2\r\n"
          "tiesWithThird=0\r\nrecorded.groups=1-30\r\nrecorded.tieBreaker=1\r\n";
    const Result<DayStand> tie = parseDayStand(common
        + "overallFinal=0\r\nheatCount=3\r\nextraHeatCount=3\r\ntieCheckGroup=3\r\ntieRound=1\r\n"
          "tiePattern=234\r\ntieResultsMerged=1\r\n"
          "heat=NED - 34\tCARL - 31\tKIM - 33\r\nheat=CARL - 31\tKIM - 33\tNED - 34\r\n"
          "heat=KIM - 33\tNED - 34\tCARL - 31\r\n");
    ASSERT_TRUE(tie) << tie.error().text().toStdString();
    EXPECT_FALSE(tie->previousVersion);
    EXPECT_EQ(tie->tieBreaker,
        (TieBreaker { 3, 1,
            Tie { TiePattern::Places234,
                { { 3, QStringLiteral("CARL - 31") }, { 4, QStringLiteral("KIM - 33") },
                    { 2, QStringLiteral("NED - 34") } } },
            true }));
    EXPECT_TRUE(tie->overallFinal.entrants.empty());

    const Result<DayStand> final = parseDayStand(common
        + "overallFinal=1\r\nheatCount=6\r\nextraHeatCount=6\r\ntieCheckGroup=2\r\ntieRound=0\r\n"
          "tiePattern=12\r\ntieResultsMerged=1\r\n"
          "heat=E1\tE2\tE3\r\nheat=E2\tE3\tE4\r\nheat=E3\tE4\tE5\r\nheat=E4\tE5\tE6\r\n"
          "heat=E5\tE6\tE1\r\nheat=E6\tE1\tE2\r\n");
    ASSERT_TRUE(final) << final.error().text().toStdString();
    EXPECT_FALSE(final->tieBreaker.tie.has_value());
    EXPECT_TRUE(final->tieBreaker.TieResultsMerged);
    EXPECT_EQ(final->overallFinal.entrants, (std::vector<QString> { "E1", "E2", "E3", "E4", "E5", "E6" }));

    // Written again, it takes the new form and reads back the same.
    const QByteArray again = composeDayStand(*tie);
    EXPECT_TRUE(again.contains("version=4\r\n"));
    EXPECT_TRUE(again.contains("tie=2-3-4\r\n"));
    EXPECT_FALSE(again.contains("extraHeatCount"));
    EXPECT_EQ(parseDayStand(again).value(), *tie);
}

// What the state holds of where the day stands (the stage, the record by
// heat number, ReCalc-off, the standings pass due and begun) comes back from
// the state file as it was; a pass begun is due in the file.
TEST(DayStandFile, TheDaysStateComesBackFromItsFile)
{
    DayState s;
    s.stage = DayStage::TieBreakers;
    s.archivePending = false;
    s.record.of(ResultsList::Groups14) = heatsUpTo(30);
    s.record.of(ResultsList::TieBreaker).heats = { 2, 1 };
    s.reCalcOff = true;
    s.standingsPassBegun = PendingPass { 512, QDateTime(QDate(2027, 1, 4), QTime(15, 30), QTimeZone::utc()) };
    s.HeatCount = 3;
    s.CurrentHeat = 2;
    for (int k = 1; k <= 3; ++k)
        s.setHeat(k, QStringLiteral("A - 1"), QStringLiteral("B - 2"), QStringLiteral("C - 3"));
    s.tieBreaker = TieBreaker { 2, 1, std::nullopt, true };
    const Result<DayStand> read = parseDayStand(composeDayStand(standOf(s)));
    ASSERT_TRUE(read) << read.error().text().toStdString();
    EXPECT_TRUE(read->standingsPassDue);
    EXPECT_EQ(read->pendingPass, s.standingsPassBegun);
    DayState back;
    restoreStand(*read, back);
    EXPECT_EQ(back.stage, s.stage);
    EXPECT_EQ(back.archivePending, s.archivePending);
    EXPECT_EQ(back.record, s.record);
    EXPECT_EQ(back.reCalcOff, s.reCalcOff);
    EXPECT_TRUE(back.standingsPassDue);
    EXPECT_EQ(back.CurrentHeat, 2);
    EXPECT_EQ(back.HeatCount, 3);
    EXPECT_EQ(back.heatLane(2, 3), QStringLiteral("B - 2"));
    EXPECT_EQ(back.tieBreaker, s.tieBreaker);
}

// A file of version 3 kept the stage as the programme and two flags (the
// final's winning); written again it names the stage.
TEST(DayStandFile, AVersionThreeFilesFlagsAreReadAsTheStage)
{
    const struct {
        const char *programme;
        bool regularHeatsDone, overallFinal;
        DayStage stage;
        const char *written;
    } cases[] = {
        { "Groups1-4", false, false, DayStage::GroupHeats, "stage=groupHeats" },
        { "Groups1-4", true, false, DayStage::TieBreakers, "stage=tieBreakers" },
        { "Groups1-4", true, true, DayStage::OverallFinal, "stage=overallFinal" },
        { "Groups1-4", false, true, DayStage::OverallFinal, "stage=overallFinal" },
        { "OpenClass", false, false, DayStage::OpenClassHeats, "stage=openClassHeats" },
        { "OpenClass", true, false, DayStage::OpenClassComplete, "stage=openClassComplete" },
    };
    for (const auto &c : cases) {
        const QByteArray text = QByteArray("[raceday]\r\nversion=3\r\nprogramme=") + c.programme
            + "\r\nregularHeatsDone=" + (c.regularHeatsDone ? "1" : "0")
            + "\r\noverallFinal=" + (c.overallFinal ? "1" : "0") + "\r\narchivePending=1\r\n";
        const Result<DayStand> read = parseDayStand(text);
        ASSERT_TRUE(read) << text.toStdString() << read.error().text().toStdString();
        EXPECT_EQ(read->stage, c.stage) << text.toStdString();
        EXPECT_TRUE(read->archivePending);
        const QByteArray again = composeDayStand(*read);
        EXPECT_TRUE(again.contains(QByteArray(c.written) + "\r\n")) << again.toStdString();
        EXPECT_FALSE(again.contains("programme=") || again.contains("regularHeatsDone"));
    }
    EXPECT_FALSE(parseDayStand("[raceday]\r\nversion=3\r\nregularHeatsDone=1\r\n"));
}

// A data folder of the previous version: its state file kept which heats of
// the list on the console are recorded as a set, in no order. It is read, the
// order is taken from the results file, and the day goes on; written again it
// takes the new form.
TEST(DayStandFile, AStateFileOfThePreviousVersionIsReadAndItsOrderTakenFromTheResults)
{
    TestRoot root;
    dayWithResults(root, 16);
    root.write(QStringLiteral("system/raceday.state"),
        fixture(QStringLiteral("raceday/previous-version-groups-heat17.state")));
    const Result<DayStand> read = readDayStand(root.root());
    ASSERT_TRUE(read) << read.error().text().toStdString();
    EXPECT_TRUE(read->previousVersion);
    EXPECT_EQ(read->currentHeat, 17);
    const ResumeOffer offer = resumeOffer(root.root());
    ASSERT_FALSE(offer.problem) << GoOnWords::problem(*offer.problem).toStdString();
    ASSERT_TRUE(offer.offered);
    EXPECT_EQ(GoOnWords::question(offer.stand),
        QStringLiteral("Groups 1-4: heats 1-16 are recorded. Go on with heat 17?"));
    EXPECT_EQ(offer.stand.record.of(ResultsList::Groups14), heatsUpTo(16));
    EXPECT_EQ(offer.notes, QStringList()); // no heats of the day share their lanes
    DayStand upgraded = offer.stand;
    upgraded.previousVersion = false;
    const Result<DayStand> again = parseDayStand(composeDayStand(upgraded));
    ASSERT_TRUE(again);
    EXPECT_EQ(*again, upgraded);
    EXPECT_TRUE(composeDayStand(upgraded).contains("\r\nversion=4\r\n"));
    EXPECT_TRUE(composeDayStand(upgraded).contains("\r\nrecorded.groups=1-16\r\n"));

    // The end of a day of the previous version: nothing to go on with.
    dayWithResults(root, 30);
    root.write(QStringLiteral("system/raceday.state"),
        fixture(QStringLiteral("raceday/previous-version-end-of-day.state")));
    const ResumeOffer end = resumeOffer(root.root());
    EXPECT_FALSE(end.problem);
    EXPECT_FALSE(end.offered);
}

// A state file of another day (copied with a data folder, or left from
// another event) is named and not raced: a tie-breaker or a final whose
// racers nobody registered here, or results that are not its heats.
TEST(DayStandFile, AStateFileOfAnotherDayIsNamedAndNotRaced)
{
    TestRoot root;
    dayWithResults(root, 30);
    DayStand other = tieBreaker(1, 0);
    other.day = QStringLiteral("0123456789abcdef0123456789abcdef01234567");
    other.heats = { { "ZED - 077", "YVES - 078", "none" }, { "none", "ZED - 077", "YVES - 078" },
        { "YVES - 078", "none", "ZED - 077" } };
    ASSERT_TRUE(writeDayStand(root.root(), other));
    ResumeOffer offer = resumeOffer(root.root());
    EXPECT_FALSE(offer.offered);
    ASSERT_TRUE(offer.problem);
    EXPECT_EQ(GoOnWords::problem(*offer.problem).toStdString(),
        "The day's state file is of another day, not of this registry and these heats (it names ZED - 077, "
        "YVES - 078, whom nobody registered). Nothing of it is raced: load the programme to race this day.");

    // Its Groups 1-4 record says 12 heats where these results hold 30.
    other = groups(13, 12);
    other.day = QStringLiteral("0123456789abcdef0123456789abcdef01234567");
    ASSERT_TRUE(writeDayStand(root.root(), other));
    offer = resumeOffer(root.root());
    EXPECT_FALSE(offer.offered);
    ASSERT_TRUE(offer.problem);
    EXPECT_EQ(offer.problem->what, ResumeOffer::Unreadable::AnotherDay);

    // The same tie-breaker of this day's racers is offered, though a late
    // change has touched the registry since the programme was loaded.
    other = tieBreaker(1, 0);
    other.day = QStringLiteral("0123456789abcdef0123456789abcdef01234567");
    ASSERT_TRUE(writeDayStand(root.root(), other));
    EXPECT_TRUE(resumeOffer(root.root()).offered);
    other.day = dayDigest(root.root());
    EXPECT_EQ(other.day.size(), 40);
}

TEST(DayStandFile, TheOfferNamesWhatTheResultsFileHoldsThatTheStateFileDoesNotSay)
{
    TestRoot root;
    // The first 17 heats of the day's results; the state file says 16.
    dayWithResults(root, 17);
    ASSERT_TRUE(writeDayStand(root.root(), groups(17, 16)));

    const ResumeOffer offer = resumeOffer(root.root());
    EXPECT_FALSE(offer.offered);
    ASSERT_TRUE(offer.problem);
    EXPECT_EQ(GoOnWords::problem(*offer.problem),
        QStringLiteral(
            "The results files do not hold the heats the day's state file says are recorded: "
            "Groups1-4/Grp14Results.dat holds 1 record of BO - 21 / ELI - 12 / NED - 34; the day's "
            "state file says 0. Nothing was guessed: check the results file against the heats raced, "
            "then load the programme to go on."));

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

namespace {

// Redraw Heats of Groups 1-4 works its scores out anew: no tie-breaker's
// outcome is in them, and neither its tie nor its final stands, whichever
// programme the day is on. Redrawing the Open Class leaves them.
TEST(DayStandFile, RedrawingGroupsOneToFourForgetsItsTieBreakersAndFinal)
{
    for (const Programme redrawn : { Programme::Groups14, Programme::OpenClass }) {
        TestRoot root;
        DayStand d = overall(2, 1);
        d.stage = DayStage::OpenClassHeats;
        d.heats.clear();
        d.heatCount = 14;
        d.currentHeat = 3;
        d.record.of(ResultsList::OpenClass) = upTo(2);
        ASSERT_TRUE(writeDayStand(root.root(), d));
        ASSERT_TRUE(forgetProgramme(root.root(), redrawn));
        const Result<DayStand> after = readDayStand(root.root());
        ASSERT_TRUE(after) << after.error().text().toStdString();
        const bool groups = redrawn == Programme::Groups14;
        EXPECT_EQ(after->tieBreaker, groups ? TieBreaker {} : d.tieBreaker);
        EXPECT_EQ(after->overallFinal, groups ? OverallFinalState {} : d.overallFinal);
    }
}

} // namespace
