// What the track day makes for the windows: Race Control's timer, read from
// the timer's files each time it opens, and the desk beside its console; the
// Control Panel's models on the panel's loan.
#include "event/TrackDay.h"
#include "event/console/RaceConsole.h"
#include "files/DataFiles.h"
#include "track/ControllerLink.h"
#include "track/EquipmentTests.h"
#include "track/TimerSetup.h"
#include "track/protocol/TimerOnLine.h"
#include "track/protocol/TrackProtocols.h"

#include "support/FakeClock.h"
#include "support/ManualTimerSource.h"
#include "support/TestRoot.h"

#include <gtest/gtest.h>

#include <QTimer>

#include <optional>

namespace hb {
namespace {

using test::TestRoot;

// A link that keeps the line settings it is given.
class LineLink final : public ControllerLink {
public:
    bool ensureOpen() override { return true; }
    bool send(const QByteArray &) override { return true; }
    bool isOpen() const override { return true; }
    void close() override { }
    QString deviceName() const override { return QStringLiteral("/dev/ttyLINE"); }
    void setReading(bool) override { }
    void setLineSettings(const PortSettings &settings) override { line = settings; }
    std::optional<PortSettings> line;
};

struct TimerCase {
    const char *name;
    QByteArray settings; // the timer's settings file; empty: none
    QByteArray profile; // the custom profile; empty: none
    const char *protocolOf; // the known timer whose line settings are used; nullptr: no protocol
    std::array<int, 3> laneMap;
    const char *problemSays; // a word of the problem; nullptr: no problem
};

const TimerCase Cases[] = {
    { "NoSettingsTheController", {}, {}, "controller", { 1, 2, 3 }, nullptr },
    { "AKnownTimerWithItsLanes", "[timer]\nfamily=champ\nlanes=\"C,B,A\"\n", {}, "champ", { 3, 2, 1 },
        nullptr },
    { "ABadLaneMapStraightLanes", "[timer]\nfamily=champ\nlanes=\"A,A,B\"\n", {}, "champ", { 1, 2, 3 },
        "lane map" },
    { "AnUnknownTimerTheController", "[timer]\nfamily=sundial\n", {}, "controller", { 1, 2, 3 }, "sundial" },
    { "ACustomTimerWithoutItsProfileWaits", "[timer]\nfamily=custom\n", {}, nullptr, { 1, 2, 3 },
        "No heat can be raced" },
};

class TimerOnLineTest : public ::testing::TestWithParam<TimerCase> {
protected:
    void SetUp() override
    {
        if (!GetParam().settings.isEmpty())
            root.write(files::timerSettings, GetParam().settings);
        if (!GetParam().profile.isEmpty())
            root.write(files::timerProfile, GetParam().profile);
    }
    TestRoot root;
};

TEST_P(TimerOnLineTest, TheFilesSayTheTimerItsLanesAndWhatWasNotTaken)
{
    const TimerCase &c = GetParam();
    const TimerOnLine timer
        = readTimerOnLine(root.root().data(files::timerSettings), root.root().data(files::timerProfile));
    ASSERT_EQ(timer.protocol != nullptr, c.protocolOf != nullptr);
    if (c.protocolOf) {
        EXPECT_EQ(
            timer.protocol->lineSettings(), makeProtocol(QString::fromLatin1(c.protocolOf))->lineSettings());
    }
    EXPECT_EQ(timer.laneMap, c.laneMap);
    if (c.problemSays) {
        EXPECT_TRUE(timer.problem.contains(QString::fromLatin1(c.problemSays)))
            << timer.problem.toStdString();
    } else {
        EXPECT_TRUE(timer.problem.isEmpty()) << timer.problem.toStdString();
    }
    // Racing waits exactly when there is no protocol, and the official is told why.
    EXPECT_EQ(timer.unusable.isEmpty(), timer.protocol != nullptr);
    if (!timer.protocol) {
        EXPECT_TRUE(timer.problem.contains(timer.unusable));
    }
}

TEST_P(TimerOnLineTest, TheTrackDayPutsTheTimersLineOnTheLinkAndKeepsItWithTheConsole)
{
    const TimerCase &c = GetParam();
    test::FakeClock clock;
    test::ManualTimerSource timers;
    TrackDay day;
    day.root = root.root();
    day.clock = &clock;
    day.setConsoleTimers([&timers](QObject &) -> TimerSource * { return &timers; });
    QObject window;
    LineLink link;
    RaceConsole &console = day.openConsole(window);
    const TimerOnLine &timer = day.fitTimer(console, link);
    ASSERT_EQ(link.line.has_value(), c.protocolOf != nullptr);
    if (c.protocolOf) {
        EXPECT_EQ(*link.line, timer.protocol->lineSettings());
    }
    EXPECT_EQ(timer.problem.isEmpty(), c.problemSays == nullptr);
    day.closeConsole(console);
}

INSTANTIATE_TEST_SUITE_P(Files, TimerOnLineTest, ::testing::ValuesIn(Cases),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ConsoleDeskModel, EachOpeningHasADeskOfItsOwnThatStartsAfresh)
{
    TestRoot root;
    test::FakeClock clock;
    test::ManualTimerSource timers;
    TrackDay day;
    day.root = root.root();
    day.clock = &clock;
    day.setConsoleTimers([&timers](QObject &) -> TimerSource * { return &timers; });
    QObject window;
    RaceConsole &first = day.openConsole(window);
    day.desk(first).problems.show(ProblemSource::Timer, QStringLiteral("The timer is not there."));
    RaceConsole &second = day.openConsole(window);
    EXPECT_TRUE(day.desk(second).problems.isEmpty());
    EXPECT_FALSE(day.desk(first).problems.isEmpty());
    day.closeConsole(second);
    day.closeConsole(first);
    RaceConsole &again = day.openConsole(window);
    EXPECT_TRUE(day.desk(again).problems.isEmpty());
    EXPECT_TRUE(day.desk(again).trackWatch.said().isEmpty());
    day.closeConsole(again);
}

TEST(PanelModels, TheTimerSetUpAndItsWaitsAreMadeOnThePanelOnItsLink)
{
    TestRoot root;
    test::FakeClock clock;
    TrackDay day;
    day.root = root.root();
    day.clock = &clock;
    LineLink link;
    auto panel = std::make_unique<QObject>();
    TimerSetup &setup = day.timerSetup(link, *panel);
    EXPECT_EQ(setup.parent(), panel.get());
    // Its waits are Qt timers the panel's tests find by name.
    EXPECT_NE(panel->findChild<QTimer *>(), nullptr);
    EXPECT_EQ(setup.settings().timer, QStringLiteral("controller"));
    // The panel's check box records the traffic in the day's own file.
    setup.setRecordTraffic(true);
    EXPECT_TRUE(root.exists(files::timerTraffic)) << setup.problem().toStdString();
    setup.setRecordTraffic(false);
    const std::unique_ptr<EquipmentTests> tests = day.equipmentTests(link);
    EXPECT_NE(tests, nullptr);
    const QPointer<TimerSetup> gone(&setup);
    panel.reset();
    EXPECT_TRUE(gone.isNull());
}

} // namespace
} // namespace hb
