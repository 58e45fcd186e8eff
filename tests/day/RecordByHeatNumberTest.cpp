// The racing day keeps which heats are recorded by heat number, in the order
// of their records, and a programme is complete only when every heat is:
// sequences a hurried official races, on the racing day's model, restarts
// included. The heats' figures are handed to the day as the console hands a
// finished heat over; a late racer's make-up heats draw the same lanes twice.

#include "DayScript.h"

#include "app/Startup.h"
#include "event/TrackDay.h"
#include "event/console/ConsoleTimers.h"
#include "event/console/RaceConsole.h"
#include "event/day/RacingDay.h"
#include "event/heat/RaceControlSettings.h"
#include "event/registry/ClearResults.h"
#include "event/registry/RegistryEditor.h"
#include "files/Formats.h"
#include "support/ManualTimerSource.h"
#include "support/StartedWork.h"
#include "ui/GoOnWords.h"

#include "event/heat/TrackSpeed.h"
#include "support/FakeClock.h"
#include "support/TestRoot.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QRandomGenerator>

#include <algorithm>
#include <functional>
#include <memory>

using namespace hb;
using namespace hb::test;
using namespace hb::test::day;
using T = hb::ConsoleTimer;

namespace {

// LEE - 9 comes late to Group 1: his six make-up heats are 31 to 36, lane 1, 2,
// 3 and again, the other lanes empty. His time in heat k is 2.30 + (k - 30)
// hundredths, so he scores (2.32 + 2.33 + 2.34 + 2.35) / 4 = 2.335 whatever
// order his heats are raced in.
const QString Late = QStringLiteral("LEE - 9");

class RecordByHeatNumber : public ::testing::Test {
protected:
    void SetUp() override
    {
        root.write(QStringLiteral("system/setup.ini"), fixture(QStringLiteral("day/end/system/setup.ini")));
        root.write(QStringLiteral("system/RaceControlSetup.ini"),
            fixture(QStringLiteral("day/end/system/RaceControlSetup.ini")));
        context.clock = &clock;
        StartupOptions options;
        options.root = root.root();
        ASSERT_TRUE(startWork(context, options).isEmpty());

        RegistryEditor editor(context.root);
        editor.setStamp(dateTimeText(clock.now()));
        ASSERT_TRUE(editor.load().notice.isEmpty());
        for (const Entry &r : Racers) {
            editor.chooseGroup(r.option);
            ASSERT_TRUE(editor.enter(QString::fromLatin1(r.name), QString::fromLatin1(r.car)).done());
        }
        ASSERT_TRUE(clearRaceResults(context.root, clock.now()));
        ASSERT_TRUE(editor.leave().mayClose);
        openConsole();
        ASSERT_TRUE(std::holds_alternative<ProgrammeLoaded>(day->loadProgramme(Programme::Groups14)));
    }

    // Race Control opened: a new console model and day, as after a restart.
    void openConsole()
    {
        day.reset();
        console.reset();
        timers = std::make_unique<ManualTimerSource>();
        console = std::make_unique<RaceConsole>(context.state, context.root, clock, *timers);
        day = std::make_unique<RacingDay>(context, *console);
        QObject::connect(day.get(), &RacingDay::stepDone, [this](const ConsoleUpdate &u, bool) {
            if (u.outcome)
                outcome = *u.outcome;
            problems += u.problems;
        });
        day->reset();
        console->setSettings(readRaceControlSettings(context.root));
        ASSERT_TRUE(day->readGroupFlags());
        console->opened(day->openClassHasRacers());
    }

    // Closed and opened again: Race Control offers to go on, and Yes goes there.
    QString restartAndGoOn()
    {
        openConsole();
        const ResumeOffer offer = day->resumeOffer();
        EXPECT_FALSE(offer.problem) << (offer.problem ? GoOnWords::problem(*offer.problem).toStdString()
                                                      : "");
        EXPECT_TRUE(offer.offered);
        if (!offer.offered)
            return QString();
        EXPECT_EQ(day->goOn(offer.stand), QStringList());
        runStandingsPass();
        return GoOnWords::question(offer.stand);
    }

    // LEE enters after heats are recorded: six make-up heats at the end.
    void lateRacer()
    {
        RegistryEditor editor(context.root);
        editor.setStamp(dateTimeText(clock.now()));
        ASSERT_TRUE(editor.load().notice.isEmpty());
        editor.chooseGroup(1);
        ASSERT_TRUE(editor.enter(QStringLiteral("LEE"), QStringLiteral("9")).done());
        ASSERT_TRUE(editor.leave().mayClose);
    }

    // The scripted heats of the list on the console: the programme's, a
    // tie-breaker's (Group 2's, then Group 3's) or the final's.
    std::span<const ScriptedHeat> scriptedList() const
    {
        switch (day->phase()) {
        case DayPhase::RegularHeats: break;
        case DayPhase::TieBreakers:
            return context.state.tieBreaker.TieCheckGroup == 2 ? Group2TieHeats : Group3TieHeats;
        case DayPhase::OverallFinal: return OverallHeats;
        }
        return GroupsHeats;
    }

    // The heat on the console finished with its scripted times, handed to the day.
    void record()
    {
        const int k = day->currentHeat();
        const RacingDay::Entrants lanes = day->currentEntrants();
        const std::span<const ScriptedHeat> list = scriptedList();
        HeatOutcome heat;
        for (size_t l = 0; l < 3; ++l) {
            int hundredths = 0;
            if (lanes[l] == Late)
                hundredths = 230 + (k - 30);
            else if (k <= int(list.size()))
                hundredths = list[size_t(k - 1)].hundredths[l];
            const double seconds = hundredths > 0 ? hundredths / 100.0 : 9.99;
            heat.lanes[l] = { lanes[l] == QLatin1String("none") ? QString() : lanes[l], format0_00(seconds),
                format000_0(SpeedFactor / seconds) };
        }
        day->recordHeat(recordingStepFor(context.state), heat);
        runStandingsPass();
        EXPECT_EQ(problems, QStringList()) << "heat " << k;
        problems.clear();
    }
    void recordUpTo(int last)
    {
        while (day->currentHeat() <= last && outcome.kind != ConsoleOutcome::Kind::ProgrammeComplete) {
            const int k = day->currentHeat();
            record();
            if (day->currentHeat() <= k) // complete, or back to a heat passed over
                break;
        }
    }
    void runStandingsPass()
    {
        while (timers->fire(timerName(T::StandingsPass))) { }
    }

    // His line of Grp14Info.dat: name, score, slowest and fastest time.
    QByteArray scoreLine(const QString &entrant) const
    {
        for (const QByteArray &line : root.read(QStringLiteral("Groups1-4/Grp14Info.dat")).split('\n')) {
            if (line.startsWith('"' + entrant.toLatin1() + '"'))
                return line.trimmed();
        }
        return {};
    }
    int recordsOf(const QString &entrant) const
    {
        return int(
            root.read(QStringLiteral("Groups1-4/Grp14Results.dat")).count('"' + entrant.toLatin1() + '"'));
    }

    // Heat k's scripted times as the official would type them (none: no
    // finish); LEE's make-up heats have his time only.
    std::array<std::optional<int>, 3> typedTimes(int k) const
    {
        const RacingDay::Entrants lanes = day->entrants(k);
        std::array<std::optional<int>, 3> t;
        for (size_t l = 0; l < 3; ++l) {
            if (lanes[l] == Late)
                t[l] = 230 + (k - 30);
            else if (k > int(GroupsHeats.size()))
                continue;
            else if (const int h = GroupsHeats[size_t(k - 1)].hundredths[l]; h > 0)
                t[l] = h;
        }
        return t;
    }

    // The disk as a crash inside the next heat's step would leave it, kept
    // when the step reaches its record.
    std::optional<std::map<QString, QByteArray>> snapshot;
    bool arm = false;

    TestRoot root;
    FakeClock clock { QDateTime::currentDateTime() };
    DayWork context;
    std::unique_ptr<ManualTimerSource> timers;
    std::unique_ptr<RaceConsole> console;
    std::unique_ptr<RacingDay> day;
    ConsoleOutcome outcome;
    QStringList problems;
};

// Sequence 1: the make-up heats counted in pairs. After heat 33, Race Control
// closed and opened again offers heat 34, not the standings pass.
TEST_F(RecordByHeatNumber, MakeUpHeatsWithTheSameLanesAreCountedOneByOneAfterARestart)
{
    recordUpTo(3);
    lateRacer();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(restartAndGoOn(), QStringLiteral("Groups 1-4: heats 1-3 are recorded. Go on with heat 4?"));
    ASSERT_EQ(day->heatCount(), 36);
    EXPECT_EQ(day->entrants(31)[0].toStdString(), Late.toStdString());
    EXPECT_EQ(day->entrants(31)[1].toStdString(), ""); // an empty lane
    EXPECT_EQ(day->entrants(34), day->entrants(31));
    recordUpTo(33);
    EXPECT_EQ(restartAndGoOn(), QStringLiteral("Groups 1-4: heats 1-33 are recorded. Go on with heat 34?"));
    EXPECT_EQ(day->currentHeat(), 34);
    recordUpTo(36);
    // Complete, and the standings pass ran on every heat's record.
    EXPECT_TRUE(regularHeatsDone(day->stage()));
    EXPECT_EQ(outcome.kind, ConsoleOutcome::Kind::TieBreakerSetUp);
    EXPECT_EQ(recordsOf(Late), 6);
    EXPECT_TRUE(scoreLine(Late).startsWith("\"LEE - 9\",\"2.335\",\"2.36\",\"2.31\""))
        << scoreLine(Late).toStdString();
}

// Sequence 2: make-up heats raced out of order. Heat 31 passed over with >,
// 32-34 raced, then 31 with <: each heat's record is its own.
TEST_F(RecordByHeatNumber, AHeatRacedOutOfOrderReplacesNoOtherHeatsRecord)
{
    recordUpTo(3);
    lateRacer();
    ASSERT_FALSE(HasFatalFailure());
    restartAndGoOn();
    recordUpTo(30);
    ASSERT_EQ(day->currentHeat(), 31);
    day->next();
    recordUpTo(34);
    ASSERT_EQ(day->currentHeat(), 35);
    for (int k = 35; k > 31; --k)
        day->previous();
    ASSERT_EQ(day->currentHeat(), 31);
    EXPECT_FALSE(day->currentHeatRecorded());
    record();
    // Back where the day stood: the first heat not raced.
    EXPECT_EQ(day->currentHeat(), 35);
    EXPECT_EQ(recordsOf(Late), 4);
    const QList<QByteArray> results
        = root.read(QStringLiteral("Groups1-4/Grp14Results.dat")).trimmed().split('\n');
    ASSERT_EQ(results.size(), 34);
    EXPECT_TRUE(results[32].startsWith("\"LEE - 9\",\"\",\"\",\"2.34\"")) << results[32].toStdString();
    EXPECT_TRUE(results[33].startsWith("\"LEE - 9\",\"\",\"\",\"2.31\"")) << results[33].toStdString();
    // Heat 34 raced again replaces its own record, not heat 31's.
    for (int k = 35; k > 34; --k)
        day->previous();
    ASSERT_TRUE(day->currentHeatRecorded());
    record();
    EXPECT_EQ(root.read(QStringLiteral("Groups1-4/Grp14Results.dat")).trimmed().split('\n').size(), 34);
    recordUpTo(36);
    // Complete, and the standings pass ran on every heat's record.
    EXPECT_TRUE(regularHeatsDone(day->stage()));
    EXPECT_EQ(outcome.kind, ConsoleOutcome::Kind::TieBreakerSetUp);
    EXPECT_EQ(recordsOf(Late), 6);
    EXPECT_TRUE(scoreLine(Late).startsWith("\"LEE - 9\",\"2.335\",\"2.36\",\"2.31\""))
        << scoreLine(Late).toStdString();
}

// A racer withdrawn after his make-up heats were raced out of order: the
// heats recorded with him keep him, by their numbers, and only the heats not
// raced lose his lane.
TEST_F(RecordByHeatNumber, AWithdrawalKeepsTheRacerInTheHeatsRecordedWithHimByNumber)
{
    recordUpTo(3);
    lateRacer();
    ASSERT_FALSE(HasFatalFailure());
    restartAndGoOn();
    recordUpTo(30);
    day->next(); // heat 31 passed over
    recordUpTo(34);
    RegistryEditor editor(context.root);
    editor.setStamp(dateTimeText(clock.now()));
    ASSERT_TRUE(editor.load().notice.isEmpty());
    ASSERT_TRUE(editor.remove(QStringLiteral("LEE")).done());
    ASSERT_TRUE(editor.leave().mayClose);
    restartAndGoOn();
    for (int k : { 32, 33, 34 })
        EXPECT_TRUE(day->entrants(k)[0] == Late || day->entrants(k)[1] == Late || day->entrants(k)[2] == Late)
            << k;
    for (int k : { 31, 35, 36 })
        EXPECT_TRUE(heatIsEmpty(day->entrants(k))) << k;
}

// Sequence 3: a heat passed over with > is not forgotten. Passing the last
// heat with heat 5 not raced goes back to it, and only then does the
// standings pass run: the day's standings come out as they do when every
// heat is raced in turn.
TEST_F(RecordByHeatNumber, AProgrammeIsCompleteOnlyWhenEveryHeatIsRecorded)
{
    recordUpTo(4);
    day->next();
    recordUpTo(30);
    EXPECT_EQ(outcome, heatsLeftOutcome({ 5 }));
    EXPECT_EQ(day->currentHeat(), 5);
    EXPECT_FALSE(regularHeatsDone(day->stage()));
    EXPECT_FALSE(timers->isRunning(timerName(T::StandingsPass)));
    EXPECT_FALSE(root.exists(QStringLiteral("Groups1-4/Grp14StandTie.dat"))
        && !root.read(QStringLiteral("Groups1-4/Grp14StandTie.dat")).isEmpty());
    // OverAll says which heat is left, and sets up nothing.
    const auto notYet = day->overAll();
    ASSERT_TRUE(std::holds_alternative<OverallNotYet>(notYet));
    EXPECT_EQ(std::get<OverallNotYet>(notYet).progress->left, std::vector<int> { 5 });
    // A restart offers heat 5 too.
    EXPECT_EQ(restartAndGoOn(),
        QStringLiteral("Groups 1-4: 29 heats are recorded, heat 5 is not. Go on with heat 5?"));
    record();
    EXPECT_EQ(outcome, tieBreakerSetUp(2, QStringLiteral("Grp2 1-2 Tie")));
    expectFiles(root.root().path(QStringLiteral("data")), fixturePath(QStringLiteral("day/pass1")), false);
}

// The Groups 1-4 programme raced as a hurried official might, at random from
// a seed: the next heat and the one before, START RACE (a heat raced again
// at its own times), a heat passed over, times entered by hand, Race Control
// closed and opened again, and crashes inside a heat's step. However it goes,
// the day ends with the files of the day raced straight through: each heat
// recorded once, and the standings, ties and tie-breaker of the first pass.
struct Seeded {
    quint32 seed;
};
void PrintTo(const Seeded &s, std::ostream *os)
{
    *os << "seed " << s.seed;
}

class RandomDay : public RecordByHeatNumber, public ::testing::WithParamInterface<Seeded> {
protected:
    // lateAfter > 0: LEE is entered, through the registry editor with Race
    // Control closed, once that many Groups 1-4 heats are recorded.
    void raceAtRandom(quint32 seed, const std::function<bool()> &done, QStringList &did, int lateAfter = 0);
};

// The same day raced straight through, in a data root of its own: heats 1 to
// lateAfter, LEE entered, then every heat left in turn to the standings pass.
class StraightDay : public RecordByHeatNumber {
public:
    void TestBody() override { }
    void race(int lateAfter)
    {
        SetUp();
        ASSERT_FALSE(HasFatalFailure());
        recordUpTo(lateAfter);
        lateRacer();
        ASSERT_FALSE(HasFatalFailure());
        restartAndGoOn();
        recordUpTo(day->heatCount());
        ASSERT_TRUE(regularHeatsDone(day->stage()));
    }
    TestRoot &data() { return root; }
    const ConsoleOutcome &lastOutcome() const { return outcome; }
};

// The officials' files of a data root, masked, by path, as far as they do
// not depend on the order the heats were raced in: the results' records and
// each racer's times sorted, the results log's rows as a set (a heat raced
// again is logged again). Left out: Heatboard's own raceday state, the last
// heat's file and the journal of heats entered by hand, which say how the
// day went rather than what it came to.
std::map<QString, QByteArray> officialsFiles(const QString &dataDir)
{
    const auto sortedLines = [](const QByteArray &bytes, bool unique) {
        QByteArrayList lines = bytes.split('\n');
        lines.removeAll(QByteArray());
        std::sort(lines.begin(), lines.end());
        if (unique)
            lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
        return lines.join('\n');
    };
    // A GrpRaceTime.dat line: the name field, then the times in record order.
    const auto sortedTimes = [](const QByteArray &bytes) {
        QByteArrayList lines = bytes.split('\n');
        for (QByteArray &line : lines) {
            QByteArrayList fields = line.split(',');
            if (fields.size() > 2)
                std::sort(fields.begin() + 1, fields.end() - 1);
            line = fields.join(',');
        }
        return lines.join('\n');
    };
    std::map<QString, QByteArray> files;
    for (const auto &[path, bytes] : keptFiles(dataDir)) {
        const QString relative = maskedName(QDir(dataDir).relativeFilePath(path));
        if (relative.startsWith(QLatin1String("system/raceday."))
            || relative == QLatin1String("Groups1-4/Grp14Race.dat")
            || relative == QLatin1String("RaceResults/heatjournal.txt"))
            continue;
        QByteArray content = masked(bytes);
        if (relative == QLatin1String("Groups1-4/Grp14Results.dat")
            || relative == QLatin1String("RaceResults/Grp14Results_MMDDYY_HHMMSS.old"))
            content = sortedLines(content, false);
        else if (relative == QLatin1String("RaceResults/raceresults.dat"))
            content = sortedLines(content, true);
        else if (relative == QLatin1String("Groups1-4/GrpRaceTime.dat"))
            content = sortedTimes(content);
        files[relative] = content;
    }
    return files;
}

// Races at random until done() says the day is far enough: the Groups 1-4
// programme's heats (with times entered by hand), a tie-breaker's or the
// final's (raced, browsed, restarted and crashed in, always gone on with).
void RandomDay::raceAtRandom(quint32 seed, const std::function<bool()> &done, QStringList &did, int lateAfter)
{
    QRandomGenerator random(seed);
    context.stepPoint = [this](StepPoint) {
        if (arm && !snapshot)
            snapshot = keptFiles(root.root().path(QStringLiteral("data")));
    };
    for (int step = 0; step < 1000 && !done(); ++step) {
        if (lateAfter > 0 && day->phase() == DayPhase::RegularHeats
            && day->record().of(ResultsList::Groups14).count() >= lateAfter) {
            did << QStringLiteral("late racer");
            lateAfter = 0;
            lateRacer();
            ASSERT_FALSE(::testing::Test::HasFatalFailure()) << did.join(u", ").toStdString();
            restartAndGoOn();
        }
        const bool regular = day->phase() == DayPhase::RegularHeats;
        const int k = day->currentHeat();
        const quint32 r = random.bounded(100u);
        if (r < 45) {
            did << QStringLiteral("race %1").arg(k);
            record();
        } else if (r < 60) {
            did << QStringLiteral(">");
            day->next();
        } else if (r < 70) {
            did << QStringLiteral("<");
            day->previous();
        } else if (r < 78 && regular) {
            did << QStringLiteral("by hand %1").arg(k);
            const Result<HandEntryPlan> plan = day->planHandEntry(typedTimes(k));
            ASSERT_TRUE(plan) << plan.error().text().toStdString();
            EXPECT_TRUE(day->recordHandEntry(*plan).recorded);
            runStandingsPass();
        } else if (r < 90) {
            did << QStringLiteral("restart");
            openConsole();
            const ResumeOffer offer = day->resumeOffer();
            ASSERT_FALSE(offer.problem) << GoOnWords::problem(*offer.problem).toStdString();
            if (offer.offered && (!regular || random.bounded(4u) != 0)) {
                EXPECT_EQ(day->goOn(offer.stand), QStringList());
            } else {
                // No, then GROUPS 1-4: its first heat not raced, never a raced one unsaid.
                ASSERT_TRUE(std::holds_alternative<ProgrammeLoaded>(day->loadProgramme(Programme::Groups14)));
                EXPECT_FALSE(day->currentHeatRecorded()
                    && day->record().of(ResultsList::Groups14).count() < day->heatCount());
            }
            runStandingsPass();
        } else {
            did << QStringLiteral("crash inside %1").arg(k);
            arm = true;
            record();
            arm = false;
            if (snapshot) {
                putBack(root.root().path(QStringLiteral("data")), *snapshot);
                snapshot.reset();
                openConsole();
                const ResumeOffer offer = day->resumeOffer();
                ASSERT_FALSE(offer.problem) << GoOnWords::problem(*offer.problem).toStdString();
                if (offer.offered) {
                    EXPECT_EQ(day->goOn(offer.stand), QStringList());
                }
                runStandingsPass();
            }
        }
        ASSERT_FALSE(::testing::Test::HasFatalFailure()) << did.join(u", ").toStdString();
    }
}

TEST_P(RandomDay, EndsWithTheFilesOfTheDayRacedStraightThrough)
{
    QStringList did;
    raceAtRandom(
        GetParam().seed, [this] { return regularHeatsDone(day->stage()); }, did);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(regularHeatsDone(day->stage())) << did.join(u", ").toStdString();
    SCOPED_TRACE(did.join(u", ").toStdString());
    EXPECT_EQ(outcome, tieBreakerSetUp(2, QStringLiteral("Grp2 1-2 Tie")));
    expectFiles(root.root().path(QStringLiteral("data")), fixturePath(QStringLiteral("day/pass1")), false);
    // Each heat's record once, whatever the order they were raced in.
    auto sortedLines = [](const QByteArray &bytes) {
        QByteArrayList lines = bytes.split('\n');
        lines.removeAll(QByteArray());
        std::sort(lines.begin(), lines.end());
        return lines.join('\n').toStdString();
    };
    EXPECT_EQ(sortedLines(root.read(QStringLiteral("Groups1-4/Grp14Results.dat"))),
        sortedLines(fixture(QStringLiteral("day/end/Groups1-4/Grp14Results.dat"))));
}

// Gone on at random through both tie-breakers and the overall final: the
// scores, tie lists, standings and the final's files are those of the day
// raced straight through.
TEST_P(RandomDay, GoneOnThroughTheTieBreakersAndTheFinalEndsWithTheDaysFiles)
{
    QStringList did;
    raceAtRandom(
        GetParam().seed + 1000, [this] { return outcome.kind == ConsoleOutcome::Kind::OverallFinalComplete; },
        did);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(outcome, outcomeOf(ConsoleOutcome::Kind::OverallFinalComplete))
        << did.join(u", ").toStdString();
    SCOPED_TRACE(did.join(u", ").toStdString());
    const QString data = root.root().path(QStringLiteral("data"));
    for (const char *file : { "Groups1-4/Grp14Info.dat", "Groups1-4/Grp14Stand.dat",
             "Groups1-4/Grp14StandTie.dat", "Groups1-4/Grp2Tie.dat", "Groups1-4/Grp3Tie.dat",
             "Groups1-4/GrpTiesResults.dat", "OverAll/Grp_Overall.dat", "OverAll/Grp_Overall_Races.dat",
             "OverAll/Grp_Overall_Standings.dat", "OverAll/OverallTimes.dat" })
        expectSameAsTheDay(data, QString::fromLatin1(file));
}

// LEE enters late at a random moment of the Groups 1-4 heats, and the random
// racing goes on over his six make-up heats: the day ends with the files of
// the day raced straight through with him entered after as many heats.
TEST_P(RandomDay, ALateRacerEnteredAtRandomEndsWithTheFilesOfTheDayRacedStraightThrough)
{
    const int lateAfter = int(QRandomGenerator(GetParam().seed + 2000).bounded(1u, 30u));
    StraightDay straight;
    straight.race(lateAfter);
    ASSERT_FALSE(HasFatalFailure());

    QStringList did;
    raceAtRandom(
        GetParam().seed + 2000, [this] { return regularHeatsDone(day->stage()); }, did, lateAfter);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(regularHeatsDone(day->stage())) << did.join(u", ").toStdString();
    SCOPED_TRACE(did.join(u", ").toStdString());
    ASSERT_TRUE(did.contains(QStringLiteral("late racer")));
    EXPECT_EQ(outcome, straight.lastOutcome());
    EXPECT_EQ(recordsOf(Late), 6);
    EXPECT_TRUE(scoreLine(Late).startsWith("\"LEE - 9\",\"2.335\",\"2.36\",\"2.31\""))
        << scoreLine(Late).toStdString();
    const std::map<QString, QByteArray> got = officialsFiles(root.root().path(QStringLiteral("data")));
    const std::map<QString, QByteArray> want
        = officialsFiles(straight.data().root().path(QStringLiteral("data")));
    for (const auto &[name, bytes] : want) {
        const auto it = got.find(name);
        if (it == got.end()) {
            ADD_FAILURE() << "the day left no file " << name.toStdString();
            continue;
        }
        EXPECT_EQ(it->second.toStdString(), bytes.toStdString()) << name.toStdString();
    }
    for (const auto &[name, bytes] : got)
        EXPECT_TRUE(want.count(name)) << "a file the straight day has not: " << name.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomDay,
    ::testing::Values(
        Seeded { 1 }, Seeded { 7 }, Seeded { 22 }, Seeded { 2024 }, Seeded { 31337 }, Seeded { 90210 }),
    [](const ::testing::TestParamInfo<Seeded> &info) { return "seed" + std::to_string(info.param.seed); });

} // namespace
