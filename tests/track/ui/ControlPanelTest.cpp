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

// A link the test answers for: what the panel sends is kept and the
// controller's characters arrive when the test says.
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

// The panel over a scripted link. The rules of the tests themselves are the
// equipment tests' own (tests/track/EquipmentTestsTest.cpp); these check that
// each control reaches them and shows what they say.
class ControlPanelTest : public ::testing::Test {
protected:
    void SetUp() override { openPanel(); }
    void openPanel()
    {
        auto owned = std::make_unique<ScriptedLink>();
        link = owned.get();
        panel = new ControlPanel(context, std::move(owned));
        panel->show();
    }
    void TearDown() override { delete panel.data(); }

    // Timer1 is fired by hand, so a test decides what each tick sees.
    void driveTimer1ByHand() { child<QTimer>(panel, cp::tick)->stop(); }
    void tick() { QMetaObject::invokeMethod(child<QTimer>(panel, cp::tick), "timeout"); }
    // The controller's characters, each followed by a tick.
    void arriveAndTick(const char *characters)
    {
        for (const char *c = characters; *c; ++c) {
            link->arrive(*c);
            tick();
        }
    }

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
    bool visible(QLatin1StringView name) { return child<QWidget>(panel, name)->isVisible(); }
    bool showsReady()
    {
        return textOf(panel, cp::status) == QLatin1String("Ready") && foreground(cp::status) == kYellow
            && background(cp::status) == kReadyGreen;
    }

    TrackDay context;
    ScriptedLink *link = nullptr;
    QPointer<ControlPanel> panel;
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
    EXPECT_EQ(textOf(panel, cp::portName), QStringLiteral("Port: /dev/ttyS0"));
    EXPECT_FALSE(child<QTimer>(panel, cp::answerWait)->isActive());
    EXPECT_FALSE(child<QLabel>(panel, cp::noAnswer)->isVisible());

    // The port stays closed until the first test button.
    EXPECT_FALSE(panel->link().isOpen());
    EXPECT_TRUE(link->sent.isEmpty());
}

TEST_F(ControlPanelTest, EachButtonSendsItsTestAndTheStatusShowsWhatRuns)
{
    driveTimer1ByHand();
    struct Case {
        QLatin1StringView button;
        const char *message, *status;
        bool race; // a test race leaves the equipment tests alone, and they the test race
    };
    for (const Case &c : { Case { cp::ledTest, "T1", "LED Testing", false },
             Case { cp::valveTest, "T2", "Solenoid Valve Testing", false },
             Case { cp::sensorTest, "T3", "Sensor Testing", false },
             Case { cp::runTestRace, "T4", "Testing Race Track", true } }) {
        SCOPED_TRACE(c.message);
        link->sent.clear();
        click(panel, c.button);
        EXPECT_EQ(link->sent, QList<QByteArray> { c.message });
        EXPECT_EQ(textOf(panel, cp::status), QLatin1String(c.status));
        EXPECT_EQ(foreground(cp::status), kWhite);
        EXPECT_EQ(background(cp::status), kNavy);
        EXPECT_EQ(visible(cp::doneTestingSensors), QByteArray(c.message) == "T3");
        tick();
        EXPECT_EQ(enabled(cp::equipmentFrame), !c.race);
        EXPECT_EQ(enabled(cp::raceFrame), c.race);
        if (c.race) {
            EXPECT_FALSE(enabled(cp::runTestRace));
            EXPECT_TRUE(enabled(cp::cancel));
        }

        // Done? asks the controller to stop the sensor test.
        if (QByteArray(c.message) == "T3") {
            click(panel, cp::doneTestingSensors);
            EXPECT_EQ(link->sent, (QList<QByteArray> { "T3", "*" }));
        }
        // The controller's stop ends it; the track-ready lamp follows a test race.
        link->arrive('*');
        tick();
        EXPECT_TRUE(showsReady());
        EXPECT_EQ(lamp(cp::trackReady), c.race ? kYellow : kLightGrey);
        EXPECT_TRUE(enabled(cp::equipmentFrame));
        EXPECT_TRUE(enabled(cp::raceFrame));
        EXPECT_FALSE(visible(cp::doneTestingSensors));
    }
    // Cancel asks the controller to stop the test race.
    click(panel, cp::runTestRace);
    arriveAndTick("1");
    link->sent.clear();
    click(panel, cp::cancel);
    EXPECT_EQ(link->sent, QList<QByteArray> { "*" });
    EXPECT_FALSE(enabled(cp::cancel));
}

TEST_F(ControlPanelTest, TheLampsShowEachLanesPlaceTheSensorsTheTrippedOneAndTheBoxesTheLanesInUse)
{
    driveTimer1ByHand();
    click(panel, cp::runTestRace);
    arriveAndTick("23");
    EXPECT_EQ(lamp(cp::finishLamp[1]), kYellow); // first
    EXPECT_EQ(lamp(cp::finishLamp[2]), kGreen); // second
    EXPECT_EQ(lamp(cp::finishLamp[0]), kLightGrey); // not home yet
    arriveAndTick("1");
    EXPECT_EQ(lamp(cp::finishLamp[0]), kRed); // third
    EXPECT_EQ(link->sent, (QList<QByteArray> { "T4", "*" })); // the automatic stop, on Timer1's tick
    link->arrive('*');

    // A box unticked is a lane out of the test race, from the next tick.
    for (QLatin1StringView box : cp::useLane)
        child<QCheckBox>(panel, box)->setChecked(false);
    EXPECT_TRUE(enabled(cp::runTestRace));
    tick();
    EXPECT_FALSE(enabled(cp::runTestRace));
    child<QCheckBox>(panel, cp::useLane[1])->setChecked(true);
    tick();
    EXPECT_TRUE(enabled(cp::runTestRace));

    click(panel, cp::sensorTest);
    for (const auto &[character, lit] : { std::pair { '1', 0 }, { '3', 2 } }) {
        link->arrive(character);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(background(cp::sensor[size_t(i)]), i == lit ? kYellow : buttonFace()) << character << i;
    }
}

TEST_F(ControlPanelTest, TheAnswerWaitIsATimerOfItsLengthAndItsWordsNameTheStep)
{
    driveTimer1ByHand();
    struct AnswerWait {
        // Pressed in turn; "1", "2", "3" are the controller's characters, each followed by a tick.
        std::vector<QLatin1StringView> buttons;
        int waitMs;
        const char *step; // what the words say had no answer
    };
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
    auto *wait = child<QTimer>(panel, cp::answerWait);
    auto *words = child<QLabel>(panel, cp::noAnswer);
    for (const AnswerWait &c : cases) {
        SCOPED_TRACE(c.step);
        for (QLatin1StringView b : c.buttons) {
            if (b.size() == 1)
                arriveAndTick(b.data());
            else
                click(panel, b);
        }
        tick();
        ASSERT_TRUE(wait->isActive());
        EXPECT_EQ(wait->interval(), c.waitMs);
        EXPECT_TRUE(wait->isSingleShot());

        QMetaObject::invokeMethod(wait, "timeout"); // the wait runs out
        EXPECT_TRUE(showsReady());
        EXPECT_FALSE(wait->isActive());
        EXPECT_TRUE(words->isVisible());
        EXPECT_EQ(words->textFormat(), Qt::PlainText);
        EXPECT_TRUE(words->text().startsWith(
            QStringLiteral("No answer from the controller on /dev/ttyS0 to %1 within %2 seconds")
                .arg(QLatin1String(c.step))
                .arg(c.waitMs / 1000)))
            << words->text().toStdString();
        // The controller is heard from after all: the words go.
        link->arrive('2');
        EXPECT_FALSE(words->isVisible());
    }

    // An answer in time stops the timer; the sensors wait for the official.
    click(panel, cp::ledTest);
    EXPECT_TRUE(wait->isActive());
    link->arrive('*');
    EXPECT_FALSE(wait->isActive());
    click(panel, cp::sensorTest);
    EXPECT_FALSE(wait->isActive());
}

TEST_F(ControlPanelTest, ExitAndTheCloseBoxBothGiveTheMainMenuBackAndUnloadThePanel)
{
    for (bool byExit : { true, false }) {
        if (!panel)
            openPanel();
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

TEST(ControlPanel, AControllerThatGoesAwayIsShownInPlainWords)
{
    auto sim = std::make_unique<TrackSimulator>(handDrivenController());
    ASSERT_TRUE(sim->start());
    // Through a name the test removes: a closed pseudo-terminal's number is soon reused.
    QTemporaryDir dir;
    TrackDay context;
    context.serialPort = dir.filePath(QStringLiteral("ttyTrack"));
    ASSERT_TRUE(QFile::link(sim->devicePath(), context.serialPort));
    QPointer<ControlPanel> panel = new ControlPanel(context);
    panel->show();

    click(panel, cp::sensorTest);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return sim->messagesFromConsole() == QList<QByteArray> { "T3" }; }, 2000));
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
    delete panel.data();
}
