// Heats on a finish-line timer that times the cars itself, end to end: the
// console's own serial link against the simulator playing the timer, with
// simulate mode off.

#include "event/TrackDay.h"
#include "event/core/ResultsJournal.h"
#include "event/registry/Registry.h"
#include "event/registry/RegistryLoad.h"
#include "files/RecordWriter.h"
#include "ui/ControlNames.h"
#include "ui/RaceControlWindow.h"

#include "tracksim/TrackSimulator.h"

#include "support/GuiHelpers.h"
#include "support/Pty.h"
#include "support/TestRoot.h"

#include <QFile>
#include <QPointer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace hb;
using namespace hb::test;

namespace {

class TimerHeat : public ::testing::Test {
protected:
    void open(const char *timer, std::vector<LaneTimes> heats, bool gateOpen = false)
    {
        TrackSimulatorOptions o;
        o.protocol = QString::fromLatin1(timer);
        o.heats = std::move(heats);
        o.timeScale = 0.05;
        o.timerTimeoutMs = 4000;
        sim = std::make_unique<TrackSimulator>(o);
        QString error;
        ASSERT_TRUE(sim->start(&error)) << error.toStdString();
        sim->setGateOpen(gateOpen);

        context.root = root.root();
        context.site.simulate = false;
        context.serialPort = sim->devicePath();
        root.write(QStringLiteral("system/RaceControlSetup.ini"), "a,b,10,c,1,d,1,e,1,f,500\r\n");
        // The simulator runs twenty times fast: a result 0.15 s after arming is no stale line here.
        root.write(QStringLiteral("system/heatchecks.ini"), "[HeatChecks]\nMinimumLaneTime=0.05\n");
        root.write(QStringLiteral("system/timer.ini"),
            QByteArray("[timer]\nfamily=") + timer + "\nlanes=\"A,B,C\"\n");
        RecordWriter registry;
        const char *names[] = { "ANN", "BOB", "CY", "DEE", "ED", "FAY", "GUS" };
        for (int i = 0; i < 7; ++i)
            registry.record({ Field::text(names[i]), Field::text(QString::number(i + 1)), Field::number(5) });
        root.write(QStringLiteral("system/patrol_info.dat"), registry.take());
        ASSERT_TRUE(LoadRegistry(root.root(), registryPath(root.root()), QString()).ok());
        RecordWriter heatList;
        heatList.record({ Field::text("ANN - 1"), Field::text("BOB - 2"), Field::text("CY - 3"),
            Field::number(0), Field::number(1), Field::number(2) });
        heatList.record({ Field::text("DEE - 4"), Field::text("ED - 5"), Field::text("none"),
            Field::number(3), Field::number(4), Field::number(0) });
        root.write(QStringLiteral("OpenClass/OC_RaceEvent.dat"), heatList.take());

        window = new RaceControlWindow(context);
        window->show();
        click(window, names::console::loadOpenClass);
    }
    void TearDown() override
    {
        delete window.data();
        sim.reset();
    }
    bool readByTimer(qsizetype messages)
    {
        return waitUntil([&] { return sim->messagesFromConsole().size() >= messages; }, 3000);
    }

    TestRoot root;
    TrackDay context;
    std::unique_ptr<TrackSimulator> sim;
    QPointer<RaceControlWindow> window;
};

TEST_F(TimerHeat, TheTimersOwnTimesAreRecordedAndItsFullTimesJournalled)
{
    open("fasttrack", { { 2.8321, 2.9041, 3.1005 }, { 2.5, 2.6, std::nullopt } });
    click(window, names::console::startRace);
    EXPECT_EQ(textOf(window, names::console::status), QStringLiteral("arming..."));
    ASSERT_TRUE(waitUntil(
        [&] {
            return textOf(window, names::console::status)
                == QStringLiteral("The timer is ready: release the cars...");
        },
        5000));
    // Who it is (a K: N1), its gate, its masks: one command per step. The
    // simulated timer reads the last of them on its own thread, maybe after
    // the console has said it is ready.
    ASSERT_TRUE(readByTimer(7));
    EXPECT_EQ(sim->messagesFromConsole().mid(0, 7),
        (QList<QByteArray> { "RV", "N1", "RG", "MG", "MD", "ME", "MF" }));
    EXPECT_TRUE(child<QWidget>(window, names::console::cancel)->isEnabled());
    sim->releaseGate();
    ASSERT_TRUE(waitUntil([&] { return context.racingDay().state().CurrentHeat == 2; }, 5000));
    EXPECT_EQ(root.read(QStringLiteral("OpenClass/OC_Results.dat")),
        QByteArray("\"ANN - 1\",\"BOB - 2\",\"CY - 3\",\"2.83\",\"2.90\",\"3.10\"\r\n"));

    // Heat 2: lane 3 has no car; the timer ends the heat at its own timeout.
    // The gate was left open after the release: START RACE says so.
    click(window, names::console::startRace);
    ASSERT_TRUE(waitUntil(
        [&] {
            return textOf(window, names::console::status).contains(QStringLiteral("close the start gate"));
        },
        3000));
    sim->setGateOpen(false);
    click(window, names::console::startRace);
    ASSERT_TRUE(waitUntil(
        [&] {
            return textOf(window, names::console::status)
                == QStringLiteral("The timer is ready: release the cars...");
        },
        5000));
    sim->releaseGate();
    ASSERT_TRUE(waitUntil(
        [&] { return textOf(window, names::console::status) == QStringLiteral("RACING COMPLETE..."); },
        5000));
    EXPECT_TRUE(root.read(QStringLiteral("OpenClass/OC_Results.dat"))
                    .endsWith("\"DEE - 4\",\"ED - 5\",\"\",\"2.50\",\"2.60\",\"9.99\"\r\n"));
    // Once the cars were off nothing more went to the timer but its gate
    // question until then.
    const QList<QByteArray> all = sim->messagesFromConsole();
    EXPECT_EQ(all.last(), "RG");

    auto journal = readJournal(root.root());
    ASSERT_TRUE(journal);
    ASSERT_EQ(journal->size(), 2);
    EXPECT_EQ(journal->at(0).programme, QStringLiteral("Open Class"));
    EXPECT_EQ(journal->at(0).lanes[0], (JournalLane { QStringLiteral("2.832"), 1, true }));
    EXPECT_EQ(journal->at(0).lanes[1], (JournalLane { QStringLiteral("2.904"), 2, true }));
    EXPECT_EQ(journal->at(1).lanes[2], (JournalLane { QStringLiteral("0.000"), 0, false }));
    EXPECT_TRUE(window->problemText().isEmpty()) << window->problemText().toStdString();
}

TEST_F(TimerHeat, AnOpenGateIsSaidAndTheHeatIsNotStarted)
{
    open("champ", { { 2.5, 2.6, 2.7 } }, true);
    click(window, names::console::startRace);
    ASSERT_TRUE(waitUntil(
        [&] {
            return textOf(window, names::console::status).contains(QStringLiteral("close the start gate"));
        },
        3000));
    EXPECT_EQ(sim->messagesFromConsole(), (QList<QByteArray> { "on\r", "rs\r" }));
    EXPECT_TRUE(child<QWidget>(window, names::console::startRace)->isEnabled());
}

} // namespace

namespace {

// A timer on a pseudo-terminal the test plays by hand, named by a link as
// /dev/serial/by-id names an adapter, so it can be "plugged back in" on a new line.
TEST(TimerUnplugged, AResultSentAfterTheTimerIsPluggedBackInIsReadAndAskedAbout)
{
    TestRoot root;
    QTemporaryDir byId;
    const QString device = byId.filePath(QStringLiteral("usb-Fast_Track_P2-if00-port0"));
    auto first = std::make_unique<Pty>();
    ASSERT_TRUE(QFile::link(first->slavePath(), device));

    TrackDay context;
    context.root = root.root();
    context.site.simulate = false;
    context.serialPort = device;
    root.write(QStringLiteral("system/RaceControlSetup.ini"), "a,b,10,c,1,d,1,e,1,f,500\r\n");
    root.write(QStringLiteral("system/heatchecks.ini"), "[HeatChecks]\nMinimumLaneTime=0.05\n");
    root.write(QStringLiteral("system/timer.ini"), "[timer]\nfamily=fasttrackp\n");
    RecordWriter registry;
    const char *names[] = { "ANN", "BOB", "CY", "DEE", "ED", "FAY", "GUS" };
    for (int i = 0; i < 7; ++i)
        registry.record({ Field::text(names[i]), Field::text(QString::number(i + 1)), Field::number(5) });
    root.write(QStringLiteral("system/patrol_info.dat"), registry.take());
    ASSERT_TRUE(LoadRegistry(root.root(), registryPath(root.root()), QString()).ok());
    RecordWriter heatList;
    heatList.record({ Field::text("ANN - 1"), Field::text("BOB - 2"), Field::text("CY - 3"), Field::number(0),
        Field::number(1), Field::number(2) });
    root.write(QStringLiteral("OpenClass/OC_RaceEvent.dat"), heatList.take());
    QPointer<RaceControlWindow> window = new RaceControlWindow(context);
    window->show();
    click(window, names::console::loadOpenClass);

    click(window, names::console::startRace);
    ASSERT_EQ(
        textOf(window, names::console::status), QStringLiteral("The timer is ready: release the cars..."));
    first->closeMaster();
    QFile::remove(device);
    ASSERT_TRUE(
        waitUntil([&] { return window->problemText().contains(QStringLiteral("has gone away")); }, 3000));

    Pty second;
    ASSERT_TRUE(QFile::link(second.slavePath(), device));
    ASSERT_TRUE(
        waitUntil([&] { return !window->problemText().contains(QStringLiteral("has gone away")); }, 5000))
        << window->problemText().toStdString();
    ASSERT_TRUE(second.write("A=2.500! B=2.600  C=2.700  \n\r"));
    // Read, and asked about: the line was down while the heat ran.
    ASSERT_TRUE(
        waitUntil([&] { return child<QWidget>(window, names::question::choice1)->isVisible(); }, 3000));
    EXPECT_TRUE(textOf(window, names::question::reasons).contains(QStringLiteral("dropped during this heat")))
        << textOf(window, names::question::reasons).toStdString();
    EXPECT_EQ(textOf(window, names::console::laneTime[0]), QStringLiteral("2.50"));
    EXPECT_EQ(textOf(window, names::console::laneTime[2]), QStringLiteral("2.70"));
    click(window, names::question::choice1); // "Record"
    ASSERT_TRUE(waitUntil(
        [&] { return root.read(QStringLiteral("OpenClass/OC_Results.dat")).contains("2.50"); }, 3000));
    EXPECT_EQ(root.read(QStringLiteral("OpenClass/OC_Results.dat")),
        QByteArray("\"ANN - 1\",\"BOB - 2\",\"CY - 3\",\"2.50\",\"2.60\",\"2.70\"\r\n"));
    delete window.data();
}

} // namespace
