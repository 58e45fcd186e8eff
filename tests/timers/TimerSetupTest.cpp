#include "track/TimerSetup.h"
#include "files/DataFiles.h"
#include "track/ControllerLink.h"
#include "track/protocol/TimerSettings.h"

#include "support/FakeClock.h"
#include "support/ManualTimerSource.h"
#include "support/TestRoot.h"

#include <gtest/gtest.h>

using namespace hb;
using hb::test::ManualTimerSource;

namespace {

// A link the test plays: what was sent, with the line settings it went at.
class FakeLink final : public ControllerLink {
public:
    bool ensureOpen() override
    {
        ++opens;
        return !absent;
    }
    bool send(const QByteArray &message) override
    {
        if (absent || broken)
            return false;
        sent << message;
        baudAtSend << settings.baudRate;
        return true;
    }
    bool isOpen() const override { return true; }
    void close() override { }
    QString deviceName() const override { return QStringLiteral("/dev/ttyTEST"); }
    void setReading(bool) override { }
    void setLineSettings(const PortSettings &s) override { settings = s; }
    QString openFailure() const override
    {
        return absent ? QStringLiteral("there is no such device") : QString();
    }
    void fromTimer(const QByteArray &bytes)
    {
        for (char c : bytes)
            emit characterReceived(c, 0);
    }

    QList<QByteArray> sent;
    bool absent = false; // no device at the port
    bool broken = false; // opens, but nothing can be written
    int opens = 0;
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

TEST_F(TimerSetupTest, WithNoDeviceDetectSaysSoFirstAndShowsNoTrafficThatWasNotSent)
{
    link.absent = true;
    setup.detect();
    EXPECT_FALSE(setup.detecting());
    EXPECT_EQ(setup.detectResult(),
        QStringLiteral(
            "Detect could not ask the timer: the timer's port /dev/ttyTEST cannot be opened (there "
            "is no such device). Check the cable and the device chosen above, then press Detect "
            "again."));
    EXPECT_TRUE(setup.traffic().isEmpty()) << setup.traffic().join(u'\n').toStdString();

    // A line that opens but takes nothing: Detect stops at once with the reason, no traffic shown.
    link.absent = false;
    link.broken = true;
    setup.detect();
    EXPECT_FALSE(setup.detecting());
    EXPECT_TRUE(
        setup.detectResult().startsWith(QStringLiteral("Detect stopped: the question to the timer could "
                                                       "not be sent on /dev/ttyTEST")))
        << setup.detectResult().toStdString();
    EXPECT_TRUE(setup.traffic().isEmpty());
}

TEST_F(TimerSetupTest, DetectCanBeStoppedWhileItAsksOrListens)
{
    setup.detect();
    ASSERT_TRUE(setup.detecting());
    setup.stopDetect();
    EXPECT_FALSE(setup.detecting());
    EXPECT_EQ(setup.detectResult(), QStringLiteral("Detect was stopped: no timer was named."));
    EXPECT_FALSE(timers.fire(QStringLiteral("TimerDetectPause"))); // no more questions
    EXPECT_EQ(link.sent, QList<QByteArray> { "RV" });

    // Listening, after no timer answered.
    setup.detect();
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(timers.fire(QStringLiteral("TimerDetectPause")));
    ASSERT_TRUE(setup.detecting());
    setup.stopDetect();
    EXPECT_FALSE(setup.detecting());
    link.fromTimer("1 2.5109 3 2.7288 2 2.9831\r\n"); // heard after the stop: names nothing
    EXPECT_EQ(setup.detectedTimer(), QString());
    EXPECT_EQ(link.settings, setup.protocol().lineSettings());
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
    // One command per step of the pace.
    EXPECT_EQ(link.sent, (QList<QByteArray> { "MG" }));
    for (int step = 0; step < 3; ++step)
        ASSERT_TRUE(timers.fire(QStringLiteral("TimerTestHeatPace")));
    EXPECT_EQ(link.sent, (QList<QByteArray> { "MG", "MD", "ME", "MF" }));
    EXPECT_FALSE(timers.fire(QStringLiteral("TimerTestHeatPace")));
    // Nothing is sent to an armed timer.
    setup.detect();
    EXPECT_EQ(link.sent.size(), 4);
    link.fromTimer("A=2.8321! B=2.9000\" C=0.000\r\n");
    EXPECT_EQ(setup.testHeatLines(),
        (QStringList {
            "Lane 1 (C): 0.000  no finish", "Lane 2 (B): 2.9000  2nd", "Lane 3 (A): 2.8321  1st" }));
}

TEST_F(TimerSetupTest, TheTestHeatListensToEveryFamily)
{
    const struct {
        const char *timer;
        QByteArray line;
        QString lane1;
    } cases[] = {
        { "fasttrackp", "A=1.234! B=2.345  C=3.456  \n\r", QStringLiteral("Lane 1 (A): 1.234  1st") },
        { "judge", "\rLane 1 2.3450\rLane 2 2.4000\rLane 3 2.5000\rRace Over\r",
            QStringLiteral("Lane 1 (A): 2.3450  1st") },
        { "newbold", "2 2.1000 1 2.2000 3 2.3000\r\n", QStringLiteral("Lane 1 (A): 2.2000  2nd") },
        { "champ", "1=2.9108# 2=2.5571\" 3=2.0852!\r\n", QStringLiteral("Lane 1 (A): 2.9108  3rd") },
    };
    for (const auto &c : cases) {
        setup.chooseTimer(QString::fromLatin1(c.timer));
        link.opens = 0;
        setup.startTestHeat();
        EXPECT_EQ(link.opens, 1) << c.timer; // also for a timer that is sent nothing
        link.fromTimer(c.line);
        ASSERT_EQ(setup.testHeatLines().size(), 3) << c.timer;
        EXPECT_EQ(setup.testHeatLines().first(), c.lane1) << c.timer;
    }
}

TEST_F(TimerSetupTest, DetectNamesAChampOfOtherFirmwareAsWhatItIs)
{
    setup.detect();
    ASSERT_TRUE(timers.fire(QStringLiteral("TimerDetectPause"))); // no Fast Track
    link.fromTimer("?\r\nRev H Copyright SRM Enterprises\r\n");
    EXPECT_EQ(setup.detectedTimer(), QStringLiteral("champ"));
    EXPECT_TRUE(setup.detectResult().contains(QStringLiteral("SRM Enterprises firmware (lanes as digits)")))
        << setup.detectResult().toStdString();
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

    // A custom profile that cannot be read stays the choice, in words, and
    // is never swapped for the track controller; no test heat runs on it.
    setup.chooseTimer(QStringLiteral("custom"));
    EXPECT_EQ(setup.settings().timer, QStringLiteral("custom"));
    EXPECT_FALSE(setup.problem().isEmpty());
    setup.startTestHeat();
    EXPECT_FALSE(setup.testHeatArmed());
    EXPECT_EQ(setup.testHeatLines(), QStringList { setup.problem() });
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
