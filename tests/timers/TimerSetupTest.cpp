#include "event/TimerSetup.h"
#include "event/ManualTimerSource.h"
#include "files/DataFiles.h"
#include "track/ControllerLink.h"
#include "track/TimerSettings.h"

#include "support/FakeClock.h"
#include "support/TestRoot.h"

#include <gtest/gtest.h>

using namespace hb;

namespace {

// A link the test plays: what was sent, with the line settings it went at.
class FakeLink final : public ControllerLink {
public:
    bool ensureOpen() override { return true; }
    bool send(const QByteArray &message) override
    {
        sent << message;
        baudAtSend << settings.baudRate;
        return true;
    }
    bool isOpen() const override { return true; }
    void close() override { }
    QString deviceName() const override { return QStringLiteral("/dev/ttyTEST"); }
    void setReading(bool) override { }
    void setLineSettings(const PortSettings &s) override { settings = s; }
    void fromTimer(const QByteArray &bytes)
    {
        for (char c : bytes)
            emit characterReceived(c, 0);
    }

    QList<QByteArray> sent;
    QList<qint32> baudAtSend;
    PortSettings settings;
};

class TimerSetupTest : public ::testing::Test {
protected:
    TimerSetupTest()
        : setup(link, clock, timers, root.root().data(files::timerSettings),
            root.root().data(files::timerProfile))
    {
        QObject::connect(&link, &ControllerLink::characterReceived, &setup, &TimerSetup::characterReceived);
    }
    test::TestRoot root;
    test::FakeClock clock;
    ManualTimerSource timers;
    FakeLink link;
    TimerSetup setup;
};

} // namespace

TEST_F(TimerSetupTest, DetectAsksOneIdentifyAtATimeAtItsOwnLineSettings)
{
    setup.chooseTimer(QStringLiteral("newbold"));
    EXPECT_EQ(link.settings.baudRate, 1200);
    setup.detect();
    EXPECT_EQ(link.sent, QList<QByteArray> { "RV" });
    EXPECT_EQ(link.settings.baudRate, 9600);
    ASSERT_TRUE(timers.fire(QStringLiteral("TimerDetectPause")));
    EXPECT_EQ(link.sent, (QList<QByteArray> { "RV", "v\r" }));
    link.fromTimer("Champ Timer ver 4.0\r\n");
    EXPECT_FALSE(setup.detecting());
    EXPECT_EQ(setup.detectedTimer(), QStringLiteral("champ"));
    EXPECT_TRUE(setup.detectResult().contains(QStringLiteral("Champ Timer ver 4.0")));
    // Back at the chosen timer's line settings.
    EXPECT_EQ(link.settings.baudRate, 1200);
    EXPECT_EQ(setup.traffic(), (QStringList { "-> RV", "-> v\\r", "<- Champ Timer ver 4.0\\r" }));
}

TEST_F(TimerSetupTest, ATimerWithoutAnIdentifyIsNamedByTheLineItSends)
{
    setup.detect();
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(timers.fire(QStringLiteral("TimerDetectPause")));
    EXPECT_EQ(link.sent, (QList<QByteArray> { "RV", "v\r", "*" }));
    EXPECT_TRUE(setup.detecting());
    link.fromTimer("1 2.5109 3 2.7288 2 2.9831\r\n");
    EXPECT_FALSE(setup.detecting());
    EXPECT_EQ(setup.detectedTimer(), QStringLiteral("compatible"));
}

TEST_F(TimerSetupTest, TheTestHeatShowsTheTimersOwnTimesThroughTheLaneMapAndDetectWaits)
{
    setup.chooseTimer(QStringLiteral("fasttrack"));
    setup.setLaneMap(TimerSettings::reversedLanes());
    setup.startTestHeat();
    EXPECT_EQ(link.sent, (QList<QByteArray> { "MG", "MD", "ME", "MF" }));
    // Nothing is sent to an armed timer.
    setup.detect();
    EXPECT_EQ(link.sent.size(), 4);
    link.fromTimer("A=2.8321! B=2.9000\" C=0.000\r\n");
    EXPECT_EQ(setup.testHeatLines(),
        (QStringList {
            "Lane 1 (C): 0.000  no finish", "Lane 2 (B): 2.9000  2nd", "Lane 3 (A): 2.8321  1st" }));
}

TEST_F(TimerSetupTest, SaveWritesOnlyTheTimersOwnFile)
{
    setup.chooseTimer(QStringLiteral("judge"));
    setup.setLaneMap({ 2, 3, 4 });
    setup.setDevice(QStringLiteral("/dev/ttyUSB1"));
    setup.setRecordTraffic(true);
    ASSERT_TRUE(setup.save());
    const TimerSettings kept = loadTimerSettings(root.root().data(files::timerSettings));
    EXPECT_EQ(kept, setup.settings());
    EXPECT_EQ(kept.laneMapText(), QStringLiteral("B,C,D"));
    EXPECT_EQ(kept.timer, QStringLiteral("judge"));
    EXPECT_FALSE(root.exists(files::siteSettings));

    // A custom profile that cannot be read leaves the track controller, in words.
    setup.chooseTimer(QStringLiteral("custom"));
    EXPECT_EQ(setup.settings().timer, QStringLiteral("controller"));
    EXPECT_FALSE(setup.problem().isEmpty());
}

TEST_F(TimerSetupTest, NoiseAt9600BaudHasDetectListenAtTheNewBoldsLineSettings)
{
    setup.detect();
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(timers.fire(QStringLiteral("TimerDetectPause")));
    link.fromTimer("\xe1\x83\xff\x9e\r\n");
    EXPECT_TRUE(setup.detecting());
    EXPECT_EQ(link.settings.baudRate, 1200);
    EXPECT_EQ(link.settings.dataBits, QSerialPort::Data7);
    EXPECT_TRUE(setup.detectResult().contains(QStringLiteral("1200 baud")));
    link.fromTimer("1 3.5109 3 3.1288 2 2.9831\r\n");
    EXPECT_FALSE(setup.detecting());
    EXPECT_EQ(setup.detectedTimer(), QStringLiteral("newbold"));
}

// A lane map the official mistyped in timer.ini is not taken in silence.
TEST(TimerSettingsFile, ABadLaneMapKeepsTheStraightLanesAndSaysSo)
{
    test::TestRoot root;
    root.write(files::timerSettings, "[timer]\nfamily=fasttrack\nlanes=\"A,A,C\"\n");
    const TimerSettings t = loadTimerSettings(root.root().data(files::timerSettings));
    EXPECT_EQ(t.laneMap, TimerSettings::straightLanes());
    EXPECT_TRUE(t.problem.contains(QStringLiteral("not three different timer lanes")))
        << t.problem.toStdString();

    // Another file: QSettings keeps what it read of a file for a while.
    root.write(QStringLiteral("system/timer-reversed.ini"), "[timer]\nfamily=fasttrack\nlanes=\"C,B,A\"\n");
    const TimerSettings reversed
        = loadTimerSettings(root.root().data(QStringLiteral("system/timer-reversed.ini")));
    EXPECT_EQ(reversed.problem, QString());
    EXPECT_EQ(reversed.laneMap, TimerSettings::reversedLanes());
}
