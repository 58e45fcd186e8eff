#include "track/EquipmentTests.h"

#include "files/Clock.h"
#include "track/ControllerLink.h"
#include "track/SerialLinkFactory.h"
#include "tracksim/TrackSimulator.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using namespace hb;
using Place = EquipmentTests::Place;
using Status = EquipmentTests::Status;
using Step = EquipmentTests::Step;

namespace {

// The track controller as these tests play it: what the tests send is kept,
// the answers are delivered by hand, and the port can be made to fail.
class FakeLink final : public ControllerLink {
public:
    bool ensureOpen() override
    {
        if (failOpen) {
            emit problem(QStringLiteral("/dev/ttyFAKE cannot be opened"));
            return m_open = false;
        }
        if (!m_open)
            emit recovered();
        return m_open = true;
    }
    bool send(const QByteArray &message) override
    {
        if (!ensureOpen())
            return false;
        sent.append(message);
        return true;
    }
    bool isOpen() const override { return m_open; }
    void close() override { m_open = false; }
    QString deviceName() const override { return QStringLiteral("/dev/ttyFAKE"); }
    void setReading(bool) override { }

    void answer(const char *characters)
    {
        for (const char *c = characters; *c; ++c)
            emit characterReceived(*c, 0);
    }

    QList<QByteArray> sent;
    bool failOpen = false;

private:
    bool m_open = false;
};

class EquipmentTestsTest : public ::testing::Test {
protected:
    // Each character from the controller followed by a tick, as the panel's
    // periodic check would most likely see them.
    void answerAndTick(const char *characters)
    {
        for (const char *c = characters; *c; ++c) {
            const char one[] = { *c, '\0' };
            link.answer(one);
            tests.tick();
        }
    }
    std::array<Place, 3> places() const
    {
        return { tests.finishPlace(1), tests.finishPlace(2), tests.finishPlace(3) };
    }
    // Back at ready with nothing running and every control usable again.
    void expectAllBackAtReady()
    {
        EXPECT_EQ(tests.status(), Status::Ready);
        EXPECT_FALSE(tests.sensorTestRunning() || tests.ledTestRunning() || tests.valveTestRunning()
            || tests.testRaceRunning());
        EXPECT_FALSE(tests.awaitingAnswer());
        EXPECT_TRUE(tests.equipmentEnabled());
        EXPECT_TRUE(tests.raceControlsEnabled());
        EXPECT_TRUE(tests.runTestRaceEnabled());
        EXPECT_FALSE(tests.cancelEnabled());
        EXPECT_FALSE(tests.doneVisible());
        EXPECT_EQ(tests.litSensor(), 0);
    }

    FakeLink link;
    EquipmentTests tests { link };
    QSignalSpy waitStarted { &tests, &EquipmentTests::answerWaitStarted };
    QSignalSpy waitStopped { &tests, &EquipmentTests::answerWaitStopped };
};

struct Start {
    const char *name;
    void (EquipmentTests::*press)();
    const char *message;
    Status status;
    int waitMs; // 0: no wait
    Step step;
};

} // namespace

TEST_F(EquipmentTestsTest, OpensReadyWithNothingSentAndNothingAwaited)
{
    EXPECT_EQ(tests.status(), Status::Ready);
    EXPECT_TRUE(tests.cancelEnabled()); // as the panel always opened
    EXPECT_TRUE(tests.runTestRaceEnabled());
    EXPECT_TRUE(tests.equipmentEnabled());
    EXPECT_TRUE(tests.raceControlsEnabled());
    EXPECT_FALSE(tests.doneVisible());
    EXPECT_FALSE(tests.trackReady());
    EXPECT_EQ(places(), (std::array { Place::None, Place::None, Place::None }));
    EXPECT_FALSE(tests.noAnswer());
    EXPECT_TRUE(tests.portProblem().isEmpty());
    tests.tick();
    EXPECT_TRUE(link.sent.isEmpty());
    EXPECT_FALSE(link.isOpen());
    EXPECT_FALSE(tests.awaitingAnswer());
}

TEST_F(EquipmentTestsTest, EachTestSendsItsMessageAndTheControllersStopEndsIt)
{
    const Start starts[] = {
        { "LEDs", &EquipmentTests::startLedTest, "T1", Status::LedTesting, EquipmentTests::AnswerWaitMs,
            Step::LedTest },
        { "valve", &EquipmentTests::startValveTest, "T2", Status::ValveTesting, EquipmentTests::AnswerWaitMs,
            Step::ValveTest },
        // The sensors answer only when the official trips them, however long that takes.
        { "sensors", &EquipmentTests::startSensorTest, "T3", Status::SensorTesting, 0, Step::LedTest },
        { "test race", &EquipmentTests::runTestRace, "T4", Status::TestingRaceTrack,
            EquipmentTests::TestRaceAnswerWaitMs, Step::TestRace },
    };
    for (const Start &s : starts) {
        SCOPED_TRACE(s.name);
        link.sent.clear();
        waitStarted.clear();
        waitStopped.clear();
        (tests.*s.press)();
        EXPECT_EQ(link.sent, QList<QByteArray> { s.message });
        EXPECT_EQ(tests.status(), s.status);
        EXPECT_EQ(tests.awaitingAnswer(), s.waitMs != 0);
        if (s.waitMs != 0) {
            ASSERT_EQ(waitStarted.count(), 1);
            EXPECT_EQ(waitStarted.at(0).at(0).toInt(), s.waitMs);
            EXPECT_EQ(tests.answerWaitMs(), s.waitMs);
            EXPECT_EQ(tests.awaitedStep(), s.step);
        }
        tests.tick();
        // A test race leaves the equipment tests alone, and they the test race.
        const bool race = s.status == Status::TestingRaceTrack;
        EXPECT_EQ(tests.equipmentEnabled(), !race);
        EXPECT_EQ(tests.raceControlsEnabled(), race);
        EXPECT_EQ(tests.runTestRaceEnabled(), !race);
        if (s.status == Status::SensorTesting) {
            EXPECT_TRUE(tests.doneVisible());
        }

        link.answer("*");
        EXPECT_EQ(tests.status(), Status::Ready);
        EXPECT_FALSE(tests.awaitingAnswer());
        EXPECT_EQ(waitStopped.count(), s.waitMs != 0 ? 1 : 0);
        EXPECT_EQ(tests.trackReady(), race);
        tests.tick();
        EXPECT_TRUE(tests.equipmentEnabled());
        EXPECT_TRUE(tests.raceControlsEnabled());
        EXPECT_TRUE(tests.runTestRaceEnabled());
        EXPECT_EQ(link.sent.size(), 1);
    }
}

TEST_F(EquipmentTestsTest, TheSensorTestLightsOneIndicatorAtATimeUntilDoneAndTheControllersStop)
{
    tests.startSensorTest();
    for (const auto &[character, lit] : { std::pair { "1", 1 }, { "3", 3 }, { "x", 0 }, { "2", 2 } }) {
        link.answer(character);
        EXPECT_EQ(tests.litSensor(), lit) << character;
        EXPECT_EQ(tests.status(), Status::SensorTesting);
    }
    EXPECT_FALSE(tests.awaitingAnswer());

    tests.doneTestingSensors();
    EXPECT_EQ(link.sent, (QList<QByteArray> { "T3", "*" }));
    EXPECT_FALSE(tests.doneVisible());
    EXPECT_TRUE(tests.awaitingAnswer());
    EXPECT_EQ(tests.answerWaitMs(), EquipmentTests::AnswerWaitMs);
    EXPECT_EQ(tests.awaitedStep(), Step::DoneTestingSensors);
    EXPECT_EQ(tests.status(), Status::SensorTesting); // until the controller stops

    link.answer("*");
    EXPECT_FALSE(tests.sensorTestRunning());
    EXPECT_EQ(tests.litSensor(), 0);
    EXPECT_EQ(tests.status(), Status::Ready);
    // The test is over: a late trip lights nothing.
    link.answer("2");
    EXPECT_EQ(tests.litSensor(), 0);
}

TEST_F(EquipmentTestsTest, TestRacePlacesFollowTheOrderOfTheReportsOfTheLanesInUse)
{
    struct Case {
        std::array<bool, 3> used;
        const char *reports; // each followed by a tick
        std::array<Place, 3> places;
    };
    const Case cases[] = {
        { { true, true, true }, "231", { Place::Third, Place::First, Place::Second } },
        { { true, false, true }, "31", { Place::Second, Place::None, Place::First } },
        // A report of an unticked lane lights nothing and counts for nothing.
        { { true, false, true }, "213", { Place::First, Place::None, Place::Second } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.reports);
        for (int lane = 1; lane <= 3; ++lane)
            tests.setLaneUsed(lane, c.used[size_t(lane - 1)]);
        link.sent.clear();
        tests.runTestRace();
        EXPECT_EQ(places(), (std::array { Place::None, Place::None, Place::None }));
        const std::string reports = c.reports;
        answerAndTick(reports.substr(0, reports.size() - 1).c_str());
        EXPECT_EQ(link.sent, QList<QByteArray> { "T4" }); // not before every lane in use was seen
        answerAndTick(reports.substr(reports.size() - 1).c_str());
        EXPECT_EQ(places(), c.places);

        // The automatic stop, and its wait from the first.
        EXPECT_EQ(link.sent, (QList<QByteArray> { "T4", "*" }));
        EXPECT_TRUE(tests.awaitingAnswer());
        EXPECT_EQ(tests.awaitedStep(), Step::AutomaticStop);
        EXPECT_EQ(tests.answerWaitMs(), EquipmentTests::AnswerWaitMs);
        EXPECT_FALSE(tests.trackReady());
        link.answer("*");
        EXPECT_TRUE(tests.trackReady());
        EXPECT_EQ(places(), c.places);
        tests.tick();
        expectAllBackAtReady();

        // A stop with no test running changes nothing and sends nothing.
        link.answer("*");
        tests.tick();
        expectAllBackAtReady();
        EXPECT_TRUE(tests.trackReady());
        EXPECT_EQ(places(), c.places);
        EXPECT_EQ(link.sent.size(), 2);
    }
}

TEST_F(EquipmentTestsTest, TheAutomaticStopIsSentOnEveryTickButItsWaitStartsOnce)
{
    tests.runTestRace();
    answerAndTick("132");
    EXPECT_EQ(tests.awaitedStep(), Step::AutomaticStop);
    EXPECT_EQ(waitStarted.back().at(0).toInt(), EquipmentTests::AnswerWaitMs);
    const qsizetype starts = waitStarted.count();
    tests.tick();
    tests.tick();
    EXPECT_EQ(link.sent, (QList<QByteArray> { "T4", "*", "*", "*" }));
    EXPECT_EQ(waitStarted.count(), starts);
    link.answer("*");
    tests.tick();
    EXPECT_EQ(link.sent.size(), 4);
    EXPECT_TRUE(tests.trackReady());
}

TEST_F(EquipmentTestsTest, AReportMissedByTheTickLeavesTheRaceToCancel)
{
    tests.setLaneUsed(3, false);
    tests.runTestRace();
    link.answer("1");
    link.answer("2"); // "1" replaced before any tick saw it
    tests.tick();
    tests.tick();
    EXPECT_EQ(link.sent, QList<QByteArray> { "T4" });
    EXPECT_EQ(places(), (std::array { Place::First, Place::Second, Place::None }));

    tests.cancelTestRace();
    EXPECT_EQ(link.sent, (QList<QByteArray> { "T4", "*" }));
    EXPECT_FALSE(tests.cancelEnabled());
    EXPECT_EQ(tests.awaitedStep(), Step::Cancel);
    EXPECT_EQ(tests.answerWaitMs(), EquipmentTests::AnswerWaitMs);
    tests.tick();
    EXPECT_EQ(link.sent.size(), 2); // a cancelled race is not stopped again
    link.answer("*");
    tests.tick();
    expectAllBackAtReady();
    EXPECT_TRUE(tests.trackReady());
}

TEST_F(EquipmentTestsTest, RunTestRaceFollowsTheLanesInUseAtTheNextTick)
{
    for (int lane = 1; lane <= 3; ++lane)
        tests.setLaneUsed(lane, false);
    EXPECT_TRUE(tests.runTestRaceEnabled());
    tests.tick();
    EXPECT_FALSE(tests.runTestRaceEnabled());
    tests.setLaneUsed(2, true);
    tests.tick();
    EXPECT_TRUE(tests.runTestRaceEnabled());
}

TEST_F(EquipmentTestsTest, AnyAnswerButTheStopStartsTheWaitAgain)
{
    tests.runTestRace();
    link.answer("2");
    link.answer("x");
    ASSERT_EQ(waitStarted.count(), 3);
    for (const QList<QVariant> &start : waitStarted)
        EXPECT_EQ(start.at(0).toInt(), EquipmentTests::TestRaceAnswerWaitMs);
    EXPECT_EQ(waitStopped.count(), 0);
    // A stop with nothing awaited stops nothing.
    link.answer("*");
    link.answer("*");
    EXPECT_EQ(waitStopped.count(), 1);
    EXPECT_EQ(waitStarted.count(), 3);
}

TEST_F(EquipmentTestsTest, AWaitThatRunsOutSaysSoStopsTheControllerAndComesBackToReady)
{
    struct Case {
        const char *name;
        std::function<void()> steps;
        Step step;
        int seconds;
    };
    const Case cases[] = {
        { "LEDs", [this] { tests.startLedTest(); }, Step::LedTest, 5 },
        { "valve", [this] { tests.startValveTest(); }, Step::ValveTest, 5 },
        { "test race", [this] { tests.runTestRace(); }, Step::TestRace, 15 },
        { "cancel",
            [this] {
                tests.runTestRace();
                answerAndTick("1");
                tests.cancelTestRace();
            },
            Step::Cancel, 5 },
        { "automatic stop",
            [this] {
                tests.runTestRace();
                answerAndTick("123");
            },
            Step::AutomaticStop, 5 },
        { "done",
            [this] {
                tests.startSensorTest();
                answerAndTick("2");
                tests.doneTestingSensors();
            },
            Step::DoneTestingSensors, 5 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.steps();
        tests.tick();
        ASSERT_TRUE(tests.awaitingAnswer());
        const qsizetype sentBefore = link.sent.size();
        waitStopped.clear();

        tests.answerTimedOut();
        ASSERT_TRUE(tests.noAnswer());
        EXPECT_EQ(tests.noAnswer()->step, c.step);
        EXPECT_EQ(tests.noAnswer()->seconds, c.seconds);
        // The controller is told to stop too, in case it was only slow.
        ASSERT_EQ(link.sent.size(), sentBefore + 1);
        EXPECT_EQ(link.sent.back(), QByteArray("*"));
        EXPECT_EQ(waitStopped.count(), 1);
        tests.tick();
        expectAllBackAtReady();

        // No test runs any more: a late report lights nothing, and nothing more is sent.
        const std::array<Place, 3> before = places();
        answerAndTick("2");
        EXPECT_EQ(places(), before);
        EXPECT_EQ(tests.litSensor(), 0);
        EXPECT_EQ(link.sent.size(), sentBefore + 1);
        // The controller is heard from after all: the words go.
        EXPECT_FALSE(tests.noAnswer());

        // A second timeout with nothing awaited gives nothing up.
        tests.answerTimedOut();
        EXPECT_FALSE(tests.noAnswer());
        EXPECT_EQ(link.sent.size(), sentBefore + 1);
    }
}

TEST_F(EquipmentTestsTest, TheNextTestTakesTheNoAnswerWordsAway)
{
    tests.startLedTest();
    tests.answerTimedOut();
    ASSERT_TRUE(tests.noAnswer());
    tests.startValveTest();
    EXPECT_FALSE(tests.noAnswer());
}

TEST_F(EquipmentTestsTest, AMessageThatCannotGoOutStartsNothingAndThePortsWordsAreShown)
{
    link.failOpen = true;
    QSignalSpy changed(&tests, &EquipmentTests::changed);
    for (void (EquipmentTests::*press)() :
        { &EquipmentTests::startLedTest, &EquipmentTests::startValveTest, &EquipmentTests::startSensorTest,
            &EquipmentTests::runTestRace, &EquipmentTests::cancelTestRace }) {
        (tests.*press)();
        EXPECT_EQ(tests.status(), Status::Ready);
        EXPECT_FALSE(tests.awaitingAnswer());
        EXPECT_TRUE(tests.cancelEnabled());
        EXPECT_TRUE(tests.equipmentEnabled());
    }
    EXPECT_EQ(tests.portProblem(), QStringLiteral("/dev/ttyFAKE cannot be opened"));
    EXPECT_GE(changed.count(), 1);
    EXPECT_TRUE(link.sent.isEmpty());

    // The controller is plugged in: the next test opens it and the words go.
    link.failOpen = false;
    tests.startLedTest();
    EXPECT_TRUE(tests.portProblem().isEmpty());
    EXPECT_EQ(tests.status(), Status::LedTesting);
}

TEST(EquipmentTestsSimulator, ATestRaceAgainstTheSimulatorsOwnTimes)
{
    TrackSimulatorOptions o;
    o.testRace = { 0.45, 0.15, 0.30 };
    // The controller does not end the test race by itself: the automatic stop must.
    o.finishDelayMs = 60000;
    o.raceTimeoutMs = 0;
    TrackSimulator sim(o);
    ASSERT_TRUE(sim.start());
    SystemClock clock;
    std::unique_ptr<ControllerLink> link = makeSerialLink(sim.devicePath(), clock);
    EquipmentTests tests(*link);

    tests.runTestRace();
    // Ticked while the event loop runs; the places depend only on the order of the reports.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            tests.tick();
            return tests.trackReady();
        },
        3000));
    EXPECT_EQ(tests.finishPlace(1), Place::Third);
    EXPECT_EQ(tests.finishPlace(2), Place::First);
    EXPECT_EQ(tests.finishPlace(3), Place::Second);
    EXPECT_EQ(tests.status(), Status::Ready);
    EXPECT_FALSE(tests.awaitingAnswer());
    // The test race, then the automatic stop (again on each tick until the controller answered),
    // which the controller answered.
    const QList<QByteArray> sent = sim.messagesFromConsole();
    ASSERT_GE(sent.size(), 2);
    EXPECT_EQ(sent.front(), QByteArray("T4"));
    for (qsizetype i = 1; i < sent.size(); ++i)
        EXPECT_EQ(sent.at(i), QByteArray("*"));
}
