#include "ui/ControlPanel.h"

#include "event/TrackDay.h"
#include "support/GuiHelpers.h"
#include "tracksim/TrackSimulator.h"
#include "ui/ControlNames.h"
#include "ui/Lamp.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace hb;
using hb::test::child;
using hb::test::click;
using hb::test::textOf;
// The panel's controls, by their object names.
namespace cp = hb::names::controlPanel;

namespace {

const QColor kYellow(255, 255, 0);
const QColor kGreen(0, 255, 0);
const QColor kRed(255, 0, 0);
const QColor kLightGrey(192, 192, 192);
const QColor kNavy(0, 0, 128);
const QColor kWhite(255, 255, 255);
const QColor kReadyGreen(0, 128, 0);

// The controller as these tests play it: the test race and the sensor test
// report only what the test sends; the LED and valve tests end by themselves.
TrackSimulatorOptions handDrivenController()
{
    TrackSimulatorOptions o;
    o.testRace = { std::nullopt, std::nullopt, std::nullopt };
    o.raceTimeoutMs = 0;
    o.sensorTripsMs = {};
    o.testDurationMs = 50;
    return o;
}

class ControlPanelTest : public ::testing::Test {
protected:
    void SetUp() override { openPanel(handDrivenController()); }

    void openPanel(TrackSimulatorOptions options)
    {
        sim = std::make_unique<TrackSimulator>(std::move(options));
        ASSERT_TRUE(sim->start());
        context.serialPort = sim->devicePath();
        panel = new ControlPanel(context);
        panel->show();
    }

    void TearDown() override
    {
        delete panel.data();
        sim.reset();
    }

    // Timer1 is ticked by hand, so a test decides what each tick sees.
    void driveTimer1ByHand() { child<QTimer>(panel, cp::tick)->stop(); }
    void tick() { panel->checkTests(); }

    QColor lamp(QLatin1StringView name) { return child<Lamp>(panel, name)->color(); }
    QColor background(QLatin1StringView name)
    {
        return child<QWidget>(panel, name)->palette().color(QPalette::Window);
    }
    QColor foreground(QLatin1StringView name)
    {
        return child<QWidget>(panel, name)->palette().color(QPalette::WindowText);
    }
    bool enabled(QLatin1StringView name) { return child<QWidget>(panel, name)->isEnabled(); }
    void setLane(int lane, bool used)
    {
        child<QCheckBox>(panel, cp::useLane[size_t(lane - 1)])->setChecked(used);
    }

    // The controller reports and the panel has handled it.
    void report(const QByteArray &text, const std::function<bool()> &handled)
    {
        sim->sendToConsole(text);
        ASSERT_TRUE(QTest::qWaitFor(handled, 2000))
            << "the panel did not show \"" << text.toStdString() << "\"";
    }
    // The controller reports, and the panel has had every character, whatever
    // it made of them: a listener connected after the panel's own hears each
    // character after the panel.
    void deliver(const QByteArray &text)
    {
        int heard = 0;
        const QMetaObject::Connection listening = QObject::connect(&panel->link(),
            &ControllerLink::characterReceived, panel, [&heard](char, std::int64_t) { ++heard; });
        sim->sendToConsole(text);
        const bool all = QTest::qWaitFor([&] { return heard == text.size(); }, 2000);
        QObject::disconnect(listening);
        ASSERT_TRUE(all) << "the panel did not get \"" << text.toStdString() << "\"";
    }
    bool waitForMessages(const QList<QByteArray> &expected)
    {
        return QTest::qWaitFor([&] { return sim->messagesFromConsole() == expected; }, 2000);
    }
    // Every message the panel has sent so far. A marker sent on the panel's
    // link after them reaches the controller after them, so once the marker is
    // in, so is every message before it.
    QList<QByteArray> messagesSoFar()
    {
        QCoreApplication::processEvents(); // what the panel had still to do
        EXPECT_TRUE(panel->link().send("#"));
        const int marker = ++m_markers;
        QList<QByteArray> before;
        const bool in = QTest::qWaitFor(
            [&] {
                before.clear();
                int markers = 0;
                for (const LineEvent &e : sim->events()) {
                    if (e.kind == LineEvent::Ignored && ++markers == marker)
                        return true;
                    if (e.kind == LineEvent::FromConsole)
                        before.append(e.text);
                }
                return false;
            },
            2000);
        EXPECT_TRUE(in) << "the marker did not reach the controller";
        return before;
    }
    bool showsReady()
    {
        return textOf(panel, cp::status) == QLatin1String("Ready") && foreground(cp::status) == kYellow
            && background(cp::status) == kReadyGreen;
    }

    TrackDay context;
    std::unique_ptr<TrackSimulator> sim;
    QPointer<ControlPanel> panel;
    int m_markers = 0;
};

QColor buttonFace()
{
    return QApplication::palette().color(QPalette::Button);
}

} // namespace

TEST_F(ControlPanelTest, OpensReadyWithEveryControlCaptionAndHint)
{
    EXPECT_EQ(panel->objectName(), cp::window);
    EXPECT_EQ(panel->windowTitle(), QStringLiteral("  Control Panel"));
    EXPECT_TRUE(showsReady());

    struct Button {
        QLatin1StringView name;
        const char *caption, *hint;
    };
    for (const Button &b : { Button { cp::sensorTest, "Sensor Test", "Check Finish Line Sensors" },
             Button { cp::valveTest, "Test S.V.", "Energize Starting Solenoid Valve" },
             Button { cp::ledTest, "Test LEDs", "Turn on all LEDs" },
             Button { cp::doneTestingSensors, "Done?", "Press -  When Done Testing Sensors" },
             Button { cp::runTestRace, "Run Test Race", "Test Race Control Functions" },
             Button { cp::cancel, "Cancel", "Test Race Control Functions" },
             Button { cp::exitButton, "EXIT", "Exit Control Panel" } }) {
        auto *w = child<QPushButton>(panel, b.name);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->text(), QLatin1String(b.caption)) << b.name.data();
        EXPECT_EQ(w->toolTip(), QLatin1String(b.hint)) << b.name.data();
    }
    EXPECT_FALSE(child<QWidget>(panel, cp::doneTestingSensors)->isVisible());
    EXPECT_EQ(textOf(panel, cp::equipmentFrame), QStringLiteral("Test Equipment Control Panel"));
    EXPECT_EQ(textOf(panel, cp::raceFrame), QStringLiteral("Test Race Control"));
    for (int i = 1; i <= 3; ++i) {
        auto *box = child<QCheckBox>(panel, cp::useLane[size_t(i - 1)]);
        EXPECT_EQ(box->text(), QStringLiteral("Use Lane %1").arg(i));
        EXPECT_TRUE(box->isChecked());
        const QLatin1StringView sensor = cp::sensor[size_t(i - 1)];
        EXPECT_EQ(textOf(panel, sensor), QStringLiteral("L%1").arg(i));
        EXPECT_EQ(child<QWidget>(panel, sensor)->palette().color(QPalette::Window), buttonFace());
        EXPECT_EQ(child<Lamp>(panel, cp::finishLamp[size_t(i - 1)])->color(), kLightGrey);
    }
    EXPECT_EQ(lamp(cp::placeKey[0]), kYellow);
    EXPECT_EQ(lamp(cp::placeKey[1]), kGreen);
    EXPECT_EQ(lamp(cp::placeKey[2]), kRed);
    EXPECT_EQ(lamp(cp::trackReady), kLightGrey);
    EXPECT_EQ(child<QLabel>(panel, cp::status)->accessibleDescription(), QStringLiteral("Status"));

    auto *timer1 = child<QTimer>(panel, cp::tick);
    EXPECT_TRUE(timer1->isActive());
    EXPECT_EQ(timer1->interval(), 100);
    EXPECT_EQ(timer1->timerType(), Qt::PreciseTimer);

    // The panel names its port; it waits for nothing yet.
    EXPECT_EQ(textOf(panel, cp::portName), QStringLiteral("Port: ") + sim->devicePath());
    EXPECT_FALSE(child<QTimer>(panel, cp::answerWait)->isActive());
    EXPECT_FALSE(child<QLabel>(panel, cp::noAnswer)->isVisible());

    // The port stays closed until the first test button.
    EXPECT_FALSE(panel->link().isOpen());
    EXPECT_TRUE(sim->messagesFromConsole().isEmpty());
}

TEST_F(ControlPanelTest, TestRaceOnLanesOneAndThreeEndsWithTheAutomaticStop)
{
    driveTimer1ByHand();
    setLane(2, false);
    click(panel, cp::runTestRace);
    ASSERT_TRUE(waitForMessages({ "T4" }));
    EXPECT_EQ(textOf(panel, cp::status), QStringLiteral("Testing Race Track"));
    EXPECT_EQ(foreground(cp::status), kWhite);
    EXPECT_EQ(background(cp::status), kNavy);
    EXPECT_FALSE(enabled(cp::runTestRace));
    EXPECT_TRUE(enabled(cp::cancel));
    EXPECT_FALSE(enabled(cp::equipmentFrame));

    report("3", [&] { return lamp(cp::finishLamp[2]) == kYellow; });
    tick();
    report("1", [&] { return lamp(cp::finishLamp[0]) == kGreen; });
    EXPECT_EQ(messagesSoFar(), QList<QByteArray> { "T4" }); // not before both were seen
    tick();
    ASSERT_TRUE(waitForMessages({ "T4", "*" }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return lamp(cp::trackReady) == kYellow; }, 2000));

    EXPECT_TRUE(showsReady());
    EXPECT_EQ(lamp(cp::finishLamp[1]), kLightGrey);
    EXPECT_TRUE(enabled(cp::runTestRace));
    EXPECT_FALSE(enabled(cp::cancel));
    EXPECT_TRUE(enabled(cp::equipmentFrame));
}

TEST_F(ControlPanelTest, TestRaceOnAllThreeLanesLightsFirstSecondAndThird)
{
    driveTimer1ByHand();
    click(panel, cp::runTestRace);
    ASSERT_TRUE(waitForMessages({ "T4" }));
    report("2", [&] { return lamp(cp::finishLamp[1]) == kYellow; });
    tick();
    report("3", [&] { return lamp(cp::finishLamp[2]) == kGreen; });
    tick();
    EXPECT_EQ(messagesSoFar(), QList<QByteArray> { "T4" });
    report("1", [&] { return lamp(cp::finishLamp[0]) == kRed; });
    tick();
    ASSERT_TRUE(waitForMessages({ "T4", "*" }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return lamp(cp::trackReady) == kYellow; }, 2000));
    EXPECT_TRUE(showsReady());
    EXPECT_EQ(lamp(cp::finishLamp[1]), kYellow);
    EXPECT_EQ(lamp(cp::finishLamp[2]), kGreen);
    EXPECT_EQ(lamp(cp::finishLamp[0]), kRed);
}

TEST_F(ControlPanelTest, AReportMissedByTheEndCheckLeavesTheRaceToCancel)
{
    driveTimer1ByHand();
    setLane(3, false);
    click(panel, cp::runTestRace);
    ASSERT_TRUE(waitForMessages({ "T4" }));
    report("1", [&] { return lamp(cp::finishLamp[0]) == kYellow; });
    report("2", [&] { return lamp(cp::finishLamp[1]) == kGreen; }); // "1" replaced before any tick saw it
    tick();
    tick();
    EXPECT_EQ(messagesSoFar(), QList<QByteArray> { "T4" });

    click(panel, cp::cancel);
    EXPECT_FALSE(enabled(cp::cancel));
    ASSERT_TRUE(waitForMessages({ "T4", "*" }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return lamp(cp::trackReady) == kYellow; }, 2000));
    EXPECT_TRUE(showsReady());
    EXPECT_TRUE(enabled(cp::runTestRace));
}

TEST_F(ControlPanelTest, AReportOfAnUntickedLaneLightsNothingAndCountsForNothing)
{
    driveTimer1ByHand();
    setLane(2, false);
    click(panel, cp::runTestRace);
    ASSERT_TRUE(waitForMessages({ "T4" }));
    sim->sendToConsole("2");
    report("1", [&] { return lamp(cp::finishLamp[0]) != kLightGrey; });
    EXPECT_EQ(lamp(cp::finishLamp[1]), kLightGrey);
    EXPECT_EQ(lamp(cp::finishLamp[0]), kYellow); // lane 2 did not count as finished ahead of it
    tick();
    report("3", [&] { return lamp(cp::finishLamp[2]) == kGreen; });
    tick();
    ASSERT_TRUE(waitForMessages({ "T4", "*" }));
}

TEST_F(ControlPanelTest, UntickingAllThreeLanesDisablesRunTestRaceAtTheNextTick)
{
    driveTimer1ByHand();
    for (int lane = 1; lane <= 3; ++lane)
        setLane(lane, false);
    EXPECT_TRUE(enabled(cp::runTestRace));
    tick();
    EXPECT_FALSE(enabled(cp::runTestRace));
    setLane(2, true);
    tick();
    EXPECT_TRUE(enabled(cp::runTestRace));
}

TEST_F(ControlPanelTest, SensorTestLightsOneIndicatorAtATimeUntilDoneAndTheControllersStop)
{
    driveTimer1ByHand();
    click(panel, cp::sensorTest);
    ASSERT_TRUE(waitForMessages({ "T3" }));
    EXPECT_EQ(textOf(panel, cp::status), QStringLiteral("Sensor Testing"));
    EXPECT_EQ(background(cp::status), kNavy);
    EXPECT_TRUE(child<QWidget>(panel, cp::doneTestingSensors)->isVisible());
    EXPECT_TRUE(enabled(cp::raceFrame));
    tick();
    EXPECT_FALSE(enabled(cp::raceFrame));

    report("1", [&] { return background(cp::sensor[0]) == kYellow; });
    EXPECT_EQ(background(cp::sensor[1]), buttonFace());
    EXPECT_EQ(background(cp::sensor[2]), buttonFace());
    report("3", [&] { return background(cp::sensor[2]) == kYellow; });
    EXPECT_EQ(background(cp::sensor[0]), buttonFace());
    EXPECT_EQ(background(cp::sensor[1]), buttonFace());

    click(panel, cp::doneTestingSensors);
    EXPECT_FALSE(child<QWidget>(panel, cp::doneTestingSensors)->isVisible());
    ASSERT_TRUE(waitForMessages({ "T3", "*" }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return showsReady(); }, 2000));
    for (QLatin1StringView sensor : cp::sensor)
        EXPECT_EQ(background(sensor), buttonFace()) << sensor.data();
    tick();
    EXPECT_TRUE(enabled(cp::raceFrame));

    // The test is over: a late trip lights nothing.
    deliver("2");
    EXPECT_EQ(background(cp::sensor[1]), buttonFace());
}

TEST_F(ControlPanelTest, OtherCharactersTurnTheSensorIndicatorsOff)
{
    click(panel, cp::sensorTest);
    ASSERT_TRUE(waitForMessages({ "T3" }));
    report("2", [&] { return background(cp::sensor[1]) == kYellow; });
    report("x", [&] { return background(cp::sensor[1]) == buttonFace(); });
    EXPECT_EQ(textOf(panel, cp::status), QStringLiteral("Sensor Testing"));
}

TEST_F(ControlPanelTest, TheLedAndValveTestsRunUntilTheControllersStop)
{
    driveTimer1ByHand();
    struct Case {
        QLatin1StringView button;
        const char *message, *caption;
    };
    for (const Case &c : { Case { cp::ledTest, "T1", "LED Testing" },
             Case { cp::valveTest, "T2", "Solenoid Valve Testing" } }) {
        click(panel, c.button);
        EXPECT_EQ(textOf(panel, cp::status), QLatin1String(c.caption));
        EXPECT_EQ(foreground(cp::status), kWhite);
        EXPECT_EQ(background(cp::status), kNavy);
        tick();
        EXPECT_FALSE(enabled(cp::raceFrame)) << c.button.data();
        ASSERT_TRUE(QTest::qWaitFor([&] { return sim->messagesFromConsole().contains(c.message); }, 2000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return showsReady(); }, 2000)) << c.button.data();
        tick();
        EXPECT_TRUE(enabled(cp::raceFrame)) << c.button.data();
    }
    EXPECT_EQ(sim->messagesFromConsole(), (QList<QByteArray> { "T1", "T2" }));
}

TEST_F(ControlPanelTest, AStopWithNoTestRunningShowsReadyAndChangesNothingElse)
{
    driveTimer1ByHand();
    setLane(3, false);
    click(panel, cp::runTestRace);
    report("1", [&] { return lamp(cp::finishLamp[0]) == kYellow; });
    tick();
    report("2", [&] { return lamp(cp::finishLamp[1]) == kGreen; });
    tick();
    ASSERT_TRUE(QTest::qWaitFor([&] { return lamp(cp::trackReady) == kYellow && showsReady(); }, 2000));
    const QList<QByteArray> before = sim->messagesFromConsole();

    deliver("*");
    tick();
    EXPECT_TRUE(showsReady());
    EXPECT_EQ(lamp(cp::finishLamp[0]), kYellow);
    EXPECT_EQ(lamp(cp::finishLamp[1]), kGreen);
    EXPECT_EQ(lamp(cp::finishLamp[2]), kLightGrey);
    EXPECT_EQ(lamp(cp::trackReady), kYellow);
    EXPECT_TRUE(enabled(cp::runTestRace));
    EXPECT_FALSE(enabled(cp::cancel));
    EXPECT_TRUE(enabled(cp::raceFrame));
    EXPECT_TRUE(enabled(cp::equipmentFrame));
    EXPECT_FALSE(child<QWidget>(panel, cp::doneTestingSensors)->isVisible());
    EXPECT_EQ(messagesSoFar(), before);
}

TEST_F(ControlPanelTest, ExitAndTheCloseBoxBothGiveTheMainMenuBackAndUnloadThePanel)
{
    for (bool byExit : { true, false }) {
        if (!panel)
            openPanel(handDrivenController());
        QSignalSpy left(panel.data(), &ChildWindow::left);
        if (byExit)
            click(panel, cp::exitButton);
        else
            panel->close();
        EXPECT_EQ(left.count(), 1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(panel.isNull()) << (byExit ? "EXIT" : "close box");
    }
}

TEST(ControlPanel, APortThatCannotBeOpenedIsShownOnThePanelWhichKeepsWorking)
{
    QTemporaryDir dir;
    TrackDay context;
    context.serialPort = dir.filePath(QStringLiteral("ttyTrack"));
    QPointer<ControlPanel> panel = new ControlPanel(context);
    panel->show();

    auto *problem = child<QLabel>(panel, cp::portProblem);
    EXPECT_FALSE(problem->isVisible());
    click(panel, cp::ledTest);
    EXPECT_TRUE(problem->isVisible());
    EXPECT_TRUE(problem->text().contains(context.serialPort)) << problem->text().toStdString();
    EXPECT_EQ(problem->textFormat(), Qt::PlainText);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // The test did not start, so nothing waits for an answer that cannot come.
    EXPECT_EQ(textOf(panel, cp::status), QStringLiteral("Ready"));

    // The controller is plugged in: the next test button opens it.
    TrackSimulator sim(handDrivenController());
    ASSERT_TRUE(sim.start());
    ASSERT_TRUE(QFile::link(sim.devicePath(), context.serialPort));
    click(panel, cp::ledTest);
    EXPECT_FALSE(problem->isVisible());
    EXPECT_EQ(textOf(panel, cp::status), QStringLiteral("LED Testing"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return textOf(panel, cp::status) == QLatin1String("Ready"); }, 2000));
    delete panel.data();
}

TEST(ControlPanel, TheLineTimeCorrectionIsShownOnceThePortIsOpen)
{
    TrackSimulator sim(handDrivenController());
    ASSERT_TRUE(sim.start());
    TrackDay context;
    context.serialPort = sim.devicePath();
    QPointer<ControlPanel> panel = new ControlPanel(context);
    panel->show();
    EXPECT_EQ(textOf(panel, cp::lineTime), QStringLiteral("Line time: shown once the port is open."));
    click(panel, cp::ledTest);
    // A pseudo-terminal has no line: nothing is added to the start or taken off a report.
    EXPECT_EQ(textOf(panel, cp::lineTime),
        QStringLiteral("Line time: none (a pseudo-terminal has no line, so no correction is made)."));
    EXPECT_EQ(child<QLabel>(panel, cp::lineTime)->textFormat(), Qt::PlainText);
    delete panel.data();
}

TEST_F(ControlPanelTest, AControllerThatGoesAwayIsShownInPlainWords)
{
    // Through a name the test removes: a closed pseudo-terminal's number is soon reused.
    delete panel.data();
    QTemporaryDir dir;
    context.serialPort = dir.filePath(QStringLiteral("ttyTrack"));
    ASSERT_TRUE(QFile::link(sim->devicePath(), context.serialPort));
    panel = new ControlPanel(context);
    panel->show();

    click(panel, cp::sensorTest);
    ASSERT_TRUE(waitForMessages({ "T3" }));
    sim->closeLine();
    QFile::remove(context.serialPort);
    auto *problem = child<QLabel>(panel, cp::portProblem);
    ASSERT_TRUE(QTest::qWaitFor([&] { return problem->isVisible(); }, 2000));
    EXPECT_TRUE(problem->text().contains(context.serialPort + QStringLiteral(" has gone away")))
        << problem->text().toStdString();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // Done? cannot reach the controller: it stays, so the official can try again.
    click(panel, cp::doneTestingSensors);
    EXPECT_TRUE(child<QWidget>(panel, cp::doneTestingSensors)->isVisible());
}

namespace {
// A link the test answers for, to hold back the controller's "*".
class ScriptedLink final : public ControllerLink {
public:
    bool ensureOpen() override { return m_open = true; }
    bool send(const QByteArray &message) override
    {
        sent.append(message);
        return ensureOpen();
    }
    bool isOpen() const override { return m_open; }
    void close() override { m_open = false; }
    QString deviceName() const override { return QStringLiteral("/dev/ttyS0"); }
    void setReading(bool) override { }
    void arrive(char c) { emit characterReceived(c, 0); }
    QList<QByteArray> sent;

private:
    bool m_open = false;
};
} // namespace

TEST(ControlPanel, TheAutomaticStopIsSentAgainOnEveryTickUntilTheControllerAnswers)
{
    TrackDay context;
    auto owned = std::make_unique<ScriptedLink>();
    ScriptedLink *link = owned.get();
    QPointer<ControlPanel> panel = new ControlPanel(context, std::move(owned));
    child<QTimer>(panel, cp::tick)->stop();
    panel->show();
    click(panel, cp::runTestRace);
    link->arrive('1');
    panel->checkTests();
    link->arrive('3');
    panel->checkTests();
    link->arrive('2');
    panel->checkTests();
    panel->checkTests();
    panel->checkTests();
    EXPECT_EQ(link->sent, (QList<QByteArray> { "T4", "*", "*", "*" }));
    link->arrive('*');
    panel->checkTests();
    EXPECT_EQ(link->sent.size(), 4);
    EXPECT_EQ(child<Lamp>(panel, cp::trackReady)->color(), kYellow);
    delete panel.data();
}

TEST(ControlPanel, ATestRaceAgainstTheSimulatorsOwnTimes)
{
    // Timer1 runs for real here; the lamps depend only on the order of the reports.
    TrackSimulatorOptions o;
    o.testRace = { 0.45, 0.15, 0.30 };
    o.finishDelayMs = 300;
    TrackSimulator sim(o);
    ASSERT_TRUE(sim.start());
    TrackDay context;
    context.serialPort = sim.devicePath();
    QPointer<ControlPanel> panel = new ControlPanel(context);
    panel->show();
    click(panel, cp::runTestRace);
    auto color = [&](QLatin1StringView name) { return child<Lamp>(panel, name)->color(); };
    ASSERT_TRUE(QTest::qWaitFor([&] { return color(cp::trackReady) == kYellow; }, 3000));
    EXPECT_EQ(color(cp::finishLamp[1]), kYellow);
    EXPECT_EQ(color(cp::finishLamp[2]), kGreen);
    EXPECT_EQ(color(cp::finishLamp[0]), kRed);
    EXPECT_EQ(textOf(panel, cp::status), QStringLiteral("Ready"));
    delete panel.data();
}

namespace {

struct AnswerWait {
    // Pressed in turn; "1", "2", "3" are lane reports, each followed by a tick.
    std::vector<QLatin1StringView> buttons;
    int waitMs;
    const char *step; // what the words say had no answer
};

} // namespace

TEST(ControlPanel, ATestWithNoAnswerSaysSoAndComesBackToReady)
{
    const AnswerWait cases[] = {
        { { cp::ledTest }, ControlPanel::AnswerWaitMs, "Test LEDs" },
        { { cp::valveTest }, ControlPanel::AnswerWaitMs, "Test S.V." },
        { { cp::runTestRace }, ControlPanel::TestRaceAnswerWaitMs, "Run Test Race" },
        { { cp::runTestRace, QLatin1StringView("1"), cp::cancel }, ControlPanel::AnswerWaitMs, "Cancel" },
        { { cp::runTestRace, QLatin1StringView("1"), QLatin1StringView("2"), QLatin1StringView("3") },
            ControlPanel::AnswerWaitMs, "the test race's automatic stop" },
        { { cp::sensorTest, QLatin1StringView("2"), cp::doneTestingSensors }, ControlPanel::AnswerWaitMs,
            "Done?" },
    };
    for (const AnswerWait &c : cases) {
        SCOPED_TRACE(c.step);
        TrackDay context;
        auto owned = std::make_unique<ScriptedLink>();
        ScriptedLink *link = owned.get();
        QPointer<ControlPanel> panel = new ControlPanel(context, std::move(owned));
        child<QTimer>(panel, cp::tick)->stop();
        panel->show();
        EXPECT_EQ(textOf(panel, cp::portName), QStringLiteral("Port: /dev/ttyS0"));
        auto *wait = child<QTimer>(panel, cp::answerWait);
        for (QLatin1StringView b : c.buttons) {
            if (b.size() == 1) {
                link->arrive(b.front().toLatin1());
                panel->checkTests();
            } else {
                click(panel, b);
            }
        }
        panel->checkTests();
        ASSERT_TRUE(wait->isActive());
        EXPECT_EQ(wait->interval(), c.waitMs);
        EXPECT_TRUE(wait->isSingleShot());
        const qsizetype sentBefore = link->sent.size();

        // The wait runs out (fired by hand).
        QMetaObject::invokeMethod(wait, "timeout");
        EXPECT_EQ(textOf(panel, cp::status), QStringLiteral("Ready"));
        EXPECT_EQ(child<QWidget>(panel, cp::status)->palette().color(QPalette::Window), kReadyGreen);
        auto *words = child<QLabel>(panel, cp::noAnswer);
        EXPECT_TRUE(words->isVisible());
        EXPECT_EQ(words->textFormat(), Qt::PlainText);
        EXPECT_TRUE(words->text().startsWith(
            QStringLiteral("No answer from the controller on /dev/ttyS0 to %1 within %2 seconds")
                .arg(QLatin1String(c.step))
                .arg(c.waitMs / 1000)))
            << words->text().toStdString();
        // The controller is told to stop too, in case it was only slow.
        ASSERT_EQ(link->sent.size(), sentBefore + 1);
        EXPECT_EQ(link->sent.back(), QByteArray("*"));
        EXPECT_FALSE(wait->isActive());
        panel->checkTests();
        for (QLatin1StringView name : { cp::raceFrame, cp::equipmentFrame, cp::runTestRace })
            EXPECT_TRUE(child<QWidget>(panel, name)->isEnabled()) << name.data();
        EXPECT_FALSE(child<QWidget>(panel, cp::cancel)->isEnabled());
        EXPECT_FALSE(child<QWidget>(panel, cp::doneTestingSensors)->isVisible());
        // No test runs any more: a late report lights nothing, and nothing more is sent.
        const QColor lamp2 = child<Lamp>(panel, cp::finishLamp[1])->color();
        link->arrive('2');
        panel->checkTests();
        EXPECT_EQ(child<QWidget>(panel, cp::sensor[1])->palette().color(QPalette::Window), buttonFace());
        EXPECT_EQ(child<Lamp>(panel, cp::finishLamp[1])->color(), lamp2);
        EXPECT_EQ(link->sent.size(), sentBefore + 1);
        // The controller is heard from after all: the words go.
        EXPECT_FALSE(words->isVisible());
        delete panel.data();
    }
}

TEST(ControlPanel, AnAnswerInTimeEndsTheWaitAndTheSensorTestWaitsForTheOfficial)
{
    TrackDay context;
    auto owned = std::make_unique<ScriptedLink>();
    ScriptedLink *link = owned.get();
    QPointer<ControlPanel> panel = new ControlPanel(context, std::move(owned));
    panel->show();
    auto *wait = child<QTimer>(panel, cp::answerWait);
    click(panel, cp::ledTest);
    EXPECT_TRUE(wait->isActive());
    link->arrive('*');
    EXPECT_FALSE(wait->isActive());
    EXPECT_EQ(textOf(panel, cp::status), QStringLiteral("Ready"));
    EXPECT_FALSE(child<QLabel>(panel, cp::noAnswer)->isVisible());

    // The sensors answer only when the official trips them, however long that takes.
    click(panel, cp::sensorTest);
    EXPECT_FALSE(wait->isActive());
    link->arrive('1');
    EXPECT_FALSE(wait->isActive());
    EXPECT_EQ(textOf(panel, cp::status), QStringLiteral("Sensor Testing"));
    delete panel.data();
}
