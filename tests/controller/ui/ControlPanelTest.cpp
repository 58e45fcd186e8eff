/*
 * Drives a real ControlPanel through its named child widgets and checks its captions, colours,
 * enabled states and the messages it sends. The fixture's tests put a TrackSimulator at the far
 * end of the port, so what the panel sends and hears takes time and they wait on the event loop.
 * Other tests hand the panel a ScriptedLink, whose characters are delivered in a plain call.
 * Characters act on lamps and captions as they arrive, while the end of a race and several enabled
 * states are settled by Timer1's tick. Many tests therefore stop Timer1 first and call the tick
 * themselves at chosen points.
 */
#include "ui/ControlPanel.h"

#include "event/AppContext.h"
#include "support/GuiHelpers.h"
#include "tracksim/TrackSimulator.h"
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

#include <cstring>

#include <gtest/gtest.h>

using namespace hb;
using hb::test::child;
using hb::test::click;
using hb::test::textOf;

namespace {

// The same yellow marks the first lane home, a tripped sensor, the stop lamp Shape4 and the text
// of "Ready". A running test shows white on navy, and the idle panel shows yellow on the darker
// green.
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
    // Short against the 2000 ms waits below, so the LED and valve tests end well within them.
    o.testDurationMs = 50;
    return o;
}

// Owns one simulator and one panel joined by the simulator's device path. SetUp opens both, so a
// test starts with a panel that is shown but has sent nothing.
class ControlPanelTest : public ::testing::Test {
protected:
    void SetUp() override { openPanel(handDrivenController()); }

    void openPanel(TrackSimulatorOptions options)
    {
        // The order matters: the simulator must have started before its path is read, and the path
        // must be in the context before the panel is built from it. A second call replaces the
        // simulator and overwrites the panel pointer, so the earlier panel must already be gone.
        sim = std::make_unique<TrackSimulator>(std::move(options));
        ASSERT_TRUE(sim->start());
        context.serialPort = sim->devicePath();
        panel = new ControlPanel(context);
        panel->show();
    }

    void TearDown() override
    {
        // The panel goes first, so it does not outlive the simulator it talks to. If the test
        // already unloaded it, the pointer is null and the delete does nothing.
        delete panel.data();
        sim.reset();
    }

    // Timer1 is ticked by hand, so a test decides what each tick sees.
    void driveTimer1ByHand() { child<QTimer>(panel, QStringLiteral("Timer1"))->stop(); }
    // Runs the tick's work in a plain call, so its effects on the widgets can be checked on the
    // next line. What it sends still has to travel to the simulator.
    void tick() { panel->timer1Tick(); }

    QColor lamp(const char *name) { return child<Lamp>(panel, QLatin1String(name))->color(); }
    // Reads the palette role rather than painted pixels, so the result does not depend on the
    // widget having been repainted.
    QColor background(const char *name)
    {
        return child<QWidget>(panel, QLatin1String(name))->palette().color(QPalette::Window);
    }
    QColor foreground(const char *name)
    {
        return child<QWidget>(panel, QLatin1String(name))->palette().color(QPalette::WindowText);
    }
    bool enabled(const char *name) { return child<QWidget>(panel, QLatin1String(name))->isEnabled(); }
    void setLane(int lane, bool used)
    {
        child<QCheckBox>(panel, QStringLiteral("Check%1").arg(lane))->setChecked(used);
    }

    // The controller reports and the panel has handled it.
    void report(const QByteArray &text, const std::function<bool()> &handled)
    {
        // The condition must be false before the text is sent; otherwise the wait ends at once and
        // proves nothing. Where no visible change is expected, deliver() is the one to use. A
        // failed assertion here leaves only this helper, and the test carries on with the failure
        // recorded.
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
        // Qt runs directly connected slots in the order they were connected, which is what puts
        // this listener after the panel's.
        const QMetaObject::Connection listening = QObject::connect(&panel->link(),
            &ControllerLink::characterReceived, panel, [&heard](char, std::int64_t) { ++heard; });
        sim->sendToConsole(text);
        // The result is kept until after the disconnect, because the assertion may return early
        // and the listener holds a reference to the local counter.
        const bool all = QTest::qWaitFor([&] { return heard == text.size(); }, 2000);
        QObject::disconnect(listening);
        ASSERT_TRUE(all) << "the panel did not get \"" << text.toStdString() << "\"";
    }
    bool waitForMessages(const QList<QByteArray> &expected)
    {
        // Compares the whole history since the simulator started, order included. After a race has
        // begun and been stopped, the list must be { "T4", "*" }, not just the latest "*".
        return QTest::qWaitFor([&] { return sim->messagesFromConsole() == expected; }, 2000);
    }
    // Every message the panel has sent so far. A marker sent on the panel's
    // link after them reaches the controller after them, so once the marker is
    // in, so is every message before it.
    QList<QByteArray> messagesSoFar()
    {
        QCoreApplication::processEvents(); // what the panel had still to do
        // An EXPECT, since the ASSERT macros need a function that returns void.
        EXPECT_TRUE(panel->link().send("#"));
        // The simulator keeps its earlier events, so the markers are numbered across calls: the
        // second call in a test must pass over the first Ignored event and stop at the second.
        // Every Ignored event counts as a marker, so a test that uses this must send nothing else
        // the simulator ignores.
        const int marker = ++m_markers;
        QList<QByteArray> before;
        const bool in = QTest::qWaitFor(
            [&] {
                // The condition is run again at each poll and walks the events from the start, so
                // both the list and the count begin afresh. Without the clear, messages would
                // appear once for each poll.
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
    // Text and both colours must match together; a caption changed without its colours does not
    // count as ready.
    bool showsReady()
    {
        return textOf(panel, QStringLiteral("Label1")) == QLatin1String("Ready")
            && foreground("Label1") == kYellow && background("Label1") == kReadyGreen;
    }

    AppContext context;
    std::unique_ptr<TrackSimulator> sim;
    // Becomes null when the widget is destroyed, whoever destroys it. TearDown and the exit test
    // rely on that.
    QPointer<ControlPanel> panel;
    int m_markers = 0;
};

// The colour of a sensor indicator that is off. It is taken from the application's palette at each
// call, so the tests hold under whatever style is in use.
QColor buttonFace()
{
    return QApplication::palette().color(QPalette::Button);
}

} // namespace

TEST_F(ControlPanelTest, OpensReadyWithEveryControlCaptionAndHint)
{
    EXPECT_EQ(panel->objectName(), QStringLiteral("FRMCP"));
    EXPECT_EQ(panel->windowTitle(), QStringLiteral("  Control Panel"));
    EXPECT_TRUE(showsReady());

    struct Button {
        const char *name, *caption, *hint;
    };
    for (const Button &b : { Button { "CMDST", "Sensor Test", "Check Finish Line Sensors" },
             Button { "CMDTSV", "Test S.V.", "Energize Starting Solenoid Valve" },
             Button { "CMDLT", "Test LEDs", "Turn on all LEDs" },
             Button { "CMDone", "Done?", "Press -  When Done Testing Sensors" },
             Button { "CMDRaceTest", "Run Test Race", "Test Race Control Functions" },
             Button { "CMDCancel", "Cancel", "Test Race Control Functions" },
             Button { "CMDExit", "EXIT", "Exit Control Panel" } }) {
        auto *w = child<QPushButton>(panel, QLatin1String(b.name));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->text(), QLatin1String(b.caption)) << b.name;
        EXPECT_EQ(w->toolTip(), QLatin1String(b.hint)) << b.name;
    }
    EXPECT_FALSE(child<QWidget>(panel, QStringLiteral("CMDone"))->isVisible());
    EXPECT_EQ(textOf(panel, QStringLiteral("Frame2")), QStringLiteral("Test Equipment Control Panel"));
    EXPECT_EQ(textOf(panel, QStringLiteral("Frame1")), QStringLiteral("Test Race Control"));
    for (int i = 1; i <= 3; ++i) {
        auto *box = child<QCheckBox>(panel, QStringLiteral("Check%1").arg(i));
        EXPECT_EQ(box->text(), QStringLiteral("Use Lane %1").arg(i));
        EXPECT_TRUE(box->isChecked());
        // The sensor indicators are numbered three above their lanes: lane 1 is Label4 and lane 3
        // is Label6.
        const QString sensor = QStringLiteral("Label%1").arg(i + 3);
        EXPECT_EQ(textOf(panel, sensor), QStringLiteral("L%1").arg(i));
        EXPECT_EQ(child<QWidget>(panel, sensor)->palette().color(QPalette::Window), buttonFace());
        EXPECT_EQ(child<Lamp>(panel, QStringLiteral("Shape%1").arg(i))->color(), kLightGrey);
    }
    // These three show the colours that the first, second and third reports of a race will light.
    // Shape4 starts grey and turns yellow once the controller confirms a stop.
    EXPECT_EQ(lamp("Shape7"), kYellow);
    EXPECT_EQ(lamp("Shape6"), kGreen);
    EXPECT_EQ(lamp("Shape5"), kRed);
    EXPECT_EQ(lamp("Shape4"), kLightGrey);
    EXPECT_EQ(
        child<QLabel>(panel, QStringLiteral("Label1"))->accessibleDescription(), QStringLiteral("Status"));

    auto *timer1 = child<QTimer>(panel, QStringLiteral("Timer1"));
    EXPECT_TRUE(timer1->isActive());
    EXPECT_EQ(timer1->interval(), 100);
    EXPECT_EQ(timer1->timerType(), Qt::PreciseTimer);

    // The panel names its port; it waits for nothing yet.
    EXPECT_EQ(textOf(panel, QStringLiteral("portName")), QStringLiteral("Port: ") + sim->devicePath());
    EXPECT_FALSE(child<QTimer>(panel, QStringLiteral("AnswerTimer"))->isActive());
    EXPECT_FALSE(child<QLabel>(panel, QStringLiteral("noAnswer"))->isVisible());

    // The port stays closed until the first test button.
    EXPECT_FALSE(panel->link().isOpen());
    EXPECT_TRUE(sim->messagesFromConsole().isEmpty());
}

// With lane 2 unticked, two reports must be enough to end the race. Lane 3 comes in first, so its
// lamp gets the first-place colour although its number is higher.
TEST_F(ControlPanelTest, TestRaceOnLanesOneAndThreeEndsWithTheAutomaticStop)
{
    driveTimer1ByHand();
    setLane(2, false);
    click(panel, QStringLiteral("CMDRaceTest"));
    ASSERT_TRUE(waitForMessages({ "T4" }));
    EXPECT_EQ(textOf(panel, QStringLiteral("Label1")), QStringLiteral("Testing Race Track"));
    EXPECT_EQ(foreground("Label1"), kWhite);
    EXPECT_EQ(background("Label1"), kNavy);
    EXPECT_FALSE(enabled("CMDRaceTest"));
    EXPECT_TRUE(enabled("CMDCancel"));
    // The test equipment frame is disabled by the click itself; no tick has run yet.
    EXPECT_FALSE(enabled("Frame2"));

    report("3", [&] { return lamp("Shape3") == kYellow; });
    // The end check sees only the latest report at each tick, so lane 3 has to be ticked before
    // lane 1 reports.
    tick();
    report("1", [&] { return lamp("Shape1") == kGreen; });
    // Both lamps are lit by now, but the tick has seen only lane 3. The stop must wait for the
    // next tick.
    EXPECT_EQ(messagesSoFar(), QList<QByteArray> { "T4" }); // not before both were seen
    tick();
    ASSERT_TRUE(waitForMessages({ "T4", "*" }));
    // The panel's "*" makes the simulator answer with its own, and that answer lights Shape4 and
    // brings "Ready" back.
    ASSERT_TRUE(QTest::qWaitFor([&] { return lamp("Shape4") == kYellow; }, 2000));

    EXPECT_TRUE(showsReady());
    EXPECT_EQ(lamp("Shape2"), kLightGrey);
    EXPECT_TRUE(enabled("CMDRaceTest"));
    EXPECT_FALSE(enabled("CMDCancel"));
    EXPECT_TRUE(enabled("Frame2"));
}

// The lanes report in the order 2, 3, 1, so no lane's place equals its number. A panel that chose
// the colour by lane instead of by arrival would fail here.
TEST_F(ControlPanelTest, TestRaceOnAllThreeLanesLightsFirstSecondAndThird)
{
    driveTimer1ByHand();
    click(panel, QStringLiteral("CMDRaceTest"));
    ASSERT_TRUE(waitForMessages({ "T4" }));
    report("2", [&] { return lamp("Shape2") == kYellow; });
    tick();
    report("3", [&] { return lamp("Shape3") == kGreen; });
    tick();
    // Two of the three lanes have been seen by a tick, so no stop may have gone out.
    EXPECT_EQ(messagesSoFar(), QList<QByteArray> { "T4" });
    report("1", [&] { return lamp("Shape1") == kRed; });
    tick();
    ASSERT_TRUE(waitForMessages({ "T4", "*" }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return lamp("Shape4") == kYellow; }, 2000));
    EXPECT_TRUE(showsReady());
    EXPECT_EQ(lamp("Shape2"), kYellow);
    EXPECT_EQ(lamp("Shape3"), kGreen);
    EXPECT_EQ(lamp("Shape1"), kRed);
}

// Lamps follow arrivals, but the end check follows what the ticks see. Both ticks here find "2",
// so lane 1 never counts as finished and no automatic stop is sent, although both lamps are lit.
TEST_F(ControlPanelTest, AReportMissedByTheEndCheckLeavesTheRaceToCancel)
{
    driveTimer1ByHand();
    setLane(3, false);
    click(panel, QStringLiteral("CMDRaceTest"));
    ASSERT_TRUE(waitForMessages({ "T4" }));
    report("1", [&] { return lamp("Shape1") == kYellow; });
    report("2", [&] { return lamp("Shape2") == kGreen; }); // "1" replaced before any tick saw it
    tick();
    tick();
    EXPECT_EQ(messagesSoFar(), QList<QByteArray> { "T4" });

    click(panel, QStringLiteral("CMDCancel"));
    // Cancel goes dark at the click, before the controller has answered, while "Ready" comes only
    // with the answer.
    EXPECT_FALSE(enabled("CMDCancel"));
    ASSERT_TRUE(waitForMessages({ "T4", "*" }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return lamp("Shape4") == kYellow; }, 2000));
    EXPECT_TRUE(showsReady());
    EXPECT_TRUE(enabled("CMDRaceTest"));
}

TEST_F(ControlPanelTest, AReportOfAnUntickedLaneLightsNothingAndCountsForNothing)
{
    driveTimer1ByHand();
    setLane(2, false);
    click(panel, QStringLiteral("CMDRaceTest"));
    ASSERT_TRUE(waitForMessages({ "T4" }));
    // Sent without a wait, since nothing visible should follow. Characters keep their order on the
    // line, so once "1" has been handled, "2" has been too.
    sim->sendToConsole("2");
    // Accepts any colour but grey, so a wrong place shows up as a colour mismatch below rather
    // than as a timeout.
    report("1", [&] { return lamp("Shape1") != kLightGrey; });
    EXPECT_EQ(lamp("Shape2"), kLightGrey);
    EXPECT_EQ(lamp("Shape1"), kYellow); // lane 2 did not count as finished ahead of it
    tick();
    // Lane 3 is second among the ticked lanes, hence green. Its tick completes lanes 1 and 3 and
    // sends the stop.
    report("3", [&] { return lamp("Shape3") == kGreen; });
    tick();
    ASSERT_TRUE(waitForMessages({ "T4", "*" }));
}

TEST_F(ControlPanelTest, UntickingAllThreeLanesDisablesRunTestRaceAtTheNextTick)
{
    driveTimer1ByHand();
    for (int lane = 1; lane <= 3; ++lane)
        setLane(lane, false);
    // The check boxes alone change nothing; the button follows them at the next tick. One ticked
    // lane is enough to enable it again.
    EXPECT_TRUE(enabled("CMDRaceTest"));
    tick();
    EXPECT_FALSE(enabled("CMDRaceTest"));
    setLane(2, true);
    tick();
    EXPECT_TRUE(enabled("CMDRaceTest"));
}

TEST_F(ControlPanelTest, SensorTestLightsOneIndicatorAtATimeUntilDoneAndTheControllersStop)
{
    driveTimer1ByHand();
    click(panel, QStringLiteral("CMDST"));
    ASSERT_TRUE(waitForMessages({ "T3" }));
    EXPECT_EQ(textOf(panel, QStringLiteral("Label1")), QStringLiteral("Sensor Testing"));
    EXPECT_EQ(background("Label1"), kNavy);
    EXPECT_TRUE(child<QWidget>(panel, QStringLiteral("CMDone"))->isVisible());
    // Unlike the race, which disables the other frame at the click, the sensor test leaves the
    // race frame enabled until a tick has run.
    EXPECT_TRUE(enabled("Frame1"));
    tick();
    EXPECT_FALSE(enabled("Frame1"));

    report("1", [&] { return background("Label4") == kYellow; });
    EXPECT_EQ(background("Label5"), buttonFace());
    EXPECT_EQ(background("Label6"), buttonFace());
    // A new trip turns the previous indicator off: lane 3 lights Label6 and lane 1's Label4 goes
    // back to the button colour.
    report("3", [&] { return background("Label6") == kYellow; });
    EXPECT_EQ(background("Label4"), buttonFace());
    EXPECT_EQ(background("Label5"), buttonFace());

    click(panel, QStringLiteral("CMDone"));
    EXPECT_FALSE(child<QWidget>(panel, QStringLiteral("CMDone"))->isVisible());
    ASSERT_TRUE(waitForMessages({ "T3", "*" }));
    // Done? only asks for the stop. The panel is ready again when the simulator's "*" comes back.
    ASSERT_TRUE(QTest::qWaitFor([&] { return showsReady(); }, 2000));
    for (const char *sensor : { "Label4", "Label5", "Label6" })
        EXPECT_EQ(background(sensor), buttonFace()) << sensor;
    tick();
    EXPECT_TRUE(enabled("Frame1"));

    // The test is over: a late trip lights nothing.
    deliver("2");
    EXPECT_EQ(background("Label5"), buttonFace());
}

// Timer1 is left running here. The indicators respond to the characters themselves, and an
// unexpected character clears them without ending the test.
TEST_F(ControlPanelTest, OtherCharactersTurnTheSensorIndicatorsOff)
{
    click(panel, QStringLiteral("CMDST"));
    ASSERT_TRUE(waitForMessages({ "T3" }));
    report("2", [&] { return background("Label5") == kYellow; });
    report("x", [&] { return background("Label5") == buttonFace(); });
    EXPECT_EQ(textOf(panel, QStringLiteral("Label1")), QStringLiteral("Sensor Testing"));
}

TEST_F(ControlPanelTest, TheLedAndValveTestsRunUntilTheControllersStop)
{
    driveTimer1ByHand();
    struct Case {
        const char *button, *message, *caption;
    };
    for (const Case &c :
        { Case { "CMDLT", "T1", "LED Testing" }, Case { "CMDTSV", "T2", "Solenoid Valve Testing" } }) {
        click(panel, QLatin1String(c.button));
        EXPECT_EQ(textOf(panel, QStringLiteral("Label1")), QLatin1String(c.caption));
        EXPECT_EQ(foreground("Label1"), kWhite);
        EXPECT_EQ(background("Label1"), kNavy);
        tick();
        EXPECT_FALSE(enabled("Frame1")) << c.button;
        // Looks for one message instead of comparing the whole list, because the second round
        // still has the first round's "T1" in the history.
        ASSERT_TRUE(QTest::qWaitFor([&] { return sim->messagesFromConsole().contains(c.message); }, 2000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return showsReady(); }, 2000)) << c.button;
        tick();
        EXPECT_TRUE(enabled("Frame1")) << c.button;
    }
    // No "*" from the panel: these tests end on the controller's own stop, without the panel
    // asking for it.
    EXPECT_EQ(sim->messagesFromConsole(), (QList<QByteArray> { "T1", "T2" }));
}

// A full race on lanes 1 and 2 is run first, so the panel holds lit lamps that a stray stop could
// wrongly clear. The list taken afterwards shows whether the panel answered that stop with a
// message of its own.
TEST_F(ControlPanelTest, AStopWithNoTestRunningShowsReadyAndChangesNothingElse)
{
    driveTimer1ByHand();
    setLane(3, false);
    click(panel, QStringLiteral("CMDRaceTest"));
    report("1", [&] { return lamp("Shape1") == kYellow; });
    tick();
    report("2", [&] { return lamp("Shape2") == kGreen; });
    tick();
    ASSERT_TRUE(QTest::qWaitFor([&] { return lamp("Shape4") == kYellow && showsReady(); }, 2000));
    const QList<QByteArray> before = sim->messagesFromConsole();

    deliver("*");
    tick();
    EXPECT_TRUE(showsReady());
    EXPECT_EQ(lamp("Shape1"), kYellow);
    EXPECT_EQ(lamp("Shape2"), kGreen);
    EXPECT_EQ(lamp("Shape3"), kLightGrey);
    EXPECT_EQ(lamp("Shape4"), kYellow);
    EXPECT_TRUE(enabled("CMDRaceTest"));
    EXPECT_FALSE(enabled("CMDCancel"));
    EXPECT_TRUE(enabled("Frame1"));
    EXPECT_TRUE(enabled("Frame2"));
    EXPECT_FALSE(child<QWidget>(panel, QStringLiteral("CMDone"))->isVisible());
    EXPECT_EQ(messagesSoFar(), before);
}

TEST_F(ControlPanelTest, ExitAndTheCloseBoxBothGiveTheMainMenuBackAndUnloadThePanel)
{
    for (bool byExit : { true, false }) {
        // SetUp's panel serves the first round. It has been destroyed by the second, which
        // therefore opens a new panel and simulator.
        if (!panel)
            openPanel(handDrivenController());
        QSignalSpy left(panel.data(), &ChildWindow::left);
        if (byExit)
            click(panel, QStringLiteral("CMDExit"));
        else
            panel->close();
        EXPECT_EQ(left.count(), 1);
        // Carries out a pending deleteLater() at once. Without it the panel would still exist at
        // the next check, since no event loop has been returned to.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(panel.isNull()) << (byExit ? "EXIT" : "close box");
    }
}

// Stands outside the fixture, whose SetUp would already have opened a working port.
TEST(ControlPanel, APortThatCannotBeOpenedIsShownOnThePanelWhichKeepsWorking)
{
    QTemporaryDir dir;
    AppContext context;
    // A name in a new, empty directory, so opening it fails until the link is made further down.
    context.serialPort = dir.filePath(QStringLiteral("ttyTrack"));
    QPointer<ControlPanel> panel = new ControlPanel(context);
    panel->show();

    auto *problem = child<QLabel>(panel, QStringLiteral("portProblem"));
    // Nothing is reported yet, because the panel does not try the port until a test button is
    // pressed.
    EXPECT_FALSE(problem->isVisible());
    click(panel, QStringLiteral("CMDLT"));
    EXPECT_TRUE(problem->isVisible());
    EXPECT_TRUE(problem->text().contains(context.serialPort)) << problem->text().toStdString();
    EXPECT_EQ(problem->textFormat(), Qt::PlainText);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // The test did not start, so nothing waits for an answer that cannot come.
    EXPECT_EQ(textOf(panel, QStringLiteral("Label1")), QStringLiteral("Ready"));

    // The controller is plugged in: the next test button opens it.
    TrackSimulator sim(handDrivenController());
    ASSERT_TRUE(sim.start());
    // The simulator chooses its own device path, so a symbolic link makes it appear under the name
    // the panel was given at the start.
    ASSERT_TRUE(QFile::link(sim.devicePath(), context.serialPort));
    click(panel, QStringLiteral("CMDLT"));
    EXPECT_FALSE(problem->isVisible());
    EXPECT_EQ(textOf(panel, QStringLiteral("Label1")), QStringLiteral("LED Testing"));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return textOf(panel, QStringLiteral("Label1")) == QLatin1String("Ready"); }, 2000));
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

    click(panel, QStringLiteral("CMDST"));
    ASSERT_TRUE(waitForMessages({ "T3" }));
    sim->closeLine();
    // With the name gone as well, pressing Done? cannot quietly reopen the port.
    QFile::remove(context.serialPort);
    auto *problem = child<QLabel>(panel, QStringLiteral("portProblem"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return problem->isVisible(); }, 2000));
    EXPECT_TRUE(problem->text().contains(context.serialPort + QStringLiteral(" has gone away")))
        << problem->text().toStdString();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // Done? cannot reach the controller: it stays, so the official can try again.
    click(panel, QStringLiteral("CMDone"));
    EXPECT_TRUE(child<QWidget>(panel, QStringLiteral("CMDone"))->isVisible());
}

namespace {
// A link the test answers for, to hold back the controller's "*".
class ScriptedLink final : public ControllerLink {
public:
    // The assignment is also the result: the link becomes open and success is returned, so opening
    // never fails here.
    bool ensureOpen() override { return m_open = true; }
    // Records the message before anything else and delivers it nowhere. The panel therefore hears
    // no reply until the test calls arrive().
    bool send(const QByteArray &message) override
    {
        sent.append(message);
        return ensureOpen();
    }
    bool isOpen() const override { return m_open; }
    void close() override { m_open = false; }
    QString deviceName() const override { return QStringLiteral("/dev/ttyS0"); }
    void setReading(bool) override { }
    // Emits the signal in the test's own thread, so the checks can follow straight after the call,
    // with no wait on the event loop. The time stamp is a fixed 0.
    void arrive(char c) { emit characterReceived(c, 0); }
    QList<QByteArray> sent;

private:
    bool m_open = false;
};
} // namespace

TEST(ControlPanel, TheAutomaticStopIsSentAgainOnEveryTickUntilTheControllerAnswers)
{
    AppContext context;
    auto owned = std::make_unique<ScriptedLink>();
    // Taken before ownership moves to the panel. It is valid only while the panel lives, so every
    // look at the link comes before the delete.
    ScriptedLink *link = owned.get();
    QPointer<ControlPanel> panel = new ControlPanel(context, std::move(owned));
    child<QTimer>(panel, QStringLiteral("Timer1"))->stop();
    panel->show();
    click(panel, QStringLiteral("CMDRaceTest"));
    link->arrive('1');
    panel->timer1Tick();
    link->arrive('3');
    panel->timer1Tick();
    link->arrive('2');
    // This tick sees the last of the three lanes and sends the first "*". The two after it find no
    // answer and send one each, giving "T4" and three stops.
    panel->timer1Tick();
    panel->timer1Tick();
    panel->timer1Tick();
    EXPECT_EQ(link->sent, (QList<QByteArray> { "T4", "*", "*", "*" }));
    link->arrive('*');
    panel->timer1Tick();
    // The answer has ended the race, so one more tick leaves the count at four.
    EXPECT_EQ(link->sent.size(), 4);
    EXPECT_EQ(child<Lamp>(panel, QStringLiteral("Shape4"))->color(), kYellow);
    delete panel.data();
}

TEST(ControlPanel, ATestRaceAgainstTheSimulatorsOwnTimes)
{
    // Timer1 runs for real here; the lamps depend only on the order of the reports.
    TrackSimulatorOptions o;
    // The times put lane 2 first, lane 3 second and lane 1 third, which gives yellow, green and
    // red in that order.
    o.testRace = { 0.45, 0.15, 0.30 };
    o.finishDelayMs = 300;
    TrackSimulator sim(o);
    ASSERT_TRUE(sim.start());
    AppContext context;
    context.serialPort = sim.devicePath();
    QPointer<ControlPanel> panel = new ControlPanel(context);
    panel->show();
    click(panel, QStringLiteral("CMDRaceTest"));
    auto color = [&](const char *name) { return child<Lamp>(panel, QLatin1String(name))->color(); };
    ASSERT_TRUE(QTest::qWaitFor([&] { return color("Shape4") == kYellow; }, 3000));
    EXPECT_EQ(color("Shape2"), kYellow);
    EXPECT_EQ(color("Shape3"), kGreen);
    EXPECT_EQ(color("Shape1"), kRed);
    EXPECT_EQ(textOf(panel, QStringLiteral("Label1")), QStringLiteral("Ready"));
    delete panel.data();
}

namespace {

// One way of leaving the panel waiting for the controller, with the wait and the wording expected
// for it.
struct AnswerWait {
    // Pressed in turn; "1", "2", "3" are lane reports, each followed by a tick.
    std::vector<const char *> buttons;
    int waitMs;
    const char *step; // what the words say had no answer
};

} // namespace

TEST(ControlPanel, ATestWithNoAnswerSaysSoAndComesBackToReady)
{
    // The race has a wait of its own until the controller answers; its stop, whether from Cancel
    // or automatic, uses the ordinary one. The sensor test is listed with Done? because its wait
    // starts only there.
    const AnswerWait cases[] = {
        { { "CMDLT" }, ControlPanel::AnswerWaitMs, "Test LEDs" },
        { { "CMDTSV" }, ControlPanel::AnswerWaitMs, "Test S.V." },
        { { "CMDRaceTest" }, ControlPanel::TestRaceAnswerWaitMs, "Run Test Race" },
        { { "CMDRaceTest", "1", "CMDCancel" }, ControlPanel::AnswerWaitMs, "Cancel" },
        { { "CMDRaceTest", "1", "2", "3" }, ControlPanel::AnswerWaitMs, "the test race's automatic stop" },
        { { "CMDST", "2", "CMDone" }, ControlPanel::AnswerWaitMs, "Done?" },
    };
    for (const AnswerWait &c : cases) {
        SCOPED_TRACE(c.step);
        AppContext context;
        auto owned = std::make_unique<ScriptedLink>();
        ScriptedLink *link = owned.get();
        QPointer<ControlPanel> panel = new ControlPanel(context, std::move(owned));
        child<QTimer>(panel, QStringLiteral("Timer1"))->stop();
        panel->show();
        EXPECT_EQ(textOf(panel, QStringLiteral("portName")), QStringLiteral("Port: /dev/ttyS0"));
        auto *wait = child<QTimer>(panel, QStringLiteral("AnswerTimer"));
        for (const char *b : c.buttons) {
            // The length tells the two kinds apart: a single character is a lane report, and
            // anything longer is a button's name.
            if (std::strlen(b) == 1) {
                link->arrive(b[0]);
                panel->timer1Tick();
            } else {
                click(panel, QLatin1String(b));
            }
        }
        // An unanswered automatic stop is sent again here, so the count is taken only afterwards.
        // In that case it is 3: "T4", the first "*" and the repeat.
        panel->timer1Tick();
        ASSERT_TRUE(wait->isActive());
        EXPECT_EQ(wait->interval(), c.waitMs);
        EXPECT_TRUE(wait->isSingleShot());
        const qsizetype sentBefore = link->sent.size();

        // The wait runs out (fired by hand).
        QMetaObject::invokeMethod(wait, "timeout");
        EXPECT_EQ(textOf(panel, QStringLiteral("Label1")), QStringLiteral("Ready"));
        EXPECT_EQ(
            child<QWidget>(panel, QStringLiteral("Label1"))->palette().color(QPalette::Window), kReadyGreen);
        auto *words = child<QLabel>(panel, QStringLiteral("noAnswer"));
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
        panel->timer1Tick();
        for (const char *name : { "Frame1", "Frame2", "CMDRaceTest" })
            EXPECT_TRUE(child<QWidget>(panel, QLatin1String(name))->isEnabled()) << name;
        EXPECT_FALSE(child<QWidget>(panel, QStringLiteral("CMDCancel"))->isEnabled());
        EXPECT_FALSE(child<QWidget>(panel, QStringLiteral("CMDone"))->isVisible());
        // No test runs any more: a late report lights nothing, and nothing more is sent.
        const QColor lamp2 = child<Lamp>(panel, QStringLiteral("Shape2"))->color();
        link->arrive('2');
        panel->timer1Tick();
        EXPECT_EQ(
            child<QWidget>(panel, QStringLiteral("Label5"))->palette().color(QPalette::Window), buttonFace());
        EXPECT_EQ(child<Lamp>(panel, QStringLiteral("Shape2"))->color(), lamp2);
        EXPECT_EQ(link->sent.size(), sentBefore + 1);
        // The controller is heard from after all: the words go.
        EXPECT_FALSE(words->isVisible());
        delete panel.data();
    }
}

// Shows the two ways of not waiting: an LED test whose wait is ended by the controller's "*", and
// a sensor test that starts none. After '1' the sensor test is still running, since a trip is a
// report and not the end.
TEST(ControlPanel, AnAnswerInTimeEndsTheWaitAndTheSensorTestWaitsForTheOfficial)
{
    AppContext context;
    auto owned = std::make_unique<ScriptedLink>();
    ScriptedLink *link = owned.get();
    QPointer<ControlPanel> panel = new ControlPanel(context, std::move(owned));
    panel->show();
    auto *wait = child<QTimer>(panel, QStringLiteral("AnswerTimer"));
    click(panel, QStringLiteral("CMDLT"));
    EXPECT_TRUE(wait->isActive());
    link->arrive('*');
    EXPECT_FALSE(wait->isActive());
    EXPECT_EQ(textOf(panel, QStringLiteral("Label1")), QStringLiteral("Ready"));
    EXPECT_FALSE(child<QLabel>(panel, QStringLiteral("noAnswer"))->isVisible());

    // The sensors answer only when the official trips them, however long that takes.
    click(panel, QStringLiteral("CMDST"));
    EXPECT_FALSE(wait->isActive());
    link->arrive('1');
    EXPECT_FALSE(wait->isActive());
    EXPECT_EQ(textOf(panel, QStringLiteral("Label1")), QStringLiteral("Sensor Testing"));
    delete panel.data();
}
