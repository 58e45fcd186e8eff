// The track controller goes away in the middle of a heat: the simulator
// program, run as a child process, is killed with SIGKILL. The console says so,
// CANCEL still ends the heat, and once a controller is back the next START RACE
// opens the port again and the heat is raced and recorded.

#include "FaultFixtures.h"

#include "files/Formats.h"
#include "files/TextFile.h"

#include "support/GuiHelpers.h"
#include "support/TestRoot.h"

#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <unistd.h>

using namespace hb;
using namespace hb::test;

namespace {

// heatboard-tracksim in a process of its own, ten times fast so that a heat is
// over in a quarter second (the console keeps real time, so its lane times are
// about a tenth of the script's; this test does not look at them).
class SimulatorProcess {
public:
    SimulatorProcess()
    {
        m_process.setProgram(QStringLiteral(TRACKSIM_PATH));
        // Released 20 ms after "SR" (the test gives green at once), lanes home
        // 250, 260 and 270 ms later.
        m_process.setArguments({ QStringLiteral("--time-scale"), QStringLiteral("0.1"),
            QStringLiteral("--release-delay"), QStringLiteral("200"), QStringLiteral("--heats"),
            QStringLiteral("2.50,2.60,2.70"), QStringLiteral("--race-timeout"), QStringLiteral("0") });
        m_process.start();
    }
    ~SimulatorProcess() { kill(); }

    // The pseudo-terminal the simulator prints first; empty when it did not start.
    QString devicePath()
    {
        while (m_device.isEmpty() && m_process.state() != QProcess::NotRunning) {
            if (m_process.canReadLine())
                m_device = QString::fromLocal8Bit(m_process.readLine()).trimmed();
            else if (!m_process.waitForReadyRead(5000))
                break;
        }
        return m_device;
    }
    void kill()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.kill(); // SIGKILL: no chance to close anything in order
        m_process.waitForFinished(5000);
    }
    // What the simulator logged of the line.
    QByteArray log()
    {
        m_log += m_process.readAllStandardError();
        return m_log;
    }

private:
    QProcess m_process;
    QString m_device;
    QByteArray m_log;
};

// START RACE, then the start lights' two steps at once.
void startRace(RaceControlWindow *window)
{
    click(window, QStringLiteral("CMDSRACE"));
    for (int step = 1; step <= 2; ++step)
        ASSERT_TRUE(window->fireTimer(QStringLiteral("Timer1"))) << "start-light step " << step;
}

// Points the console's fixed device name at a new pseudo-terminal in one step.
bool pointLink(const QString &link, const QString &target)
{
    const QString fresh = link + QStringLiteral(".new");
    QFile::remove(fresh);
    return QFile::link(target, fresh) && ::rename(qPrintable(fresh), qPrintable(link)) == 0;
}

} // namespace

TEST(ControllerGone, TheConsoleSaysSoCancelStillWorksAndTheNextStartOpensThePortAgain)
{
    TestRoot t;
    t.seed();
    writeRegistryAndRosters(t.root());
    // The simulator runs ten times fast against the console's real clock, so
    // its 2.50 s lanes arrive as 0.25 s: below the default shortest plausible time.
    t.write(QStringLiteral("system/heatchecks.ini"), "[HeatChecks]\nMinimumLaneTime=0.10\n");
    QTemporaryDir links;
    const QString device = links.filePath(QStringLiteral("ttyHeatboard"));

    auto first = std::make_unique<SimulatorProcess>();
    const QString firstPty = first->devicePath();
    ASSERT_FALSE(firstPty.isEmpty()) << "heatboard-tracksim did not start: " << first->log().toStdString();
    ASSERT_TRUE(pointLink(device, firstPty));

    TrackDay context;
    context.root = t.root();
    context.site.simulate = false;
    context.serialPort = device;
    std::unique_ptr<RaceControlWindow> window(new RaceControlWindow(context)); // the real serial link
    window->show();
    const RaceHeat &heat = window->heat();
    click(window.get(), QStringLiteral("CMDgrp14"));
    const QString heat1Lane1 = context.racingDay().state().heatLane(1, 1);

    // The heat starts; at green the controller is killed.
    startRace(window.get());
    ASSERT_TRUE(heat.clockRunning());
    EXPECT_TRUE(waitUntil([&] { return first->log().contains("<- SR"); }, 3000))
        << first->log().toStdString();
    first->kill();
    // Its device goes with it, as an unplugged adapter's does (the freed
    // pseudo-terminal number may be handed to another program at once).
    QFile::remove(device);
    ASSERT_TRUE(
        waitUntil([&] { return window->problemText().contains(QStringLiteral("has gone away")); }, 3000));
    EXPECT_TRUE(window->problemText().contains(device)) << window->problemText().toStdString();
    EXPECT_TRUE(child<QWidget>(window.get(), QStringLiteral("LabelProblems"))->isVisible());

    // CANCEL ends the heat once lane 1 has run a second; the "*" it sends cannot
    // reach anyone, which is said too, and nothing is recorded.
    ASSERT_TRUE(waitUntil([&] { return textToNumber(heat.laneTime(1)) >= 1.00; }, 3000));
    click(window.get(), QStringLiteral("CMDCancel"));
    EXPECT_EQ(textOf(window.get(), QStringLiteral("Label6")), QStringLiteral("RACING CANCELLED..."));
    EXPECT_EQ(textOf(window.get(), QStringLiteral("CMDSRACE")), QStringLiteral("Wait..."));
    EXPECT_FALSE(child<QWidget>(window.get(), QStringLiteral("CMDCancel"))->isEnabled());
    EXPECT_TRUE(window->problemText().contains(device)) << window->problemText().toStdString();
    ASSERT_TRUE(window->fireTimer(QStringLiteral("Timer9")));
    EXPECT_EQ(textOf(window.get(), QStringLiteral("CMDSRACE")), QStringLiteral("START RACE"));
    EXPECT_TRUE(child<QWidget>(window.get(), QStringLiteral("CMDSRACE"))->isEnabled());
    EXPECT_EQ(context.racingDay().state().CurrentHeat, 1);
    EXPECT_EQ(t.read(QStringLiteral("Groups1-4/Grp14Results.dat")), QByteArray());

    // With nobody at the other end START RACE says so and stays available.
    click(window.get(), QStringLiteral("CMDSRACE"));
    EXPECT_TRUE(
        textOf(window.get(), QStringLiteral("Label6")).contains(QStringLiteral("could not be reached")))
        << textOf(window.get(), QStringLiteral("Label6")).toStdString();
    EXPECT_TRUE(child<QWidget>(window.get(), QStringLiteral("CMDSRACE"))->isEnabled());
    EXPECT_FALSE(heat.clockRunning());

    // A controller is back on a new pseudo-terminal (the kernel may give it the
    // old number or another) behind the same device name: the next START RACE
    // opens it, and the heat is raced and recorded.
    SimulatorProcess second;
    const QString secondPty = second.devicePath();
    ASSERT_FALSE(secondPty.isEmpty()) << "heatboard-tracksim did not start again";
    ASSERT_TRUE(pointLink(device, secondPty));
    startRace(window.get());
    ASSERT_TRUE(waitUntil([&] { return context.racingDay().state().CurrentHeat == 2; }, 10000))
        << context.racingDay().state().CurrentHeat;
    EXPECT_TRUE(second.log().contains("<- SR")) << second.log().toStdString();
    EXPECT_EQ(window->problemText(), QString());
    EXPECT_EQ(textOf(window.get(), QStringLiteral("Label6")),
        QStringLiteral("Ready to Race - Click on START RACE button..."));
    const QByteArray results = t.read(QStringLiteral("Groups1-4/Grp14Results.dat"));
    EXPECT_TRUE(results.startsWith('"' + heat1Lane1.toLatin1() + '"')) << results.toStdString();
    EXPECT_EQ(results.count("\r\n"), 1);
}
