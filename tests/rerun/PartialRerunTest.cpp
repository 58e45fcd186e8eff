// A heat raced again in one or two lanes only, through the console model and
// the racing day: the kept lanes keep their first run's times, the re-run lanes
// race alone (empty lanes for the track controller, masked on a timer that can,
// ignored on one that cannot), and the merged heat is recorded exactly as the
// same heat raced whole with the merged times would be; only the results
// journal tells the two apart.

#include "DayScript.h"

#include "app/Startup.h"
#include "event/TrackDay.h"
#include "event/audience/AudienceView.h"
#include "event/console/ConsoleTimers.h"
#include "event/console/RaceConsole.h"
#include "event/core/ResultsJournal.h"
#include "event/day/HandEntry.h"
#include "event/day/RacingDay.h"
#include "event/day/SiteSignals.h"
#include "event/heat/HeatList.h"
#include "event/heat/LaneRerun.h"
#include "event/heat/RaceControlSettings.h"
#include "event/heat/RaceHeat.h"
#include "event/registry/ClearResults.h"
#include "event/registry/RegistryEditor.h"
#include "files/DataFiles.h"
#include "files/Formats.h"
#include "support/StartedWork.h"
#include "track/protocol/TrackProtocols.h"

#include "support/FakeClock.h"
#include "support/ManualTimerSource.h"
#include "support/TestRoot.h"

#include <QDirIterator>
#include <QFile>
#include <QMap>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace hb;
using namespace hb::test;
using namespace hb::test::day;
using T = hb::ConsoleTimer;

namespace {

QStringList dataFiles(const QString &dir)
{
    QStringList out;
    QDirIterator it(dir, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        out << QDir(dir).relativeFilePath(it.next());
    out.sort();
    return out;
}

using Lanes = std::array<bool, 3>;
using Times = std::array<int, 3>; // hundredths, lanes 1 to 3; 0: no finish

// The day of the fixture at GROUPS 1-4 heat 1 (AMY - 11, CARL - 31, OLA - 35),
// raced through the console model on the track controller or a timer.
struct Rig {
    explicit Rig(const char *timer)
    {
        // The racers entered once; every rig starts from a copy of that day.
        static const TestRoot entered = [] {
            TestRoot r;
            r.write(QStringLiteral("system/setup.ini"), fixture(QStringLiteral("day/end/system/setup.ini")));
            r.write(QStringLiteral("system/RaceControlSetup.ini"),
                fixture(QStringLiteral("day/end/system/RaceControlSetup.ini")));
            FakeClock c { QDateTime::currentDateTime() };
            RegistryEditor editor(r.root());
            editor.setStamp(dateTimeText(c.now()));
            EXPECT_TRUE(editor.load().notice.isEmpty());
            for (const Entry &e : Racers) {
                editor.chooseGroup(e.option);
                EXPECT_TRUE(editor.enter(QString::fromLatin1(e.name), QString::fromLatin1(e.car)).done());
            }
            EXPECT_TRUE(clearRaceResults(r.root(), c.now()));
            EXPECT_TRUE(editor.leave().mayClose);
            return r;
        }();
        const QString from = entered.root().data(QString());
        for (const QString &f : dataFiles(from))
            root.write(f, entered.read(f));
        context.clock = &clock;
        StartupOptions options;
        options.root = root.root();
        EXPECT_TRUE(startWork(context, options).isEmpty());
        context.site.simulate = false;
        timerName = QString::fromLatin1(timer);
        openConsole();
        EXPECT_TRUE(std::holds_alternative<ProgrammeLoaded>(day->loadProgramme(Programme::Groups14)));
    }

    // Race Control opened: a new console model and day, as after a restart.
    void openConsole()
    {
        day.reset();
        console.reset();
        timers = std::make_unique<ManualTimerSource>();
        console = std::make_unique<RaceConsole>(context.state, context.root, clock, *timers);
        day = std::make_unique<RacingDay>(context, *console);
        QObject::connect(day.get(), &RacingDay::stepDone,
            [this](const ConsoleUpdate &u, bool) { problems += u.problems; });
        QObject::connect(
            console.get(), &RaceConsole::sendToTrack, [this](const QByteArray &m) { sent << m; });
        QObject::connect(
            console.get(), &RaceConsole::heatEvent, [this](const HeatEffects &e) { problems += e.problems; });
        day->reset();
        console->setSettings(readRaceControlSettings(context.root));
        EXPECT_TRUE(day->readGroupFlags());
        console->opened(day->openClassHasRacers());
        if (timerName != QLatin1String("controller")) {
            protocol = makeProtocol(timerName);
            console->setTimer(protocol.get());
        }
    }

    void fromTrack(const QByteArray &bytes)
    {
        for (char c : bytes)
            console->characterReceived(c, clock.monotonicNs());
    }

    // START RACE and the heat with these finishes in the lanes that race;
    // stray: a sensor of a lane out of the run trips first.
    void race(const Times &times, int stray = 0)
    {
        sent.clear();
        console->startPressed();
        if (protocol)
            raceOnTimer(times, stray);
        else
            raceOnController(times, stray);
    }

    void raceOnController(const Times &times, int stray)
    {
        console->startHeat();
        clock.advanceMs(500);
        timers->fire(hb::timerName(T::StartLights));
        clock.advanceMs(500);
        timers->fire(hb::timerName(T::StartLights)); // green
        const std::int64_t green = clock.monotonicMs();
        if (stray > 0) {
            clock.advanceMs(100);
            fromTrack(QByteArray::number(stray));
        }
        std::array<int, 3> order { 0, 1, 2 };
        std::sort(
            order.begin(), order.end(), [&](int a, int b) { return times[size_t(a)] < times[size_t(b)]; });
        for (int l : order) {
            if (times[size_t(l)] == 0 || !console->heat().laneInRun(l + 1))
                continue;
            // Half a tick after the time, so the lane stops on exactly that time.
            clock.advanceMs(green + times[size_t(l)] * 10 + 5 - clock.monotonicMs());
            fromTrack(QByteArray::number(l + 1));
        }
        clock.advanceMs(green + 1200 - std::min(clock.monotonicMs(), green + 1200));
        fromTrack("*");
    }

    void raceOnTimer(const Times &times, int stray)
    {
        console->startTimerHeat();
        for (int i = 0; i < 20 && console->timerArming(); ++i) {
            if (!sent.isEmpty() && sent.last() == "on\r")
                fromTrack("3\r\n");
            if (!sent.isEmpty() && sent.last() == "rs\r")
                fromTrack("0\r\n");
            clock.advanceMs(100);
            timers->fire(hb::timerName(T::CommandPace));
        }
        clock.advanceMs(3000);
        const bool masking = timerName == QLatin1String("champ");
        if (masking) {
            // The unit reports the lanes it was not told to mask.
            QByteArray line;
            int place = 0;
            std::array<int, 3> order { 0, 1, 2 };
            std::sort(order.begin(), order.end(), [&](int a, int b) {
                return (times[size_t(a)] ? times[size_t(a)] : 1000)
                    < (times[size_t(b)] ? times[size_t(b)] : 1000);
            });
            for (int l : order) {
                if (!console->heat().laneInRun(l + 1))
                    continue;
                const int t = times[size_t(l)] ? times[size_t(l)] : 999;
                line += QByteArray::number(l + 1) + '=' + QByteArray::number(t / 100.0, 'f', 4)
                    + "!\"#"[place++] + ' ';
            }
            fromTrack(line.trimmed() + "\r\n");
            return;
        }
        // A line per finisher; a kept lane's sensor may trip, as the unit cannot mask it.
        fromTrack("RACE\r\n");
        if (stray > 0)
            fromTrack(QByteArray::number(stray) + " 0.9000\r\n");
        for (int l = 0; l < 3; ++l) {
            if (console->heat().laneInRun(l + 1))
                fromTrack(QByteArray::number(l + 1) + ' '
                    + QByteArray::number((times[size_t(l)] ? times[size_t(l)] : 999) / 100.0, 'f', 4)
                    + "\r\n");
        }
    }

    // The recording step the console started, and the standings pass after it.
    void recordWhenDue()
    {
        for (QLatin1StringView step : { hb::timerName(T::RecordRegularHeat),
                 hb::timerName(T::RecordTieBreakerHeat), hb::timerName(T::RecordOverallHeat) })
            while (timers->fire(step)) { }
        while (timers->fire(hb::timerName(T::StandingsPass))) { }
    }

    QStringList shown() const
    {
        QStringList out;
        for (int n = 1; n <= 3; ++n) {
            const LaneBoxes &l = console->heat().lane(n);
            out << l.time + (l.winnerCaption.isEmpty() ? QString() : QStringLiteral(" WINNER"));
        }
        return out;
    }

    TestRoot root;
    FakeClock clock { QDateTime::currentDateTime() };
    DayWork context;
    QString timerName;
    std::unique_ptr<TrackProtocol> protocol;
    std::unique_ptr<ManualTimerSource> timers;
    std::unique_ptr<RaceConsole> console;
    std::unique_ptr<RacingDay> day;
    QList<QByteArray> sent;
    QStringList problems;
};

// Every file of the day equal, stamps aside, but the journal.
void expectSameFiles(const Rig &rerun, const Rig &whole)
{
    const auto files = [](const Rig &rig) {
        QMap<QString, QString> out; // archive name without its stamp -> its name
        for (const QString &f : dataFiles(rig.context.root.data(QString()))) {
            if (f != QLatin1String("RaceResults/heatjournal.txt"))
                out.insert(maskedName(f), f);
        }
        return out;
    };
    const QMap<QString, QString> a = files(rerun);
    const QMap<QString, QString> b = files(whole);
    QStringList onlyA, onlyB;
    for (const QString &k : a.keys())
        if (!b.contains(k))
            onlyA << k;
    for (const QString &k : b.keys())
        if (!a.contains(k))
            onlyB << k;
    EXPECT_EQ(onlyA.join(u' ').toStdString(), onlyB.join(u' ').toStdString());
    for (auto it = b.begin(); it != b.end(); ++it) {
        if (a.contains(it.key())) {
            EXPECT_EQ(masked(rerun.root.read(a[it.key()])).toStdString(),
                masked(whole.root.read(it.value())).toStdString())
                << it.key().toStdString();
        }
    }
}

QString laneText(const Lanes &l)
{
    QString out;
    for (int n = 1; n <= 3; ++n)
        out += l[size_t(n - 1)] ? QString::number(n) : QString();
    return out;
}

const Times First { 250, 260, 270 };
const Times Second { 280, 240, 255 };

Times merged(const Times &first, const Lanes &again)
{
    Times out = first;
    for (size_t i = 0; i < 3; ++i)
        out[i] = again[i] ? Second[i] : first[i];
    return out;
}

} // namespace

class PartialRerun : public ::testing::TestWithParam<Lanes> { };

// Each single lane and each pair, on a heat asked about (the first re-run lane
// had no finish) and on a recorded heat browsed back to, on the track
// controller, a timer that masks and one that cannot.
TEST_P(PartialRerun, TheMergedHeatIsRecordedAsTheSameHeatRacedWholeWouldBe)
{
    const Lanes again = GetParam();
    for (const bool asked : { true, false }) {
        {
            Times first = First;
            if (asked)
                first[size_t(laneText(again).at(0).digitValue() - 1)] = 0;
            const Times m = merged(first, again);
            // The same heat raced whole on the track controller with the merged times.
            Rig whole("controller");
            if (!asked) {
                whole.race(first);
                whole.recordWhenDue();
                whole.day->previous();
            }
            whole.race(m);
            EXPECT_EQ(whole.console->phase(), RaceConsole::Phase::Recording);
            whole.recordWhenDue();
            for (const char *timer : { "controller", "champ", "compatible" }) {
                SCOPED_TRACE(
                    std::string(timer) + (asked ? " asked " : " recorded ") + laneText(again).toStdString());
                Rig rig(timer);

                rig.race(first);
                if (asked) {
                    ASSERT_EQ(rig.console->phase(), RaceConsole::Phase::Asking);
                    EXPECT_EQ(rig.console->rerunLanes(again), QString());
                } else {
                    rig.recordWhenDue();
                    rig.day->previous();
                    ASSERT_EQ(rig.day->currentHeat(), 1);
                    EXPECT_EQ(rig.day->rerunRecordedHeat(again), QString());
                }
                ASSERT_TRUE(rig.console->rerun());
                EXPECT_EQ(rig.root.exists(QStringLiteral("system/rerun.state")), true);
                // The kept lanes show their times; the re-run lanes wait.
                for (int n = 1; n <= 3; ++n)
                    EXPECT_EQ(rig.console->heat().lane(n).time.isEmpty(), again[size_t(n - 1)]) << n;
                const int kept = again[0] ? (again[1] ? 3 : 2) : 1;
                rig.race(Second, kept);
                if (std::string(timer) == "champ") {
                    EXPECT_TRUE(rig.sent.contains("om" + QByteArray::number(kept) + '\r'))
                        << rig.sent.join(' ').toStdString();
                }
                EXPECT_EQ(rig.console->phase(), RaceConsole::Phase::Recording)
                    << rig.console->doubts().reasons().join(u'\n').toStdString();
                QStringList expected;
                const int best = int(std::min_element(m.begin(), m.end()) - m.begin());
                for (int n = 0; n < 3; ++n)
                    expected << format0_00(m[size_t(n)] / 100.0)
                            + (n == best ? QStringLiteral(" WINNER") : QString());
                EXPECT_EQ(rig.shown(), expected);
                rig.recordWhenDue();
                EXPECT_FALSE(rig.console->rerun());
                EXPECT_FALSE(rig.root.exists(QStringLiteral("system/rerun.state")));
                EXPECT_EQ(rig.problems, QStringList());

                expectSameFiles(rig, whole);

                // The journal keeps both runs.
                const Result<QList<JournalEntry>> journal = readJournal(rig.context.root);
                ASSERT_TRUE(journal);
                QStringList notes;
                for (const JournalEntry &e : *journal)
                    notes << e.note;
                EXPECT_TRUE(
                    notes.filter(QStringLiteral("first run kept for a partial re-run: ") + rerunWords(again))
                        .size()
                    == 1)
                    << notes.join(u'\n').toStdString();
                EXPECT_TRUE(notes.filter(QStringLiteral("partial re-run: ") + rerunWords(again)).size() >= 1);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EachLaneAndPair, PartialRerun,
    ::testing::Values(Lanes { true, false, false }, Lanes { false, true, false },
        Lanes { false, false, true }, Lanes { true, true, false }, Lanes { true, false, true },
        Lanes { false, true, true }),
    [](const ::testing::TestParamInfo<Lanes> &info) { return "Lanes" + laneText(info.param).toStdString(); });

namespace {

// The day of the fixture after its Groups 1-4 standings, before any tie-breaker
// heat or the overall final: GROUPS 1-4 on the console at heat 1.
void theStandingsWorkedOut(Rig &rig)
{
    const QString from = fixturePath(QStringLiteral("day/end"));
    for (const QString &f : dataFiles(from)) {
        QFile file(from + u'/' + f);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        rig.root.write(f, file.readAll());
    }
    rig.root.write(QStringLiteral("Groups1-4/GrpTiesResults.dat"), QByteArray());
    rig.root.write(QStringLiteral("OverAll/Grp_Overall_Results.dat"), QByteArray());
    QByteArray state = rig.root.read(QStringLiteral("system/raceday.state"));
    state.replace("stage=openClassComplete", "stage=groupHeats");
    rig.root.write(QStringLiteral("system/raceday.state"), state);
    rig.openConsole();
    DayState &s = rig.context.state;
    s.HeatCount = loadHeatList(rig.root.root().data(QStringLiteral("Groups1-4/Grp_RaceEvent.dat")), s).count;
    s.CurrentHeat = 1;
    rig.day->next();
    rig.day->previous(); // heat 1's entrants on the console
}

} // namespace

// After the standings were worked out the merged heat is previewed as a
// correction is: nothing is saved until the official says yes, no leaves the
// heat on the console with its lanes still kept.
TEST(PartialRerunAfterTheStandings, TheMergedHeatIsPreviewedBeforeAnythingIsSaved)
{
    for (const bool yes : { false, true }) {
        SCOPED_TRACE(yes);
        Rig rig("controller");
        theStandingsWorkedOut(rig);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        std::optional<HandEntryPlan> preview;
        QObject::connect(
            rig.day.get(), &RacingDay::rerunPreviewDue, [&](const HandEntryPlan &p) { preview = p; });
        // Heat 1: AMY - 11 2.22, CARL - 31 2.65, OLA - 35 3.10; AMY's lane raced again, slower.
        ASSERT_EQ(rig.day->rerunRecordedHeat({ true, false, false }), QString());
        const QByteArray results = rig.root.read(QStringLiteral("Groups1-4/Grp14Results.dat"));
        const QByteArray standings = rig.root.read(QStringLiteral("Groups1-4/Grp14Stand.dat"));
        rig.race({ 340, 0, 0 });
        rig.recordWhenDue();
        ASSERT_TRUE(preview);
        EXPECT_TRUE(preview->previewed);
        EXPECT_EQ(preview->heat.lanes[0].time, QStringLiteral("3.40"));
        EXPECT_EQ(preview->heat.lanes[1].time, QStringLiteral("2.65"));
        EXPECT_EQ(preview->heat.lanes[1].place, 1);
        EXPECT_FALSE(preview->changes.isEmpty()) << "AMY's place moves";
        EXPECT_EQ(rig.root.read(QStringLiteral("Groups1-4/Grp14Results.dat")), results);
        EXPECT_EQ(rig.root.read(QStringLiteral("Groups1-4/Grp14Stand.dat")), standings);
        const HandEntryDone done = rig.day->answerRerunPreview(yes);
        EXPECT_EQ(done.recorded, yes);
        EXPECT_EQ(rig.console->rerun().has_value(), !yes);
        const QByteArray now = rig.root.read(QStringLiteral("Groups1-4/Grp14Results.dat"));
        if (!yes) {
            EXPECT_EQ(now, results);
            EXPECT_TRUE(rig.console->controls().startRace);
            continue;
        }
        EXPECT_TRUE(now.startsWith(R"("AMY - 11","CARL - 31","OLA - 35","3.40","2.65","3.10")"))
            << now.left(80).toStdString();
        EXPECT_NE(rig.root.read(QStringLiteral("Groups1-4/Grp14Stand.dat")), standings);
        EXPECT_EQ(rig.problems, QStringList());
    }
}

// Race Control closed in the middle of a partial re-run and opened again goes
// on with it: the same lanes kept, the same merged heat recorded.
TEST(PartialRerunThroughARestart, TheReRunGoesOnWithTheKeptLanes)
{
    const Times first { 250, 0, 270 };
    const Times m = merged(first, { false, true, false });
    Rig whole("controller");
    whole.race(First);
    whole.recordWhenDue();
    whole.race(m);
    whole.recordWhenDue();
    for (const char *timer : { "controller", "champ", "compatible" }) {
        SCOPED_TRACE(timer);
        Rig rig(timer);
        rig.race(First);
        rig.recordWhenDue();
        ASSERT_EQ(rig.day->currentHeat(), 2);
        rig.race(first);
        ASSERT_EQ(rig.console->phase(), RaceConsole::Phase::Asking);
        ASSERT_EQ(rig.console->rerunLanes({ false, true, false }), QString());

        QStringList resumed;
        rig.openConsole();
        QObject::connect(rig.day.get(), &RacingDay::rerunResumed,
            [&](const QString &words, const QString &problem) { resumed << words << problem; });
        const ResumeOffer offer = rig.day->resumeOffer();
        ASSERT_TRUE(offer.offered);
        EXPECT_EQ(rig.day->goOn(offer.stand), QStringList());
        EXPECT_EQ(resumed, (QStringList { QStringLiteral("Lane 2 re-run; lanes 1 and 3 kept"), QString() }));
        ASSERT_TRUE(rig.console->rerun());
        EXPECT_EQ(rig.console->heat().lane(1).time, QStringLiteral("2.50"));
        EXPECT_EQ(rig.console->heat().lane(2).time, QString());
        rig.race(Second, 3);
        EXPECT_EQ(rig.console->phase(), RaceConsole::Phase::Recording);
        rig.recordWhenDue();
        EXPECT_EQ(rig.problems, QStringList());
        expectSameFiles(rig, whole);
        // The kept lanes were journalled once, before the restart.
        const QByteArray journal = rig.root.read(QStringLiteral("RaceResults/heatjournal.txt"));
        EXPECT_EQ(journal.count("first run kept for a partial re-run"), 1) << journal.toStdString();
        EXPECT_EQ(
            journal.count("partial re-run: Lane 2 re-run; lanes 1 and 3 kept; first run 2.50 9.99 2.70; "
                          "second run - 2.40 -"),
            1)
            << journal.toStdString();
    }
}

namespace {

// The racer withdrawn through the registry, as the official does between heats.
void withdraw(Rig &rig, const QString &entrant)
{
    RegistryEditor editor(rig.context.root);
    editor.setStamp(dateTimeText(rig.clock.now()));
    ASSERT_TRUE(editor.load().notice.isEmpty());
    ASSERT_TRUE(editor.remove(entrant.section(QStringLiteral(" - "), 0, 0)).done());
    ASSERT_TRUE(editor.leave().mayClose);
}

// Race Control closed and opened again, going on where the day was.
void restart(Rig &rig)
{
    rig.openConsole();
    const ResumeOffer offer = rig.day->resumeOffer();
    ASSERT_TRUE(offer.offered);
    rig.day->goOn(offer.stand);
}

} // namespace

// A racer withdrawn after the first run of his heat: his lane cannot be raced
// again, whether the heat was recorded and browsed back to or its re-run was
// under way when Race Control closed; the console says so, and another
// racer's lane of that heat may still race again.
TEST(PartialRerunOfAWithdrawnRacer, HisLaneCannotBeRacedAgainAndTheConsoleSaysSo)
{
    const QString why = QStringLiteral("in lane 2 was withdrawn after this heat was raced");
    {
        SCOPED_TRACE("recorded");
        Rig rig("controller");
        rig.race(First);
        rig.recordWhenDue();
        const QString carl = rig.day->entrants(1)[1];
        ASSERT_EQ(carl, QStringLiteral("CARL - 31"));
        withdraw(rig, carl);
        restart(rig);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        rig.day->previous();
        ASSERT_EQ(rig.day->currentHeat(), 1);
        const QString refused = rig.day->rerunRecordedHeat({ false, true, false });
        EXPECT_TRUE(refused.startsWith(carl + u' ' + why)) << refused.toStdString();
        EXPECT_FALSE(rig.console->rerun());
        EXPECT_FALSE(rig.root.exists(QStringLiteral("system/rerun.state")));
        EXPECT_EQ(rig.day->rerunRecordedHeat({ true, false, false }), QString());
        EXPECT_TRUE(rig.console->rerun());
    }
    {
        SCOPED_TRACE("under way");
        Rig rig("controller");
        rig.race(First);
        rig.recordWhenDue();
        ASSERT_EQ(rig.day->currentHeat(), 2);
        const QString racer = rig.day->currentEntrants()[1];
        ASSERT_FALSE(RaceHeat::isEmptyLane(racer));
        rig.race({ 250, 0, 270 });
        ASSERT_EQ(rig.console->phase(), RaceConsole::Phase::Asking);
        ASSERT_EQ(rig.console->rerunLanes({ false, true, false }), QString());
        rig.openConsole(); // Race Control closed in the middle of the re-run
        withdraw(rig, racer);
        QStringList resumed;
        rig.openConsole();
        QObject::connect(rig.day.get(), &RacingDay::rerunResumed,
            [&](const QString &words, const QString &problem) { resumed << words << problem; });
        const ResumeOffer offer = rig.day->resumeOffer();
        ASSERT_TRUE(offer.offered);
        rig.day->goOn(offer.stand);
        ASSERT_EQ(resumed.size(), 2) << resumed.join(u'|').toStdString();
        EXPECT_EQ(resumed[0], QString());
        EXPECT_TRUE(resumed[1].startsWith(racer + u' ' + why)) << resumed[1].toStdString();
        EXPECT_FALSE(rig.console->rerun());
    }
}

namespace {

// The fixture's times of the heat on the console (its lanes as the day's
// script lists them); 0 for an empty lane.
Times scriptedTimes(const Rig &rig)
{
    const RacingDay::Entrants e = rig.day->currentEntrants();
    const int k = rig.day->currentHeat();
    for (const auto &table : { GroupsHeats, Group2TieHeats, Group3TieHeats, OverallHeats }) {
        if (k < 1 || k > int(table.size()))
            continue;
        const ScriptedHeat &h = table[size_t(k - 1)];
        bool same = true;
        for (size_t l = 0; l < 3; ++l) {
            const QString listed = QString::fromLatin1(h.lane[l]);
            same = same
                && (listed == e[l] || (listed == QLatin1String("none") && RaceHeat::isEmptyLane(e[l])));
        }
        if (same)
            return { h.hundredths[0], h.hundredths[1], h.hundredths[2] };
    }
    ADD_FAILURE() << "heat " << k << " is not in the script: " << e[0].toStdString() << ", "
                  << e[1].toStdString() << ", " << e[2].toStdString();
    return {};
}

// Heats of the list on the console recorded with the script's times, up to a new list.
void recordTheList(Rig &rig)
{
    const DayPhase phase = rig.day->phase();
    const int count = rig.day->heatCount();
    for (int n = 0; n < count && rig.day->phase() == phase; ++n) {
        rig.race(scriptedTimes(rig));
        if (rig.console->phase() == RaceConsole::Phase::Asking)
            rig.console->answer(true);
        rig.recordWhenDue();
        if (rig.day->currentHeat() == 1 && n > 0)
            break; // a new list of the same phase (the next tie-breaker)
    }
}

} // namespace

// A tie-breaker's heat and an overall final's heat re-run in one lane are
// recorded as the same heats raced whole: the day goes on the same.
TEST(PartialRerunOfLaterHeats, TieBreakerAndFinalHeatsAreRecordedAsIfRacedWhole)
{
    Rig rig("controller");
    Rig whole("controller");
    for (Rig *r : { &rig, &whole })
        recordTheList(*r); // Groups 1-4: a tie-breaker follows
    ASSERT_EQ(rig.day->phase(), DayPhase::TieBreakers);
    const auto rerunFirstRacersLane = [&] {
        const Times t = scriptedTimes(rig);
        const RacingDay::Entrants e = rig.day->currentEntrants();
        const size_t lane = RaceHeat::isEmptyLane(e[0]) ? 1 : 0;
        Times first = t;
        first[lane] = 0; // the car left the track
        Lanes again {};
        again[lane] = true;
        rig.race(first);
        ASSERT_EQ(rig.console->phase(), RaceConsole::Phase::Asking);
        ASSERT_EQ(rig.console->rerunLanes(again), QString());
        rig.race(t, lane == 0 ? 2 : 1);
        EXPECT_EQ(rig.console->phase(), RaceConsole::Phase::Recording);
        rig.recordWhenDue();
        whole.race(t);
        whole.recordWhenDue();
        EXPECT_EQ(rig.problems, QStringList());
        expectSameFiles(rig, whole);
    };
    rerunFirstRacersLane();
    for (int step = 0; step < 4 && rig.day->phase() == DayPhase::TieBreakers; ++step) {
        for (Rig *r : { &rig, &whole })
            recordTheList(*r);
    }
    ASSERT_NE(rig.day->phase(), DayPhase::TieBreakers);
    for (Rig *r : { &rig, &whole })
        ASSERT_TRUE(std::holds_alternative<ConsoleUpdate>(r->day->overAll()));
    ASSERT_EQ(rig.day->phase(), DayPhase::OverallFinal);
    rerunFirstRacersLane();
    EXPECT_EQ(rig.day->currentHeat(), 2);
}

// The audience display says which lanes race again while the re-run is on the
// console; a heat recorded from a re-run is later corrected by hand as any heat is.
TEST(PartialRerunShownAndCorrected, TheDisplaySaysWhichLanesRaceAndAHandCorrectionReplacesTheMergedHeat)
{
    Rig rig("controller");
    ManualTimerSource audienceTimers;
    SiteSignals audienceSignals;
    AudienceView audience(rig.context, audienceSignals, &audienceTimers);
    audience.watch(rig.console.get());
    audience.follow(rig.day.get());
    // What Race Control tells the display of the programme on the console.
    QList<AudienceHeat> heats;
    for (int k = 1; k <= rig.day->heatCount(); ++k)
        heats.append(AudienceHeat { k, rig.day->entrants(k) });
    audience.programmeShown(QStringLiteral("Groups 1-4"), 1, rig.day->heatCount(), heats);
    ASSERT_EQ(audience.state().heatCaption.left(9).toStdString(), "Heat 1 of");
    rig.race({ 250, 0, 270 });
    ASSERT_EQ(rig.console->rerunLanes({ false, true, false }), QString());
    EXPECT_TRUE(audience.state().heatCaption.endsWith(QStringLiteral(": Lane 2 re-run; lanes 1 and 3 kept")))
        << audience.state().heatCaption.toStdString();
    EXPECT_EQ(audience.state().rerunNote, QStringLiteral("Lane 2 re-run; lanes 1 and 3 kept"));
    rig.race(Second, 1);
    rig.recordWhenDue();
    EXPECT_FALSE(audience.state().heatCaption.contains(QStringLiteral("re-run")));
    EXPECT_TRUE(audience.state().rerunNote.isEmpty());
    EXPECT_TRUE(rig.root.read(QStringLiteral("Groups1-4/Grp14Results.dat"))
                    .startsWith(R"("AMY - 11","CARL - 31","OLA - 35","2.50","2.40","2.70")"));

    // Put right by hand afterwards: the hand's times replace the merged heat's.
    rig.day->previous();
    const Result<HandEntryPlan> plan = rig.day->planHandEntry({ 251, 241, 271 });
    ASSERT_TRUE(plan);
    EXPECT_TRUE(rig.day->recordHandEntry(*plan).recorded);
    const QByteArray results = rig.root.read(QStringLiteral("Groups1-4/Grp14Results.dat"));
    EXPECT_EQ(results.count('\n'), 1);
    EXPECT_TRUE(results.startsWith(R"("AMY - 11","CARL - 31","OLA - 35","2.51","2.41","2.71")"))
        << results.toStdString();

    // A re-run put on the console and not raced ends with a hand entry of the heat.
    rig.day->previous();
    ASSERT_EQ(rig.day->rerunRecordedHeat({ true, false, false }), QString());
    const Result<HandEntryPlan> again = rig.day->planHandEntry({ 252, 241, 271 });
    ASSERT_TRUE(again);
    EXPECT_TRUE(rig.day->recordHandEntry(*again).recorded);
    EXPECT_FALSE(rig.console->rerun());
    EXPECT_FALSE(rig.root.exists(QStringLiteral("system/rerun.state")));
}
