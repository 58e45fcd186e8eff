// Heats run end to end over a real pseudo-terminal: the console's own serial
// link against the track simulator, with simulate mode off. The clock is a fake
// one the test moves (safe to read from the link's reader thread), so the lane
// times do not depend on how fast the machine is.

#include "event/TrackDay.h"
#include "event/registry/Registry.h"
#include "event/registry/RegistryLoad.h"
#include "files/RecordWriter.h"
#include "ui/ControlNames.h"
#include "ui/RaceControlWindow.h"

#include "tracksim/TrackSimulator.h"

#include "support/GuiHelpers.h"
#include "support/TestRoot.h"

#include <QPointer>
#include <QTest>

#include <atomic>

#include <gtest/gtest.h>

using namespace hb;
using namespace hb::test;

namespace {

class SharedFakeClock final : public Clock {
public:
    QDateTime now() const override
    {
        return QDateTime(QDate(2007, 1, 21), QTime(13, 45, 2)).addMSecs(m_ns / 1000000);
    }
    std::int64_t monotonicNs() const override { return m_ns.load(); }
    void setMs(std::int64_t ms) { m_ns.store(ms * 1000000); }

private:
    std::atomic<std::int64_t> m_ns { 0 };
};

class SerialHeat : public ::testing::Test {
protected:
    void SetUp() override
    {
        TrackSimulatorOptions o;
        o.releaseDelayMs = 0;
        o.raceTimeoutMs = 0;
        // No lane reports by itself: the test sends each once it has set the
        // clock to the moment the lane finishes.
        o.heats.assign(2, LaneTimes {});
        sim = std::make_unique<TrackSimulator>(o);
        QString error;
        ASSERT_TRUE(sim->start(&error)) << error.toStdString();

        context.root = root.root();
        context.clock = &clock;
        context.site.simulate = false;
        context.serialPort = sim->devicePath();
        root.write(QStringLiteral("system/RaceControlSetup.ini"), "a,b,10,c,1,d,1,e,1,f,500\r\n");
        // Seven Open Class racers, with their rosters as a program start leaves them.
        RecordWriter registry;
        const char *names[] = { "ANN", "BOB", "CY", "DEE", "ED", "FAY", "GUS" };
        for (int i = 0; i < 7; ++i)
            registry.record({ Field::text(names[i]), Field::text(QString::number(i + 1)), Field::number(5) });
        root.write(QStringLiteral("system/patrol_info.dat"), registry.take());
        ASSERT_TRUE(LoadRegistry(root.root(), registryPath(root.root()), QString()).ok());
        RecordWriter heats;
        heats.record({ Field::text("ANN - 1"), Field::text("BOB - 2"), Field::text("CY - 3"),
            Field::number(0), Field::number(1), Field::number(2) });
        heats.record({ Field::text("DEE - 4"), Field::text("ED - 5"), Field::text("none"), Field::number(3),
            Field::number(4), Field::number(0) });
        root.write(QStringLiteral("OpenClass/OC_RaceEvent.dat"), heats.take());

        window = new RaceControlWindow(context); // the real serial link
        window->show();
        click(window, names::console::loadOpenClass);
    }
    void TearDown() override
    {
        delete window.data();
        sim.reset();
    }

    // START RACE and the start lights, without waiting for them.
    void startHeat()
    {
        click(window, names::console::startRace);
        ASSERT_TRUE(window->fireTimer(names::console::startLights));
        ASSERT_TRUE(window->fireTimer(names::console::startLights));
        green = clock.monotonicNs() / 1000000;
    }
    bool placed(int lane)
    {
        return window->heat().lanePlace(lane) != 0 && window->heat().lanePlace(lane) != 999;
    }
    // The lane's car is home msAfterGreen after green: its report goes over the line.
    void finish(int lane, int msAfterGreen)
    {
        clock.setMs(green + msAfterGreen);
        sim->sendToConsole(QByteArray::number(lane));
        ASSERT_TRUE(waitUntil([&] { return placed(lane); }, 3000)) << "lane " << lane;
    }

    TestRoot root;
    SharedFakeClock clock;
    TrackDay context;
    std::unique_ptr<TrackSimulator> sim;
    QPointer<RaceControlWindow> window;
    std::int64_t green = 0;
};

TEST_F(SerialHeat, AHeatOverThePortIsTimedFromTheStampsAndRecorded)
{
    clock.setMs(1000);
    startHeat();
    ASSERT_TRUE(waitUntil([&] { return sim->messagesFromConsole().value(0) == QByteArray("SR"); }, 2000));
    ASSERT_NO_FATAL_FAILURE(finish(1, 2535)); // lane 1 arrives while the clock reads this
    ASSERT_NO_FATAL_FAILURE(finish(2, 2615));
    ASSERT_NO_FATAL_FAILURE(finish(3, 2739));
    clock.setMs(green + 2800);
    // Race over at the clock's next tick; the controller's "*" ends its race,
    // and the recording step follows on its own.
    ASSERT_TRUE(waitUntil([&] { return window->heat().raceOver(); }, 3000));
    sim->sendToConsole("*");
    ASSERT_TRUE(waitUntil([&] { return context.racingDay().state().CurrentHeat == 2; }, 3000));
    EXPECT_EQ(root.read(QStringLiteral("OpenClass/OC_Results.dat")),
        QByteArray("\"ANN - 1\",\"BOB - 2\",\"CY - 3\",\"2.53\",\"2.61\",\"2.73\"\r\n"));
    EXPECT_EQ(sim->messagesFromConsole(), QList<QByteArray> { "SR" });
    EXPECT_EQ(textOf(window, names::console::laneRacer[0]), QStringLiteral("DEE - 4"));
    EXPECT_TRUE(window->problemText().isEmpty()) << window->problemText().toStdString();

    // Heat 2, lane 3 empty: the console ends the controller's race with "*".
    clock.setMs(green + 10000);
    startHeat();
    ASSERT_TRUE(waitUntil([&] { return sim->heatsStarted() == 2; }, 2000));
    ASSERT_NO_FATAL_FAILURE(finish(1, 3000));
    ASSERT_NO_FATAL_FAILURE(finish(2, 3500));
    clock.setMs(green + 3600);
    ASSERT_TRUE(waitUntil(
        [&] { return textOf(window, names::console::status) == QStringLiteral("RACING COMPLETE..."); },
        3000));
    EXPECT_EQ(sim->messagesFromConsole(), (QList<QByteArray> { "SR", "SR", "*" }));
    EXPECT_TRUE(root.read(QStringLiteral("OpenClass/OC_Results.dat"))
                    .endsWith("\"DEE - 4\",\"ED - 5\",\"\",\"3.00\",\"3.50\",\"9.99\"\r\n"));
}

TEST_F(SerialHeat, APortThatGoesAwayIsShownAndTheWindowGoesOn)
{
    const QString device = sim->devicePath();
    startHeat();
    ASSERT_TRUE(waitUntil([&] { return sim->messagesFromConsole().value(0) == QByteArray("SR"); }, 2000));
    sim->closeLine();
    ASSERT_TRUE(waitUntil([&] { return !window->problemText().isEmpty(); }, 3000));
    EXPECT_TRUE(window->problemText().contains(device)) << window->problemText().toStdString();
    // The heat goes on without its controller. (Nothing more is sent here: once
    // the line is gone its device name may already belong to another test's
    // pseudo-terminal. The next START RACE trying again is shown with a fake link.)
    clock.setMs(green + 1500);
    EXPECT_TRUE(window->fireTimer(names::console::raceClock));
    EXPECT_EQ(textOf(window, names::console::laneTime[0]), QStringLiteral("1.50"));
    EXPECT_TRUE(child<QWidget>(window, names::console::cancel)->isEnabled());
}

} // namespace
