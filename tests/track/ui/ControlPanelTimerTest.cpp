#include "ui/ControlPanel.h"

#include "event/TrackDay.h"
#include "files/DataFiles.h"
#include "support/GuiHelpers.h"
#include "support/TestRoot.h"
#include "track/protocol/TimerSettings.h"
#include "tracksim/TrackSimulator.h"
#include "ui/ControlNames.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace hb;
using hb::test::child;
using hb::test::click;
namespace cp = hb::names::controlPanel;

namespace {

// The panel's Timer page against the simulator playing a Champ timer.
class ControlPanelTimerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TrackSimulatorOptions o;
        o.protocol = QStringLiteral("champ");
        o.heats = { { 2.5, 2.6, 2.7 } };
        o.timeScale = 0.05;
        sim = std::make_unique<TrackSimulator>(o);
        ASSERT_TRUE(sim->start());
        context.root = root.root();
        context.serialPort = sim->devicePath();
        panel = new ControlPanel(context);
        panel->show();
        click(panel, cp::timerPage);
        // Detect's pause for each answer, short for the test.
        child<QTimer>(panel, cp::timerDetectPause)->setInterval(50);
    }
    void TearDown() override
    {
        delete panel.data();
        sim.reset();
    }
    void choose(const QString &timer)
    {
        auto *box = child<QComboBox>(panel, cp::timerChoice);
        const int i = box->findData(timer);
        ASSERT_GE(i, 0);
        box->setCurrentIndex(i);
        emit box->activated(i);
    }
    QString label(QLatin1StringView name) { return child<QLabel>(panel, name)->text(); }

    test::TestRoot root;
    TrackDay context;
    std::unique_ptr<TrackSimulator> sim;
    QPointer<ControlPanel> panel;
};

} // namespace

TEST_F(ControlPanelTimerTest, DetectFindsTheTimerAndTheTestHeatShowsItsOwnTimes)
{
    EXPECT_TRUE(label(cp::timerDevice).contains(sim->devicePath()));
    click(panel, cp::timerDetect);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return label(cp::timerDetectResult).contains(QStringLiteral("Champ")); }, 3000))
        << label(cp::timerDetectResult).toStdString();
    // The Fast Track's "RV" came first and meant nothing to the Champ; its own "v" it answered.
    EXPECT_EQ(sim->messagesFromConsole(), QList<QByteArray> { "v\r" });

    choose(QStringLiteral("champ"));
    // The track controller's equipment tests are not sent to another timer.
    EXPECT_FALSE(child<QGroupBox>(panel, cp::equipmentFrame)->isEnabled());
    click(panel, cp::timerTestHeat);
    ASSERT_TRUE(QTest::qWaitFor([&] { return sim->messagesFromConsole().size() >= 9; }, 3000));
    EXPECT_EQ(sim->messagesFromConsole().mid(1),
        (QList<QByteArray> { "r\r", "om0\r", "om4\r", "om5\r", "om6\r", "om7\r", "om8\r", "rg\r" }));
    sim->releaseGate();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return label(cp::timerTestResult).contains(QStringLiteral("Lane 3")); }, 3000));
    EXPECT_EQ(label(cp::timerTestResult),
        QStringLiteral("Lane 1 (A): 2.5000  1st\nLane 2 (B): 2.6000  2nd\nLane 3 (C): 2.7000  3rd"));
    EXPECT_TRUE(child<QPlainTextEdit>(panel, cp::timerTraffic)
                    ->toPlainText()
                    .contains(QStringLiteral("<- A=2.5000a B=2.6000b C=2.7000c\\r")));

    click(panel, cp::timerReversed);
    click(panel, cp::timerSave);
    const TimerSettings kept = loadTimerSettings(root.root().data(files::timerSettings));
    EXPECT_EQ(kept.timer, QStringLiteral("champ"));
    EXPECT_EQ(kept.laneMapText(), QStringLiteral("C,B,A"));
}

TEST_F(ControlPanelTimerTest, DetectCanBeStoppedFromItsButton)
{
    click(panel, cp::timerDetect);
    ASSERT_TRUE(child<QPushButton>(panel, cp::timerDetect)->isEnabled());
    EXPECT_EQ(child<QPushButton>(panel, cp::timerDetect)->text(), QStringLiteral("Stop Detect"));
    click(panel, cp::timerDetect);
    EXPECT_EQ(label(cp::timerDetectResult), QStringLiteral("Detect was stopped: no timer was named."));
    EXPECT_EQ(child<QPushButton>(panel, cp::timerDetect)->text(), QStringLiteral("Detect"));
}

TEST(ControlPanelTimerNoDevice, DetectSaysWhatWentWrongFirstAndShowsNoTrafficUnsent)
{
    test::TestRoot root;
    TrackDay context;
    context.root = root.root();
    context.serialPort = root.root().path(QStringLiteral("no-such-device"));
    auto panel = std::make_unique<ControlPanel>(context);
    panel->show();
    click(panel.get(), cp::timerPage);
    click(panel.get(), cp::timerDetect);
    const QString said = child<QLabel>(panel.get(), cp::timerDetectResult)->text();
    EXPECT_TRUE(
        said.startsWith(QStringLiteral("Detect could not ask the timer: the timer's port %1 cannot be "
                                       "opened (")
                            .arg(context.serialPort)))
        << said.toStdString();
    EXPECT_FALSE(said.contains(QStringLiteral("track controller")));
    EXPECT_FALSE(said.contains(QStringLiteral("Run a car")));
    EXPECT_TRUE(child<QLabel>(panel.get(), cp::timerDetectResult)->isVisible());
    EXPECT_EQ(child<QPlainTextEdit>(panel.get(), cp::timerTraffic)->toPlainText(), QString());
    // The controller page's note about the port stays on its own page.
    EXPECT_FALSE(child<QLabel>(panel.get(), cp::portProblem)->isVisible());
    EXPECT_TRUE(child<QPushButton>(panel.get(), cp::timerDetect)->isEnabled());
}
