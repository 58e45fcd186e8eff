// A few heats of the racing day through the program's own windows and its
// serial link: the main menu, the set-up window, the race console talking over
// a pseudo-terminal to the track simulator (simulate mode off), the first heats
// of Groups 1-4 with a cancelled start, then the console opened again, which
// offers to go on at the next heat (No first, then Yes by the keyboard), and
// one more heat raced there. The files of those heats are compared
// with the first lines of the day's files worked out by hand (tests/data/day),
// dates and times masked; the whole day is raced on the model in DayModelTest.
//
// Time: one fake clock for every thread. The simulator reports nothing by
// itself; the test sets the clock to a car's scripted finish, has the
// simulator send that lane's report, and waits until the console has taken it,
// so the link's reader thread stamps each report with its scripted time. The
// start lights turn green at once: the test fires their timer by hand.
//
// And the program itself (the heatboard executable) started on a day stopped
// after heat 16 (its state file a heat behind) and killed with SIGKILL: Race
// Control opened afterwards says the state file was mended from the results,
// offers to go on with heat 17, and heat 17 is raced there.

#include "app/Startup.h"
#include "event/record/DayStand.h"
#include "files/Clock.h"
#include "tracksim/TrackSimulator.h"
#include "ui/ChildWindow.h"
#include "ui/ControlNames.h"
#include "ui/MainMenu.h"
#include "ui/RaceControlWindow.h"
#include "ui/Windows.h"

#include "DayScript.h"
#include "support/GuiHelpers.h"
#include "support/ModalAnswer.h"
#include "support/TestRoot.h"

#include <QApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QMap>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <vector>

using namespace hb;
using namespace hb::test;
using namespace hb::test::day;

namespace {

// A clock the test moves by hand, read alike by the console and the link's reader thread.
class SharedFakeClock final : public Clock {
public:
    QDateTime now() const override { return m_start.addMSecs(m_ns.load() / 1'000'000); }
    std::int64_t monotonicNs() const override { return m_ns.load(); }
    void setNs(std::int64_t ns) { m_ns.store(std::max(ns, m_ns.load())); }
    void advanceMs(std::int64_t ms) { m_ns.fetch_add(ms * 1'000'000); }

private:
    const QDateTime m_start = QDateTime::currentDateTime(); // stamps masked as the days a test may run on
    std::atomic<std::int64_t> m_ns { 1'000'000'000 };
};

constexpr int SmokeHeats = 4;
constexpr int CancelledBefore = 3; // a start cancelled before this heat is raced

class DayThroughWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        TrackSimulatorOptions o;
        o.heats.assign(SmokeHeats + 2, LaneTimes {}); // no lane reports by itself: the test sends them
        o.releaseDelayMs = 0;
        o.raceTimeoutMs = 0; // a race ends with the test's "*" or the console's
        sim = std::make_unique<TrackSimulator>(o);
        QString error;
        ASSERT_TRUE(sim->start(&error)) << error.toStdString();

        root.write(QStringLiteral("system/setup.ini"), fixture(QStringLiteral("day/end/system/setup.ini")));
        root.write(QStringLiteral("system/RaceControlSetup.ini"),
            fixture(QStringLiteral("day/end/system/RaceControlSetup.ini")));
        context.clock = &clock;
        StartupOptions options;
        options.root = root.root();
        options.portOverride = sim->devicePath(); // --port: the simulator's pseudo-terminal
        const QStringList problems = prepareContext(context, options);
        ASSERT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
        ASSERT_EQ(context.serialPort, sim->devicePath());
        menu = std::make_unique<MainMenu>(context, standardWindows());
        menu->show();
    }
    void TearDown() override
    {
        menu.reset();
        sim.reset();
    }

    int logLines() const { return int(root.read(QStringLiteral("RaceResults/raceresults.dat")).count('\n')); }

    // START RACE, and the start lights' two steps at once: green is the moment of START RACE.
    void startRace(RaceControlWindow *console)
    {
        const int started = sim->heatsStarted();
        click(console, QStringLiteral("CMDSRACE"));
        for (int step = 1; step <= 2; ++step)
            ASSERT_TRUE(console->fireTimer(QStringLiteral("Timer1"))) << "start-light step " << step;
        ASSERT_TRUE(waitUntil([&] { return sim->heatsStarted() > started; })); // the controller heard "SR"
    }

    // Races the heat on the console and waits until it is recorded.
    void raceHeat(RaceControlWindow *console, const ScriptedHeat &heat, const ScriptedHeat &next, int n)
    {
        SCOPED_TRACE("heat " + std::to_string(n));
        auto *start = child<QPushButton>(console, QStringLiteral("CMDSRACE"));
        ASSERT_TRUE(waitUntil([&] { return start->isEnabled(); })) << textOf(console, "Label6").toStdString();
        EXPECT_EQ(textOf(console, QStringLiteral("Text4_22")), QString::number(n));
        for (int l = 0; l < 3; ++l) {
            EXPECT_EQ(
                textOf(console, QStringLiteral("Text2_%1").arg(l + 1)), QString::fromLatin1(heat.lane[l]));
            EXPECT_EQ(
                textOf(console, QStringLiteral("Text%1").arg(7 + l)), QString::fromLatin1(next.lane[l]));
        }
        const int before = logLines();
        startRace(console);
        if (HasFatalFailure())
            return;
        const std::int64_t green = clock.monotonicNs();
        std::vector<std::pair<int, int>> finishes; // hundredths, lane
        for (int l = 0; l < 3; ++l)
            finishes.push_back({ heat.hundredths[l], l + 1 });
        std::sort(finishes.begin(), finishes.end());
        for (const auto &[hundredths, lane] : finishes) {
            clock.setNs(green + std::int64_t(hundredths) * 10'000'000);
            sim->sendToConsole(QByteArray::number(lane));
            ASSERT_TRUE(waitUntil([&, lane = lane] { return console->heat().lanePlace(lane) > 0; }))
                << "lane " << lane;
        }
        // Every car is home; the race clock's next tick sees the race over,
        // and the controller ends its race.
        clock.advanceMs(100);
        ASSERT_TRUE(waitUntil([&] { return console->heat().raceOver(); }));
        sim->sendToConsole("*");
        ASSERT_TRUE(waitUntil([&] { return logLines() > before; }))
            << textOf(console, "Label6").toStdString() << "\n"
            << console->problemText().toStdString();
        EXPECT_EQ(console->problemText(), QString());
        clock.advanceMs(60'000); // a minute to the next heat
    }

    // START RACE, then CANCEL once lane 1's clock reads 1.00, before any car is
    // home: nothing is recorded and the controller races the heat again.
    void cancelledStart(RaceControlWindow *console)
    {
        SCOPED_TRACE("cancelled start");
        auto *start = child<QPushButton>(console, QStringLiteral("CMDSRACE"));
        ASSERT_TRUE(waitUntil([&] { return start->isEnabled(); }));
        const QByteArray log = root.read(QStringLiteral("RaceResults/raceresults.dat"));
        const QByteArray lastHeat = root.read(QStringLiteral("Groups1-4/Grp14Race.dat"));
        startRace(console);
        if (HasFatalFailure())
            return;
        clock.advanceMs(1050);
        ASSERT_TRUE(waitUntil([&] {
            return child<QWidget>(console, QStringLiteral("CMDCancel"))->isEnabled()
                && textOf(console, QStringLiteral("Text5_1")).toDouble() >= 1.0;
        }));
        click(console, QStringLiteral("CMDCancel"));
        EXPECT_EQ(textOf(console, QStringLiteral("Label6")), QStringLiteral("RACING CANCELLED..."));
        EXPECT_EQ(textOf(console, QStringLiteral("CMDSRACE")), QStringLiteral("Wait..."));
        // The controller's answer ends the heat.
        EXPECT_TRUE(waitUntil([&] { return !console->heat().raceRunning(); }));
        EXPECT_EQ(sim->messagesFromConsole().count("*"), 1);
        EXPECT_EQ(textOf(console, QStringLiteral("Label6")), QStringLiteral("RACING CANCELLED..."));
        EXPECT_EQ(root.read(QStringLiteral("RaceResults/raceresults.dat")), log);
        EXPECT_EQ(root.read(QStringLiteral("Groups1-4/Grp14Race.dat")), lastHeat);
        EXPECT_FALSE(start->isEnabled());
        ASSERT_TRUE(console->fireTimer(QStringLiteral("Timer9"))); // ten seconds on
        EXPECT_TRUE(start->isEnabled());
        EXPECT_EQ(start->text(), QStringLiteral("START RACE"));
        clock.advanceMs(60'000);
    }

    TestRoot root;
    std::unique_ptr<TrackSimulator> sim;
    SharedFakeClock clock;
    TrackDay context;
    std::unique_ptr<MainMenu> menu;
};

} // namespace

TEST_F(DayThroughWindows, TheSetUpAndTheFirstHeatsOverTheSerialLink)
{
    QElapsedTimer elapsed;
    elapsed.start();

    // Set-up: the racers entered one by one, then the results of the last event cleared.
    click(menu.get(), QStringLiteral("CMDSU"));
    ChildWindow *setup = menu->setupWindow();
    ASSERT_NE(setup, nullptr);
    ASSERT_TRUE(setup->isVisible());
    EXPECT_EQ(textOf(setup, QStringLiteral("Label21")), QStringLiteral("Cubs"));
    for (const Entry &r : Racers) {
        type(setup, QStringLiteral("Text1_0"), QString::fromLatin1(r.name));
        type(setup, QStringLiteral("Text1_1"), QString::fromLatin1(r.car));
        click(setup, QStringLiteral("Option%1").arg(r.option));
        click(setup, QStringLiteral("CMDEnterData"));
        EXPECT_EQ(textOf(setup, QStringLiteral("Text1_0")), QString()) << r.name;
    }
    EXPECT_EQ(textOf(setup, QStringLiteral("Label16")), QStringLiteral("15"));
    EXPECT_EQ(textOf(setup, QStringLiteral("Label17")), QStringLiteral("7"));
    EXPECT_EQ(textOf(setup, QStringLiteral("Label10")), QStringLiteral("30"));
    EXPECT_EQ(textOf(setup, QStringLiteral("Label18")), QStringLiteral("14"));
    {
        BoxAnswer yes(QStringLiteral("Yes"));
        click(setup, QStringLiteral("CMDCRR"));
        EXPECT_TRUE(yes.text().startsWith(QStringLiteral("Clear all race results?")));
    }
    click(setup, QStringLiteral("CMDExit"));
    ASSERT_TRUE(waitUntil([&] { return menu->isVisible() && !menu->setupWindow(); }));

    // Groups 1-4; a look at the next heat and back changes nothing.
    click(menu.get(), QStringLiteral("CMDRC"));
    QPointer<RaceControlWindow> console = qobject_cast<RaceControlWindow *>(menu->raceControlWindow());
    ASSERT_TRUE(console);
    ASSERT_TRUE(console->isVisible());
    EXPECT_FALSE(child<QWidget>(console, QStringLiteral("Frame7"))->isVisible());
    click(console, QStringLiteral("CMDgrp14"));
    EXPECT_EQ(textOf(console, QStringLiteral("Label2")), QStringLiteral("Groups 1-4"));
    EXPECT_EQ(textOf(console, QStringLiteral("Text4_21")), QStringLiteral("30"));
    EXPECT_FALSE(child<QWidget>(console, QStringLiteral("CMDPrev"))->isEnabled());
    click(console, QStringLiteral("CMDNext"));
    EXPECT_EQ(textOf(console, QStringLiteral("Text4_22")), QStringLiteral("2"));
    EXPECT_EQ(textOf(console, QStringLiteral("Text2_1")), QString::fromLatin1(GroupsHeats[1].lane[0]));
    click(console, QStringLiteral("CMDPrev"));
    EXPECT_FALSE(child<QWidget>(console, QStringLiteral("CMDPrev"))->isEnabled());
    for (int n = 1; n <= SmokeHeats; ++n) {
        if (n == CancelledBefore)
            cancelledStart(console);
        ASSERT_FALSE(HasFatalFailure());
        raceHeat(console, GroupsHeats[size_t(n - 1)], GroupsHeats[size_t(n)], n);
        ASSERT_FALSE(HasFatalFailure());
    }
    EXPECT_EQ(textOf(console, QStringLiteral("Label6")),
        QStringLiteral("Ready to Race - Click on START RACE button..."));
    click(console, QStringLiteral("CMDExit"));
    ASSERT_TRUE(waitUntil([&] { return console.isNull() && menu->isVisible(); }));

    // Opened again, the console offers to go on at the next heat. No opens it as always.
    const QString question = QStringLiteral("Groups 1-4: heats 1-%1 are recorded. Go on with heat %2?")
                                 .arg(SmokeHeats)
                                 .arg(SmokeHeats + 1);
    auto reopen = [&] {
        click(menu.get(), QStringLiteral("CMDRC"));
        console = qobject_cast<RaceControlWindow *>(menu->raceControlWindow());
        return console && child<QWidget>(console, names::question::panel)->isVisible();
    };
    ASSERT_TRUE(reopen());
    EXPECT_EQ(textOf(console, names::question::text), question);
    click(console, names::question::no);
    EXPECT_FALSE(child<QWidget>(console, names::question::panel)->isVisible());
    EXPECT_TRUE(child<QWidget>(console, QStringLiteral("CMDgrp14"))->isEnabled());
    EXPECT_FALSE(child<QWidget>(console, QStringLiteral("CMDSRACE"))->isEnabled());
    click(console, QStringLiteral("CMDExit"));
    ASSERT_TRUE(waitUntil([&] { return console.isNull() && menu->isVisible(); }));

    // Asked again; Y goes on at the next heat, which is raced there.
    ASSERT_TRUE(reopen());
    EXPECT_EQ(textOf(console, names::question::text), question);
    console->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(console));
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : console.data(), Qt::Key_Y);
    EXPECT_FALSE(child<QWidget>(console, names::question::panel)->isVisible());
    EXPECT_EQ(textOf(console, QStringLiteral("Label2")), QStringLiteral("Groups 1-4"));
    EXPECT_EQ(textOf(console, QStringLiteral("Text4_21")), QStringLiteral("30"));
    EXPECT_FALSE(child<QWidget>(console, QStringLiteral("CMDgrp14"))->isEnabled());
    raceHeat(console, GroupsHeats[SmokeHeats], GroupsHeats[SmokeHeats + 1], SmokeHeats + 1);
    ASSERT_FALSE(HasFatalFailure());
    click(console, QStringLiteral("CMDExit"));
    ASSERT_TRUE(waitUntil([&] { return console.isNull() && menu->isVisible(); }));

    // What went over the line: a start per heat and the cancelled one; a stop for the cancel.
    const QList<QByteArray> sent = sim->messagesFromConsole();
    EXPECT_EQ(sent.count("SR"), SmokeHeats + 2);
    EXPECT_EQ(sent.count("*"), 1);
    EXPECT_EQ(sent.size(), SmokeHeats + 3);

    // The set-up's files are the day's; the results hold the first lines of the day's.
    const QString data = root.root().path(QStringLiteral("data"));
    for (const char *file : { "SetUp/Group_Racers.dat", "SetUp/Group1.dat", "SetUp/Group2.dat",
             "SetUp/Group3.dat", "SetUp/Group4.dat", "SetUp/Group55.dat", "SetUp/NoGroup25.dat",
             "Groups1-4/Grp_RaceEvent.dat", "OpenClass/OC_RaceEvent.dat" })
        expectSameAsTheDay(data, QString::fromLatin1(file));
    // Gone on with: one section of the results log, as on a day never interrupted.
    expectFirstLinesOfTheDay(data, QStringLiteral("Groups1-4/Grp14Results.dat"), SmokeHeats + 1);
    expectFirstLinesOfTheDay(data, QStringLiteral("RaceResults/raceresults.dat"), 7 + SmokeHeats + 1);
    std::printf("[ racing day ] %d heats and a cancelled start through the windows in %.1f s\n",
        SmokeHeats + 1, elapsed.elapsed() / 1000.0);
}

namespace {

// The first lines of a file of the day's fixture.
QByteArray firstLinesOfTheDay(const char *relative, int lines)
{
    const QList<QByteArray> all
        = fixture(QStringLiteral("day/end/") + QString::fromLatin1(relative)).split('\n');
    QByteArray out;
    for (int i = 0; i < lines; ++i)
        out += all.value(i) + '\n';
    return out;
}

// Every data file but the program's own lock and link log, by relative path.
QMap<QString, QByteArray> dataFiles(const TestRoot &root)
{
    const QString data = root.root().path(QStringLiteral("data"));
    QMap<QString, QByteArray> files;
    QDirIterator it(data, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString relative = QDir(data).relativeFilePath(it.next());
        if (!relative.startsWith(QLatin1String("system/raceday.log"))
            && !relative.startsWith(QLatin1String("system/heatboard.lock")))
            files.insert(relative, root.read(relative));
    }
    return files;
}

} // namespace

TEST_F(DayThroughWindows, KilledMidDayTheProgramIsOfferedToGoOnAtTheNextHeat)
{
    // The day stopped after heat 16 of Groups 1-4: the set-up's files, the
    // results of heats 1-16, the log's section, and the state file as heat
    // 16's recording step wrote it first: heats 1-15 recorded, heat 16 begun
    // (its record and row got to the disk, the step's end did not).
    for (const char *file :
        { "system/patrol_info.dat", "SetUp/Group_Racers.dat", "SetUp/Group1.dat", "SetUp/Group2.dat",
            "SetUp/Group3.dat", "SetUp/Group4.dat", "SetUp/Group11.dat", "SetUp/Group22.dat",
            "SetUp/Group33.dat", "SetUp/Group44.dat", "SetUp/Group55.dat", "SetUp/NoGroup25.dat",
            "Groups1-4/Grp_RaceEvent.dat", "Groups1-4/Grp_EventPrint.dat", "OpenClass/OC_RaceEvent.dat",
            "OpenClass/OC_EventPrint.dat", "OpenClass/OC_Group.dat", "OpenClass/OC_Racers.dat" })
        root.write(
            QString::fromLatin1(file), fixture(QStringLiteral("day/end/") + QString::fromLatin1(file)));
    root.write(
        QStringLiteral("Groups1-4/Grp14Results.dat"), firstLinesOfTheDay("Groups1-4/Grp14Results.dat", 16));
    root.write(QStringLiteral("RaceResults/raceresults.dat"),
        firstLinesOfTheDay("RaceResults/raceresults.dat", 7 + 16));
    DayStand stand;
    stand.underWay = true;
    stand.currentHeat = 16;
    stand.heatCount = 30;
    stand.record.of(ResultsList::Groups14) = heatsUpTo(15);
    PendingHeat pending;
    pending.heat = 16;
    pending.logSize = firstLinesOfTheDay("RaceResults/raceresults.dat", 7 + 15).size();
    const QList<QByteArray> record
        = firstLinesOfTheDay("Groups1-4/Grp14Results.dat", 16).split('\n')[15].split(',');
    const QList<QByteArray> row = firstLinesOfTheDay("RaceResults/raceresults.dat", 7 + 16)
                                      .split('\n')[7 + 15]
                                      .simplified()
                                      .split(' ');
    for (int l = 0; l < 3; ++l)
        pending.outcome.lanes[size_t(l)] = LaneOutcome { QString::fromLatin1(record[l]).remove(u'"'),
            QString::fromLatin1(record[l + 3]).remove(u'"').trimmed(),
            QString::fromLatin1(row[row.size() - 5 + 2 * l]), 0 };
    stand.pendingHeat = pending;
    ASSERT_TRUE(writeDayStand(root.root(), stand));
    const QMap<QString, QByteArray> before = dataFiles(root);

    // The program starts on the folder and is killed once it holds it.
    QProcess program;
    program.setProgram(QStringLiteral(HEATBOARD_PATH));
    program.setArguments({ QStringLiteral("--root"), root.root().root(), QStringLiteral("--port"),
        sim->devicePath(), QStringLiteral("-platform"), QStringLiteral("offscreen") });
    program.start();
    ASSERT_TRUE(program.waitForStarted());
    ASSERT_TRUE(waitUntil([&] { return root.exists(QStringLiteral("system/heatboard.lock")); }, 20000))
        << program.readAllStandardError().toStdString();
    program.kill(); // SIGKILL: nothing closed in order
    ASSERT_TRUE(program.waitForFinished());
    EXPECT_EQ(program.exitStatus(), QProcess::CrashExit);
    EXPECT_EQ(dataFiles(root), before); // starting changed nothing of the day

    // Race Control opened again offers to go on; Yes goes to heat 17, raced there.
    click(menu.get(), QStringLiteral("CMDRC"));
    QPointer<RaceControlWindow> console = qobject_cast<RaceControlWindow *>(menu->raceControlWindow());
    ASSERT_TRUE(console);
    ASSERT_TRUE(child<QWidget>(console, names::question::panel)->isVisible());
    EXPECT_EQ(textOf(console, names::question::text),
        QStringLiteral("Groups 1-4: heats 1-16 are recorded. Go on with heat 17?"));
    EXPECT_EQ(textOf(console, names::question::reasons),
        QStringLiteral(
            "Race Control was closed in the middle of the day.\nHeat 16's recording was cut short; "
            "it was finished from the day's state file."));
    EXPECT_EQ(console->problemText(), QString());
    click(console, names::question::yes);
    raceHeat(console, GroupsHeats[16], GroupsHeats[17], 17);
    ASSERT_FALSE(HasFatalFailure());
    click(console, QStringLiteral("CMDExit"));
    ASSERT_TRUE(waitUntil([&] { return console.isNull() && menu->isVisible(); }));

    const QString data = root.root().path(QStringLiteral("data"));
    expectFirstLinesOfTheDay(data, QStringLiteral("Groups1-4/Grp14Results.dat"), 17);
    expectFirstLinesOfTheDay(data, QStringLiteral("RaceResults/raceresults.dat"), 7 + 17);
}
