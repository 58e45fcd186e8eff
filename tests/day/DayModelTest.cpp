// The whole racing day of the fixture in-process, on the model under the
// windows: the registry editor enters the racers, the racing day (RacingDay)
// and the console model (RaceConsole) race Groups 1-4 with two tie-breakers and
// the overall final, then the Open Class on the console opened again. The track
// is played by hand: each lane's report comes in stamped with the fake clock
// at its scripted finish, the controller's "*" follows, and every timer is
// fired by hand. Every file the day leaves is compared with the files worked
// out by hand for this fixture (tests/data/day), dates and times masked.
//
// The same day is raced again with the program crashing at every step
// boundary: the console and the day are dropped as a crash would drop them
// (nothing closed or saved), made again from the files and the state file,
// and gone on with where the day stood; the files at the end are the same.

#include "DayScript.h"

#include "app/Startup.h"
#include "event/TrackDay.h"
#include "event/console/ConsoleTimers.h"
#include "event/console/RaceConsole.h"
#include "event/day/CorrectionPreview.h"
#include "event/day/RacingDay.h"
#include "event/heat/RaceControlSettings.h"
#include "event/record/DayStand.h"
#include "event/registry/ClearResults.h"
#include "event/registry/RegistryEditor.h"
#include "event/report/DayResults.h"
#include "event/report/ProvisionalStandings.h"
#include "event/scoring/ResultsMemory.h"
#include "files/Formats.h"
#include "support/StartedWork.h"
#include "ui/GoOnWords.h"

#include "support/FakeClock.h"
#include "support/ManualTimerSource.h"
#include "support/TestRoot.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>

using namespace hb;
using namespace hb::test;
using namespace hb::test::day;
using T = hb::ConsoleTimer;

namespace {

class WholeDay : public ::testing::Test {
protected:
    void SetUp() override
    {
        root.write(QStringLiteral("system/setup.ini"), fixture(QStringLiteral("day/end/system/setup.ini")));
        root.write(QStringLiteral("system/RaceControlSetup.ini"),
            fixture(QStringLiteral("day/end/system/RaceControlSetup.ini")));
        context.clock = &clock;
        StartupOptions options;
        options.root = root.root();
        const QStringList problems = startWork(context, options);
        ASSERT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
        ASSERT_FALSE(context.site.simulate); // the track controller times the heats
    }

    // The race console opened: its model and the day under it, as the window makes them.
    void openConsole()
    {
        day.reset();
        console.reset();
        racerResults = {};
        timers = std::make_unique<ManualTimerSource>();
        console = std::make_unique<RaceConsole>(context.state, context.root, clock, *timers);
        day = std::make_unique<RacingDay>(context, *console);
        QObject::connect(console.get(), &RaceConsole::sendToTrack, [this](const QByteArray &m) {
            sent << m;
            if (m == "*")
                ++stopsToAnswer;
        });
        QObject::connect(day.get(), &RacingDay::stepDone, [this](const ConsoleUpdate &u, bool) {
            if (u.outcome)
                outcome = *u.outcome;
            for (size_t i = 0; i < u.racerResults.size(); ++i) {
                if (u.racerResults[i])
                    racerResults[i] = *u.racerResults[i];
            }
            problems += u.problems;
        });
        day->reset();
        const RaceControlSettings settings = readRaceControlSettings(context.root);
        ASSERT_TRUE(settings.problem.isEmpty()) << settings.problem.toStdString();
        console->setSettings(settings);
        ASSERT_TRUE(day->readGroupFlags());
        console->opened(day->openClassHasRacers());
    }

    // The set-up: the racers entered one by one, then the results of the last event cleared.
    void setUpRacers()
    {
        RegistryEditor editor(context.root);
        editor.setStamp(dateTimeText(clock.now()));
        ASSERT_TRUE(editor.load().notice.isEmpty());
        for (const Entry &r : Racers) {
            editor.chooseGroup(r.option);
            const EditOutcome entered = editor.enter(QString::fromLatin1(r.name), QString::fromLatin1(r.car));
            ASSERT_TRUE(entered.done()) << r.name << ": " << entered.note.toStdString();
        }
        EXPECT_EQ(editor.rosters().groups14Total(), 15);
        EXPECT_EQ(editor.rosters().openClassCount(), 7);
        EXPECT_EQ(editor.groupHeats(), 30);
        EXPECT_EQ(editor.openHeats(), 14);
        ASSERT_TRUE(clearRaceResults(context.root, clock.now()));
        ASSERT_TRUE(editor.leave().mayClose);
    }

    // The controller answers each "*" of the console with its own.
    void answerStops()
    {
        while (stopsToAnswer > 0) {
            --stopsToAnswer;
            clock.advanceMs(10);
            console->characterReceived('*', clock.monotonicNs());
        }
    }

    // START RACE, as the window forwards it, and the start lights' two steps at
    // once: green is the moment of START RACE.
    void startRace()
    {
        ASSERT_TRUE(console->controls().startRace);
        ASSERT_TRUE(day->checkRecordable());
        console->startPressed();
        console->startHeat();
        for (int step = 1; step <= 2; ++step)
            ASSERT_TRUE(timers->fire(timerName(T::StartLights))) << "start-light step " << step;
        ASSERT_EQ(console->phase(), RaceConsole::Phase::Running);
    }

    // Delivers every deferred step that is due: the recording step, then the standings pass.
    int runDeferredSteps()
    {
        int fired = 0;
        for (bool any = true; any;) {
            any = false;
            for (QLatin1StringView t : { timerName(T::RecordRegularHeat), timerName(T::RecordTieBreakerHeat),
                     timerName(T::RecordOverallHeat), timerName(T::StandingsPass) }) {
                if (timers->fire(t)) {
                    ++fired;
                    any = true;
                    if (uninterrupted && !snapshot && t == timerName(T::StandingsPass)) {
                        // The pass a crash cut short, done again.
                        expectUninterrupted();
                    }
                    if (snapshot) {
                        // The disk as the crash inside the step left it.
                        restoreSnapshot();
                        crashAndGoOn();
                    } else if (crashAtEveryStep) {
                        crashAndGoOn();
                    }
                }
            }
        }
        return fired;
    }

    void raceHeat(const ScriptedHeat &heat, const ScriptedHeat *next, const char *what, int n)
    {
        SCOPED_TRACE(std::string(what) + " heat " + std::to_string(n));
        EXPECT_EQ(day->currentHeat(), n);
        const RacingDay::Entrants lanes = day->currentEntrants(), nextLanes = day->nextEntrants();
        for (size_t l = 0; l < 3; ++l) {
            EXPECT_EQ(lanes[l], QString::fromLatin1(heat.lane[l]));
            EXPECT_EQ(nextLanes[l], next ? QString::fromLatin1(next->lane[l]) : QString());
        }
        int recorded = 0;
        const auto counting
            = QObject::connect(day.get(), &RacingDay::heatRecorded, [&](int heatNumber, const HeatOutcome &) {
                  EXPECT_EQ(heatNumber, n);
                  ++recorded;
              });
        ++heatsRaced;
        startRace();
        if (HasFatalFailure())
            return;
        const std::int64_t green = clock.monotonicNs();

        // The reports in the order the cars come home; cars on the same tick together.
        std::vector<std::pair<int, char>> finishes;
        for (int l = 0; l < 3; ++l) {
            if (heat.hundredths[l] > 0)
                finishes.push_back({ heat.hundredths[l], char('1' + l) });
        }
        std::sort(finishes.begin(), finishes.end());
        for (const auto &[hundredths, lane] : finishes) {
            clock.advanceNs(green + std::int64_t(hundredths) * 10'000'000 - clock.monotonicNs());
            console->characterReceived(lane, clock.monotonicNs());
        }
        // The race clock's next ticks see the race over.
        clock.advanceMs(100);
        if (timers->isRunning(timerName(T::RaceClock)))
            timers->fire(timerName(T::RaceClock));
        if (finishes.size() == 3) {
            // Every car is home: the controller ends its race by itself.
            console->characterReceived('*', clock.monotonicNs());
        } else if (stopsToAnswer == 0) {
            // A car that never finishes: the race clock runs out at 9.99.
            clock.advanceNs(green + 10'000'000'000 - clock.monotonicNs());
            ASSERT_TRUE(timers->fire(timerName(T::RaceClock)));
        }
        answerStops();
        // A car that never finished while the others did is asked about; the
        // official records it as it is. No other heat of the day is asked about.
        int racers = 0;
        for (int l = 0; l < 3; ++l)
            racers += QByteArray(heat.lane[l]) != "none" ? 1 : 0;
        const bool oneShort = racers >= 2 && int(finishes.size()) == racers - 1;
        EXPECT_EQ(console->phase() == RaceConsole::Phase::Asking, oneShort);
        if (console->phase() == RaceConsole::Phase::Asking)
            console->answer(true);
        EXPECT_EQ(console->phase(), RaceConsole::Phase::Recording);
        EXPECT_GE(runDeferredSteps(), 1);
        QObject::disconnect(counting);
        EXPECT_EQ(recorded, 1);
        EXPECT_EQ(problems.join(u"|").toStdString(), std::string());
        clock.advanceMs(60'000); // a minute to the next heat
    }

    // START RACE, then CANCEL once lane 1's clock reads over 1.00, before any
    // car is home: nothing is recorded and the same heat is raced again.
    void cancelledStart()
    {
        SCOPED_TRACE("cancelled start");
        const QByteArray log = root.read(QStringLiteral("RaceResults/raceresults.dat"));
        const QByteArray lastHeat = root.read(QStringLiteral("Groups1-4/Grp14Race.dat"));
        const int heat = day->currentHeat();
        startRace();
        if (HasFatalFailure())
            return;
        clock.advanceMs(1050);
        ASSERT_TRUE(timers->fire(timerName(T::RaceClock)));
        ASSERT_TRUE(console->cancel());
        EXPECT_TRUE(console->controls().startRaceWaiting);
        EXPECT_EQ(stopsToAnswer, 1);
        answerStops(); // the controller's answer ends the heat
        EXPECT_FALSE(console->heat().raceRunning());
        EXPECT_EQ(runDeferredSteps(), 0);
        EXPECT_EQ(root.read(QStringLiteral("RaceResults/raceresults.dat")), log);
        EXPECT_EQ(root.read(QStringLiteral("Groups1-4/Grp14Race.dat")), lastHeat);
        EXPECT_FALSE(console->controls().startRace);
        ASSERT_TRUE(timers->fire(timerName(T::CancelWait))); // ten seconds on
        EXPECT_TRUE(console->controls().startRace);
        EXPECT_EQ(day->currentHeat(), heat);
        clock.advanceMs(60'000);
    }

    // Races a heat list; after heat checkAfter the files of the moment named
    // are compared; heat cancelAt is started and cancelled once first.
    void raceList(std::span<const ScriptedHeat> heats, const char *what, size_t checkAfter = 0,
        const char *moment = nullptr, size_t cancelAt = 0)
    {
        ASSERT_EQ(day->heatCount(), int(heats.size()));
        for (size_t i = 0; i < heats.size(); ++i) {
            if (i + 1 == cancelAt)
                cancelledStart();
            if (HasFatalFailure())
                return;
            raceHeat(heats[i], i + 1 < heats.size() ? &heats[i + 1] : nullptr, what, int(i) + 1);
            if (HasFatalFailure())
                return;
            if (moment && i + 1 == checkAfter)
                expectMoment(moment);
        }
    }

    // The program dies between two steps and is started again: Race Control
    // opens on the files and the state file and goes on where the day stood.
    void crashAndGoOn()
    {
        ++crashes;
        restarting = true;
        if (uninterrupted)
            clock.advanceMs(10'000); // the restart after a crash inside a step takes a while
        openConsole();
        restarting = false;
        if (snapshot) {
            // The step finished as Race Control opened was cut short again, at a later point.
            restoreSnapshot();
            crashAndGoOn();
            return;
        }
        // A heat's step cut short is finished as Race Control opens.
        if (uninterrupted && !redoPass)
            expectUninterrupted();
        const ResumeOffer offer = day->resumeOffer();
        // A step cut short is finished at the opening, and said; nothing else is.
        QStringList notes = offer.notes;
        if (snapshotTaken && !notes.isEmpty() && notes[0].contains(QLatin1String("recording was cut short")))
            notes.removeFirst();
        snapshotTaken = false;
        EXPECT_EQ(notes, QStringList()) << "crash " << crashes;
        EXPECT_FALSE(offer.problem) << "crash " << crashes;
        if (!offer.offered)
            return; // the list was over and nothing followed it
        questions.append(GoOnWords::question(offer.stand));
        EXPECT_EQ(day->goOn(offer.stand), QStringList());
        expectResultsInMemoryAsTheFiles();
    }

    // After a restart the day's results in memory, and the standings and the
    // day's results drawn from them, are what a program started afresh reads
    // from the files.
    void expectResultsInMemoryAsTheFiles()
    {
        SCOPED_TRACE("results in memory after crash " + std::to_string(crashes));
        ResultsMemory &memory = resultsMemory(context);
        for (ResultsFile f : { ResultsFile::Groups, ResultsFile::OpenClass, ResultsFile::TieBreaker,
                 ResultsFile::OverallFinal }) {
            const Result<const HeatResults *> held = memory.heats(f);
            const Result<HeatResults> read = readHeatResults(memory.held(f).path());
            ASSERT_TRUE(held && read);
            ASSERT_EQ((*held)->records.size(), read->records.size()) << memory.held(f).path().toStdString();
            for (size_t r = 0; r < read->records.size(); ++r) {
                EXPECT_EQ((*held)->records[r].entrants, read->records[r].entrants);
                EXPECT_EQ((*held)->records[r].times, read->records[r].times);
                EXPECT_EQ((*held)->records[r].line, read->records[r].line);
            }
        }
        DayWork fresh = context;
        fresh.results.reset();
        const Standings warm = computeStandings(context, false);
        const Standings cold = computeStandings(fresh, false);
        auto tables = [](const Standings &s) {
            std::vector<std::vector<StandingsRow>> t;
            for (const StandingsTable &g : s.groups)
                t.push_back(g.places);
            t.push_back(s.groupAwards);
            for (const auto &o : { s.openClass, s.overall })
                t.push_back(o ? o->places : std::vector<StandingsRow>());
            return t;
        };
        EXPECT_EQ(tables(warm), tables(cold));
        // A correction's preview: the first Groups 1-4 record half a second slower in lane 1.
        if (const Result<const HeatResults *> groups = memory.heats(ResultsFile::Groups);
            groups && !(*groups)->records.empty()) {
            const HeatResultRecord &first = (*groups)->records.front();
            HeatOutcome heat;
            for (size_t l = 0; l < 3; ++l)
                heat.lanes[l] = LaneOutcome { first.entrants[l], first.times[l], QStringLiteral("050.0") };
            heat.lanes[0].time = format0_00(first.times[0].toDouble() + 0.5);
            RecordOrder order;
            for (int k = 1; k <= int((*groups)->records.size()); ++k)
                order.add(k);
            const Result<QStringList> warmPreview = previewCorrection(context, heat, order);
            const Result<QStringList> coldPreview = previewCorrection(fresh, heat, order);
            ASSERT_TRUE(warmPreview && coldPreview);
            EXPECT_EQ(*warmPreview, *coldPreview);
        }
        const DayResults warmDay = readDayResults(context, false);
        const DayResults coldDay = readDayResults(fresh, false);
        ASSERT_EQ(warmDay.heats.size(), coldDay.heats.size());
        ASSERT_EQ(warmDay.racers.size(), coldDay.racers.size());
        for (size_t r = 0; r < coldDay.racers.size(); ++r) {
            EXPECT_EQ(warmDay.racers[r].score, coldDay.racers[r].score);
            EXPECT_EQ(warmDay.racers[r].place, coldDay.racers[r].place);
            EXPECT_EQ(warmDay.racers[r].heats.size(), coldDay.racers[r].heats.size());
        }
    }

    void expectMoment(const char *moment)
    {
        SCOPED_TRACE(moment);
        expectFiles(
            root.root().path(QStringLiteral("data")), fixturePath(QStringLiteral("day/") + moment), false);
    }

    std::string resultLines(size_t box) const
    {
        static const QRegularExpression lineEnd(QStringLiteral("\r?\n"));
        return racerResults[box].split(lineEnd, Qt::SkipEmptyParts).join(u'\n').toStdString();
    }
    void expectGroupResults() const
    {
        for (size_t g = 0; g < 4; ++g)
            EXPECT_EQ(resultLines(g), GroupResultLines[g].join(u'\n').toStdString()) << "Group " << g + 1;
        EXPECT_EQ(resultLines(4), std::string());
    }

    TestRoot root;
    FakeClock clock {
        QDateTime::currentDateTime()
    }; // today: the files' stamps are masked as the days a test may run on
    DayWork context;
    std::unique_ptr<ManualTimerSource> timers;
    std::unique_ptr<RaceConsole> console;
    std::unique_ptr<RacingDay> day;
    QList<QByteArray> sent; // what the console sent to the track
    int stopsToAnswer = 0;
    ConsoleOutcome outcome; // the last step's
    std::array<QString, 5> racerResults;
    QStringList problems;
    bool crashAtEveryStep = false;

    // Inside each step that writes several files, between two of its writes:
    // the data folder is kept as a crash there would leave it, and put back
    // once the step has run, before the restart. Each point of each step is
    // crashed at once (a step is known by the heats raced before it), so a
    // step done again after a crash can itself be cut short at a later point.
    void crashInsideSteps()
    {
        context.stepPoint = [this](StepPoint point) {
            if (snapshot || !crashedAt.insert({ point, heatsRaced }).second)
                return;
            snapshot = keptFiles(dataDir());
            // A heat's step is finished as Race Control opens; a pass runs again after it.
            redoNextPass = point != StepPoint::HeatRecorded && point != StepPoint::OverallTimesWritten;
            ++insideCrashes[point];
        };
    }
    QString dataDir() const { return root.root().path(QStringLiteral("data")); }
    void restoreSnapshot()
    {
        // What the step left uninterrupted; a step done again and cut short
        // again must have left the same.
        std::map<QString, QByteArray> done = comparedFiles();
        if (uninterrupted)
            EXPECT_TRUE(done == *uninterrupted) << "a step done again left other files";
        else
            uninterrupted = std::move(done);
        putBack(dataDir(), *snapshot);
        snapshot.reset();
        snapshotTaken = true;
        redoPass = redoNextPass;
    }
    // The officials' files and the archive copies, byte for byte (stamps and
    // all); the state file and the link's log are the program's own.
    std::map<QString, QByteArray> comparedFiles() const
    {
        std::map<QString, QByteArray> files = keptFiles(dataDir());
        std::erase_if(
            files, [](const auto &f) { return f.first.startsWith(QLatin1String("system/raceday.")); });
        return files;
    }
    // The step cut short, done again, left the files of the step run through.
    void expectUninterrupted()
    {
        const std::map<QString, QByteArray> now = comparedFiles();
        for (const auto &[name, bytes] : *uninterrupted) {
            const auto it = now.find(name);
            EXPECT_TRUE(it != now.end() && it->second == bytes)
                << name.toStdString() << " differs after the step done again (crash " << crashes << ")";
        }
        for (const auto &[name, bytes] : now)
            EXPECT_TRUE(uninterrupted->count(name)) << "the step done again made " << name.toStdString();
        uninterrupted.reset();
        redoPass = false;
    }
    std::optional<std::map<QString, QByteArray>> snapshot;
    std::optional<std::map<QString, QByteArray>> uninterrupted;
    bool snapshotTaken = false;
    bool restarting = false;
    bool redoNextPass = false, redoPass = false;
    int heatsRaced = 0;
    std::set<std::pair<StepPoint, int>> crashedAt;
    std::map<StepPoint, int> insideCrashes;
    int crashes = 0;
    QStringList questions; // what Race Control asked after each crash
};

TEST_F(WholeDay, RacedOnTheModelLeavesEveryFileOfTheDay)
{
    QElapsedTimer elapsed;
    elapsed.start();
    setUpRacers();
    ASSERT_FALSE(HasFatalFailure());

    // Groups 1-4; a look at the next heat and back changes nothing.
    openConsole();
    ASSERT_FALSE(HasFatalFailure());
    QList<std::pair<int, int>> shown;
    QObject::connect(day.get(), &RacingDay::heatShown, [&](int current, int count) {
        shown.append({ current, count });
    });
    const ProgrammeLoad load = day->loadProgramme(Programme::Groups14);
    ASSERT_TRUE(std::holds_alternative<ProgrammeLoaded>(load));
    EXPECT_EQ(std::get<ProgrammeLoaded>(load).count, 30);
    EXPECT_EQ(day->phase(), DayPhase::RegularHeats);
    EXPECT_FALSE(console->controls().previous);
    day->next();
    EXPECT_EQ(day->currentEntrants()[0], QString::fromLatin1(GroupsHeats[1].lane[0]));
    day->previous();
    EXPECT_EQ(shown, (QList<std::pair<int, int>> { { 2, 30 }, { 1, 30 } }));
    EXPECT_FALSE(console->controls().previous);
    raceList(GroupsHeats, "Groups 1-4", 0, nullptr, 5);
    ASSERT_FALSE(HasFatalFailure());

    // The standings pass found Group 2's tie for 1st place.
    EXPECT_EQ(outcome, tieBreakerSetUp(2, QStringLiteral("Grp2 1-2 Tie")));
    EXPECT_EQ(day->phase(), DayPhase::TieBreakers);
    expectGroupResults();
    expectMoment("pass1");
    raceList(Group2TieHeats, "Grp2 1-2 Tie", 2, "grp2-tie-heat2");
    ASSERT_FALSE(HasFatalFailure());

    // Merged; Group 2 is clear now and Group 3 has a tie for 2nd place.
    EXPECT_EQ(outcome, tieBreakerSetUp(3, QStringLiteral("Grp3 2-3 Tie")));
    expectMoment("pass2");
    // Merged tie-breaker results are not undone by ReCalc.
    EXPECT_FALSE(console->controls().reCalc);
    raceList(Group3TieHeats, "Grp3 2-3 Tie", 2, "grp3-tie-heat2");
    ASSERT_FALSE(HasFatalFailure());

    // No ties left: the overall final.
    EXPECT_EQ(outcome, outcomeOf(ConsoleOutcome::Kind::OverallFinalLoaded));
    EXPECT_EQ(day->phase(), DayPhase::OverallFinal);
    raceList(OverallHeats, "OVERALL RACING");
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(outcome, outcomeOf(ConsoleOutcome::Kind::OverallFinalComplete));
    EXPECT_FALSE(console->controls().startRace);
    expectGroupResults(); // the final changes no scores

    // The Open Class, on the console opened again.
    openConsole();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(day->stage(), DayStage::GroupHeats);
    const ProgrammeLoad open = day->loadProgramme(Programme::OpenClass);
    ASSERT_TRUE(std::holds_alternative<ProgrammeLoaded>(open));
    raceList(OpenClassHeats, "Open Class");
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(outcome, programmeComplete(Programme::OpenClass));
    EXPECT_EQ(resultLines(4), OpenClassResultLines.join(u'\n').toStdString());

    // A stop for the cancel and for every heat with an empty lane (the six
    // tie-breaker heats) or a car that never finished.
    EXPECT_EQ(sent.count("*"), 8);
    EXPECT_EQ(sent.size(), 8);

    expectFiles(root.root().path(QStringLiteral("data")), fixturePath(QStringLiteral("day/end")), true);
    std::printf(
        "[ racing day ] 62 heats and a cancelled start on the model in %.2f s\n", elapsed.elapsed() / 1000.0);
}

} // namespace

namespace {

TEST_F(WholeDay, CrashedAtEveryStepAndGoneOnLeavesTheSameFiles)
{
    QElapsedTimer elapsed;
    elapsed.start();
    setUpRacers();
    ASSERT_FALSE(HasFatalFailure());
    crashAtEveryStep = true;

    openConsole();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(std::holds_alternative<ProgrammeLoaded>(day->loadProgramme(Programme::Groups14)));
    crashAndGoOn();
    // A look at the next heat is where the day stands too.
    day->next();
    crashAndGoOn();
    EXPECT_EQ(day->currentHeat(), 2);
    day->previous();
    crashAndGoOn();
    raceList(GroupsHeats, "Groups 1-4");
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(outcome, tieBreakerSetUp(2, QStringLiteral("Grp2 1-2 Tie")));
    raceList(Group2TieHeats, "Grp2 1-2 Tie");
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(outcome, tieBreakerSetUp(3, QStringLiteral("Grp3 2-3 Tie")));
    EXPECT_FALSE(console->controls().reCalc);
    raceList(Group3TieHeats, "Grp3 2-3 Tie");
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(outcome, outcomeOf(ConsoleOutcome::Kind::OverallFinalLoaded));
    raceList(OverallHeats, "OVERALL RACING");
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(outcome, outcomeOf(ConsoleOutcome::Kind::OverallFinalComplete));

    openConsole();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(std::holds_alternative<ProgrammeLoaded>(day->loadProgramme(Programme::OpenClass)));
    crashAndGoOn();
    raceList(OpenClassHeats, "Open Class");
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(outcome, programmeComplete(Programme::OpenClass));

    // A crash after the loads, the look ahead and back, each heat and each standings pass.
    EXPECT_EQ(crashes, 2 + 2 + 62 + 3);
    for (const char *q : { "Groups 1-4: no heat is recorded yet. Go on with heat 1?",
             "Groups 1-4: no heat is recorded yet. Go on with heat 2?",
             "Groups 1-4: heats 1-16 are recorded. Go on with heat 17?",
             "Groups 1-4: heats 1-30 are recorded. Go on with the standings pass?",
             "Grp2 1-2 Tie: no heat is recorded yet. Go on with heat 1?",
             "Grp3 2-3 Tie: heats 1-3 are recorded. Go on with the standings pass?",
             "OVERALL RACING: heats 1-11 are recorded. Go on with heat 12?",
             "Open Class: heat 1 is recorded. Go on with heat 2?" })
        EXPECT_TRUE(questions.contains(QString::fromLatin1(q))) << q;
    expectFiles(root.root().path(QStringLiteral("data")), fixturePath(QStringLiteral("day/end")), true);
    std::printf("[ racing day ] 62 heats with %d crashes on the model in %.2f s\n", crashes,
        elapsed.elapsed() / 1000.0);
}

} // namespace

namespace {

TEST_F(WholeDay, AStateFileThatCannotBeWrittenIsSaidOnceAndRacingGoesOn)
{
    setUpRacers();
    ASSERT_FALSE(HasFatalFailure());
    // A folder where the state file should be: no file can be put there.
    const QString state = context.root.data(QStringLiteral("system/raceday.state"));
    ASSERT_TRUE(QFile::remove(state));
    ASSERT_TRUE(QDir().mkdir(state));

    openConsole();
    ASSERT_FALSE(HasFatalFailure());
    QStringList said;
    QObject::connect(day.get(), &RacingDay::standSaved,
        [&](const Status &saved) { said.append(saved ? QString() : GoOnWords::notSaved(saved.error())); });
    ASSERT_TRUE(std::holds_alternative<ProgrammeLoaded>(day->loadProgramme(Programme::Groups14)));
    raceHeat(GroupsHeats[0], &GroupsHeats[1], "Groups 1-4", 1);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(said.size(), 1);
    EXPECT_TRUE(said[0].contains(QLatin1String("cannot offer to go on"))) << said[0].toStdString();
    expectFirstLinesOfTheDay(
        root.root().path(QStringLiteral("data")), QStringLiteral("Groups1-4/Grp14Results.dat"), 1);

    // Mended: the next change is kept, and the problem is over.
    ASSERT_TRUE(QDir().rmdir(state));
    day->next();
    EXPECT_EQ(said, (QStringList { said[0], QString() }));
    EXPECT_EQ(GoOnWords::question(day->resumeOffer().stand),
        QStringLiteral("Groups 1-4: heat 1 is recorded. Go on with heat 3?"));
}

} // namespace

namespace {

// A crash inside every heat's recording step of the day, the last heat of
// every programme, tie-breaker and final included: after the heat's record
// and row, before its scores, standings and the day's state; on the final's
// last heat also between its mean times and its standings. The opening
// finishes the step from the intent the state file holds. And a crash at
// each point inside the standings passes: after the archive copies, after
// a tie-breaker's merge (merged again from the results' archive copy) and
// after a tie-breaker's header in the results log: the pass runs again from
// its intent. Ten seconds pass at each restart, yet every step done again
// leaves the files of the step run through byte for byte (date lines and
// archive names too, no second copy or header), and the day the same files.
TEST_F(WholeDay, CrashedInsideEveryHeatsStepAndGoneOnLeavesTheSameFiles)
{
    setUpRacers();
    ASSERT_FALSE(HasFatalFailure());
    crashInsideSteps();
    openConsole();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(std::holds_alternative<ProgrammeLoaded>(day->loadProgramme(Programme::Groups14)));
    raceList(GroupsHeats, "Groups 1-4");
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(outcome, tieBreakerSetUp(2, QStringLiteral("Grp2 1-2 Tie")));
    raceList(Group2TieHeats, "Grp2 1-2 Tie");
    ASSERT_FALSE(HasFatalFailure());
    raceList(Group3TieHeats, "Grp3 2-3 Tie");
    ASSERT_FALSE(HasFatalFailure());
    raceList(OverallHeats, "OVERALL RACING");
    ASSERT_FALSE(HasFatalFailure());
    openConsole();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(std::holds_alternative<ProgrammeLoaded>(day->loadProgramme(Programme::OpenClass)));
    raceList(OpenClassHeats, "Open Class");
    ASSERT_FALSE(HasFatalFailure());
    // Inside every heat's step; inside the first pass after its archive copies;
    // inside the two passes that merged a tie-breaker, after the merge; after
    // each tie-breaker's header; and between the final's mean times and its standings.
    EXPECT_EQ(insideCrashes[StepPoint::HeatRecorded], 62);
    EXPECT_EQ(insideCrashes[StepPoint::GroupFilesArchived], 1);
    EXPECT_EQ(insideCrashes[StepPoint::TieBreakerMerged], 2);
    EXPECT_EQ(insideCrashes[StepPoint::TieBreakerLogged], 2);
    EXPECT_EQ(insideCrashes[StepPoint::OverallTimesWritten], 1);
    EXPECT_EQ(crashes, 68);
    EXPECT_TRUE(questions.contains(
        QStringLiteral("Groups 1-4: heats 1-30 are recorded. Go on with the standings pass?")));
    EXPECT_TRUE(
        questions.contains(QStringLiteral("OVERALL RACING: heats 1-11 are recorded. Go on with heat 12?")));
    expectFiles(dataDir(), fixturePath(QStringLiteral("day/end")), true);
}

} // namespace

namespace {

// The lines of a score file that name these racers.
QByteArrayList linesOf(const QByteArray &file, std::initializer_list<const char *> racers)
{
    QByteArrayList lines;
    for (const QByteArray &line : file.split('\n')) {
        for (const char *r : racers) {
            if (line.startsWith('"' + QByteArray(r) + '"'))
                lines.append(line);
        }
    }
    return lines;
}

// Sequence 4: a heat corrected by hand after a tie-breaker was merged, on a
// lane that moves no place, with Race Control opened again since. The merge
// is the day's: the tie-breaker's places and means stay, ReCalc stays off.
TEST_F(WholeDay, ACorrectionAfterAMergedTieBreakerKeepsWhatItDecided)
{
    setUpRacers();
    ASSERT_FALSE(HasFatalFailure());
    openConsole();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(std::holds_alternative<ProgrammeLoaded>(day->loadProgramme(Programme::Groups14)));
    raceList(GroupsHeats, "Groups 1-4");
    raceList(Group2TieHeats, "Grp2 1-2 Tie");
    ASSERT_FALSE(HasFatalFailure());
    expectMoment("pass2");
    const QByteArray merged = root.read(QStringLiteral("Groups1-4/Grp14Info.dat"));
    const QByteArrayList tied = linesOf(merged, { "MAX - 24", "FAYE - 22" });
    ASSERT_EQ(tied.size(), 2);

    openConsole();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(console->controls().reCalc);
    ASSERT_TRUE(std::holds_alternative<ProgrammeLoaded>(day->loadProgramme(Programme::Groups14)));
    ASSERT_EQ(day->currentHeat(), 1); // every heat is recorded
    // Heat 1 again, its third lane a hundredth slower.
    const ScriptedHeat &h = GroupsHeats[0];
    const Result<HandEntryPlan> plan
        = day->planHandEntry({ h.hundredths[0], h.hundredths[1], h.hundredths[2] + 1 });
    ASSERT_TRUE(plan) << plan.error().text().toStdString();
    EXPECT_TRUE(plan->previewed);
    EXPECT_FALSE(plan->standingsAgain);
    const HandEntryDone done = day->recordHandEntry(*plan);
    EXPECT_TRUE(done.recorded);
    EXPECT_EQ(
        linesOf(root.read(QStringLiteral("Groups1-4/Grp14Info.dat")), { "MAX - 24", "FAYE - 22" }), tied);
    // The standings sheet of the merge stays as it was.
    EXPECT_EQ(masked(root.read(QStringLiteral("Groups1-4/Grp14Stand.dat"))).toStdString(),
        fixture(QStringLiteral("day/pass2/Groups1-4/Grp14Stand.dat")).toStdString());
}

} // namespace

namespace {

// After a restart the day's state file says whether the scores hold a
// tie-breaker's outcome: Race Control opened again, for the tie-breaker that
// follows or for the Open Class, takes it back, and keeps it.
TEST_F(WholeDay, TieResultsMergedComesBackAfterARestart)
{
    setUpRacers();
    ASSERT_FALSE(HasFatalFailure());
    openConsole();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(std::holds_alternative<ProgrammeLoaded>(day->loadProgramme(Programme::Groups14)));
    raceList(GroupsHeats, "Groups 1-4");
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(context.state.tieBreaker.TieResultsMerged);
    raceList(Group2TieHeats, "Grp2 1-2 Tie");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(context.state.tieBreaker.TieResultsMerged);

    // A clean exit: the program's state is gone, the state file stays.
    day.reset();
    console.reset();
    context.state = DayState {};
    const Result<DayStand> saved = readDayStand(context.root);
    ASSERT_TRUE(saved) << saved.error().text().toStdString();
    EXPECT_TRUE(saved->tieBreaker.TieResultsMerged);
    ASSERT_TRUE(saved->tieBreaker.tie.has_value()); // Group 3's, set up by the same pass
    EXPECT_EQ(saved->tieBreaker.TieCheckGroup, 3);
    EXPECT_EQ(saved->tieBreaker.tie->pattern, TiePattern::Places23);

    openConsole();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(context.state.tieBreaker.TieResultsMerged);
    const ResumeOffer offer = day->resumeOffer();
    ASSERT_TRUE(offer.offered);
    EXPECT_EQ(day->goOn(offer.stand), QStringList());
    EXPECT_EQ(context.state.tieBreaker, saved->tieBreaker);

    // Race Control opened again for the Open Class: the Groups 1-4 scores still hold the merge.
    openConsole();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(std::holds_alternative<ProgrammeLoaded>(day->loadProgramme(Programme::OpenClass)));
    EXPECT_TRUE(context.state.tieBreaker.TieResultsMerged);
    EXPECT_FALSE(context.state.tieBreaker.tie.has_value());
    EXPECT_TRUE(readDayStand(context.root)->tieBreaker.TieResultsMerged);
}

// The day's tie-breaker heats with one racer's entrant text changed.
struct RenamedHeats {
    std::vector<QByteArray> texts;
    std::vector<ScriptedHeat> heats;
    RenamedHeats(std::span<const ScriptedHeat> from, const char *was, const char *now)
    {
        texts.reserve(from.size() * 3);
        for (const ScriptedHeat &h : from) {
            ScriptedHeat copy = h;
            for (const char *&lane : copy.lane) {
                texts.push_back(QByteArray(lane) == was ? QByteArray(now) : QByteArray(lane));
                lane = texts.back().constData();
            }
            heats.push_back(copy);
        }
    }
};

// Sequence 2: FAYE, in Group 2's 1-2 tie, renamed in Set-Up after its first
// heat (Replace, "Rename in his raced heats", Race Control closed). Race
// Control opened again goes on with the tie under her new name, her
// tie-breaker mean is merged, and the standings are the day's with her renamed.
TEST_F(WholeDay, ARacerRenamedDuringATieBreakerRacesTheRestOfItUnderHisNewNameAndIsMerged)
{
    setUpRacers();
    ASSERT_FALSE(HasFatalFailure());
    openConsole();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(std::holds_alternative<ProgrammeLoaded>(day->loadProgramme(Programme::Groups14)));
    raceList(GroupsHeats, "Groups 1-4");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(outcome, tieBreakerSetUp(2, QStringLiteral("Grp2 1-2 Tie")));
    raceHeat(Group2TieHeats[0], &Group2TieHeats[1], "Grp2 1-2 Tie", 1);
    ASSERT_FALSE(HasFatalFailure());

    day.reset();
    console.reset();
    RegistryEditor editor(context.root);
    editor.setStamp(dateTimeText(clock.now()));
    editor.load();
    ASSERT_TRUE(editor.pick(QStringLiteral("FAYE")).found);
    editor.chooseGroup(2);
    ASSERT_TRUE(editor.racedRename(QStringLiteral("Faye Ann"), QStringLiteral("22")).has_value());
    const EditOutcome renamed = editor.replace(QStringLiteral("Faye Ann"), QStringLiteral("22"), clock.now());
    ASSERT_TRUE(renamed.done()) << renamed.notice.join(u'\n').toStdString();
    EXPECT_TRUE(renamed.notice.join(u' ').contains(QLatin1String("in the tie-breaker")))
        << renamed.notice.join(u'\n').toStdString();
    ASSERT_TRUE(editor.leave().mayClose);
    clock.advanceMs(60'000);

    openConsole();
    ASSERT_FALSE(HasFatalFailure());
    const ResumeOffer offer = day->resumeOffer();
    ASSERT_TRUE(offer.offered);
    EXPECT_FALSE(offer.problem);
    EXPECT_EQ(GoOnWords::question(offer.stand),
        QStringLiteral("Grp2 1-2 Tie: heat 1 is recorded. Go on with heat 2?"));
    EXPECT_EQ(day->goOn(offer.stand), QStringList());
    const RenamedHeats rest(Group2TieHeats, "FAYE - 22", "FAYE ANN - 22");
    raceHeat(rest.heats[1], &rest.heats[2], "Grp2 1-2 Tie", 2);
    ASSERT_FALSE(HasFatalFailure());
    raceHeat(rest.heats[2], nullptr, "Grp2 1-2 Tie", 3);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(outcome, tieBreakerSetUp(3, QStringLiteral("Grp3 2-3 Tie")));

    // Her mean and place merged as the day without the rename merged them.
    auto renamedFixture = [](const char *file) {
        return fixture(QStringLiteral("day/pass2/") + QLatin1String(file))
            .replace("FAYE - 22", "FAYE ANN - 22");
    };
    EXPECT_EQ(linesOf(root.read(QStringLiteral("Groups1-4/Grp14Info.dat")), { "MAX - 24", "FAYE ANN - 22" }),
        linesOf(renamedFixture("Groups1-4/Grp14Info.dat"), { "MAX - 24", "FAYE ANN - 22" }));
    EXPECT_EQ(masked(root.read(QStringLiteral("Groups1-4/Grp14Stand.dat"))).toStdString(),
        renamedFixture("Groups1-4/Grp14Stand.dat").toStdString());
    EXPECT_EQ(root.read(QStringLiteral("Groups1-4/Grp2Tie.dat")), renamedFixture("Groups1-4/Grp2Tie.dat"));
}

} // namespace
