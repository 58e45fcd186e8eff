#include "tracksim/TrackSimulator.h"

#include "files/Clock.h"
#include "track/SerialControllerLink.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace hb;

namespace {

// The simulator at a twentieth of real time, so a heat takes a fraction of a second.
TrackSimulatorOptions fastOptions()
{
    TrackSimulatorOptions o;
    o.timeScale = 0.05;
    return o;
}

// The console's side: what arrives over the real serial link.
struct Console {
    explicit Console(const QString &device)
        : link(device, SystemClock::instance())
    {
        QObject::connect(
            &link, &ControllerLink::characterReceived, &link, [this](char c, std::int64_t) { got += c; });
    }
    bool waitFor(const QByteArray &text, int ms = 3000)
    {
        return QTest::qWaitFor([&] { return got == text; }, ms);
    }
    SerialControllerLink link;
    QByteArray got;
};

std::vector<LineEvent> ofKind(const std::vector<LineEvent> &events, LineEvent::Kind kind)
{
    std::vector<LineEvent> out;
    for (const LineEvent &e : events)
        if (e.kind == kind)
            out.push_back(e);
    return out;
}

} // namespace

TEST(LaneScript, ReadsHeatsOfThreeLaneTimesOrNone)
{
    const auto heats = parseHeatScript(QStringLiteral("2.53,2.61,none;3.10, 2.95 ,3.00;"));
    ASSERT_TRUE(heats);
    ASSERT_EQ(heats->size(), 2u);
    EXPECT_EQ((*heats)[0][0], 2.53);
    EXPECT_EQ((*heats)[0][1], 2.61);
    EXPECT_FALSE((*heats)[0][2].has_value());
    EXPECT_EQ((*heats)[1][1], 2.95);
}

TEST(LaneScript, RefusesAMalformedHeatAndSaysWhich)
{
    struct Case {
        const char *script;
        const char *words;
    };
    for (const Case &c : { Case { "2.5,2.6", "heat 1" }, Case { "2.5,2.6,2.7;2.5,x,2.7", "heat 2: lane 2" },
             Case { "2.5,2.6,2.7,2.8", "three lane times" }, Case { "", "heat 1" },
             Case { "-1,2,3", "lane 1" } }) {
        QString error;
        EXPECT_FALSE(parseHeatScript(QString::fromLatin1(c.script), &error)) << c.script;
        EXPECT_TRUE(error.contains(QLatin1String(c.words))) << c.script << ": " << error.toStdString();
    }
}

TEST(LaneScript, UnscriptedHeatsGetPlausibleRepeatableTimes)
{
    for (int heat = 0; heat < 20; ++heat) {
        const LaneTimes t = defaultLaneTimes(1, heat);
        EXPECT_EQ(t, defaultLaneTimes(1, heat));
        for (const auto &lane : t) {
            ASSERT_TRUE(lane);
            EXPECT_GE(*lane, 2.4);
            EXPECT_LE(*lane, 3.4);
        }
    }
}

TEST(TrackSimulator, AHeatReportsTheLanesInFinishingOrderAfterTheReleaseThenEndsIt)
{
    TrackSimulatorOptions o = fastOptions();
    o.heats = { { 2.61, 2.53, 3.00 } };
    TrackSimulator sim(o);
    ASSERT_TRUE(sim.start());
    Console console(sim.devicePath());
    ASSERT_TRUE(console.link.send("SR"));
    ASSERT_TRUE(console.waitFor("213*"));

    const auto events = sim.events();
    const auto release = ofKind(events, LineEvent::Release);
    const auto sent = ofKind(events, LineEvent::ToConsole);
    ASSERT_EQ(release.size(), 1u);
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_GT(sent[0].monotonicNs, release[0].monotonicNs); // reports come after the release
    EXPECT_EQ(sim.messagesFromConsole(), QList<QByteArray> { "SR" });
    EXPECT_EQ(sim.heatsStarted(), 1);
}

TEST(TrackSimulator, ASilentLaneLeavesTheHeatToTheConsolesStop)
{
    TrackSimulatorOptions o = fastOptions();
    o.heats = { { 2.53, 2.61, std::nullopt } };
    TrackSimulator sim(o);
    ASSERT_TRUE(sim.start());
    Console console(sim.devicePath());
    ASSERT_TRUE(console.link.send("SR"));
    ASSERT_TRUE(console.waitFor("12"));
    ASSERT_TRUE(console.link.send("*")); // the console's no-finish stop
    ASSERT_TRUE(console.waitFor("12*"));
    // Nothing more comes: the silent lane and the controller's own stop are dropped.
    EXPECT_TRUE(sim.scheduledToConsole().isEmpty()) << sim.scheduledToConsole().join(' ').toStdString();
}

TEST(TrackSimulator, AHeatStoppedBeforeItsLanesAreHomeIsRacedAgainWithTheSameScript)
{
    TrackSimulatorOptions o = fastOptions();
    o.heats = { { 2.0, 2.2, 2.4 }, { 3.0, 2.0, 2.5 } };
    TrackSimulator sim(o);
    ASSERT_TRUE(sim.start());
    Console console(sim.devicePath());
    ASSERT_TRUE(console.link.send("SR"));
    ASSERT_TRUE(console.link.send("*")); // cancelled before the release
    ASSERT_TRUE(console.waitFor("*"));
    ASSERT_TRUE(console.link.send("SR"));
    ASSERT_TRUE(console.waitFor("*123*")); // heat 1 again
    ASSERT_TRUE(console.link.send("SR"));
    ASSERT_TRUE(console.waitFor("*123*231*")); // then heat 2
}

TEST(TrackSimulator, AnswersTheTestMessages)
{
    TrackSimulatorOptions o = fastOptions();
    TrackSimulator sim(o);
    ASSERT_TRUE(sim.start());
    Console console(sim.devicePath());

    ASSERT_TRUE(console.link.send("T1"));
    ASSERT_TRUE(console.waitFor("*"));
    ASSERT_TRUE(console.link.send("T2"));
    ASSERT_TRUE(console.waitFor("**"));
    ASSERT_TRUE(console.link.send("T3"));
    ASSERT_TRUE(console.waitFor("**123"));
    ASSERT_TRUE(console.link.send("*")); // Done?
    ASSERT_TRUE(console.waitFor("**123*"));
    ASSERT_TRUE(console.link.send("T4"));
    ASSERT_TRUE(console.waitFor("**123*123*"));
    ASSERT_TRUE(console.link.send("x")); // no message: noted as such
    ASSERT_TRUE(QTest::qWaitFor([&] { return ofKind(sim.events(), LineEvent::Ignored).size() == 1; }, 2000));
    EXPECT_EQ(ofKind(sim.events(), LineEvent::Ignored)[0].text, QByteArray("x"));
    EXPECT_EQ(sim.messagesFromConsole(), (QList<QByteArray> { "T1", "T2", "T3", "*", "T4" }));
    EXPECT_TRUE(sim.scheduledToConsole().isEmpty());
}

TEST(TrackSimulator, GarbageIsNeverAMessageCharacter)
{
    TrackSimulatorOptions o = fastOptions();
    o.heats = { { 2.0, 2.1, 2.2 } };
    o.garbageBytes = 200;
    TrackSimulator sim(o);
    ASSERT_TRUE(sim.start());
    Console console(sim.devicePath());
    ASSERT_TRUE(console.link.send("SR"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return console.got.endsWith('*'); }, 3000));
    EXPECT_EQ(console.got.size(), 204);
    QByteArray protocol;
    for (char c : console.got)
        if (c == '1' || c == '2' || c == '3' || c == '*')
            protocol += c;
    EXPECT_EQ(protocol, QByteArray("123*"));
}

TEST(TrackSimulator, ClosingTheLineIsSeenByTheConsolesPort)
{
    TrackSimulator sim(fastOptions());
    ASSERT_TRUE(sim.start());
    Console console(sim.devicePath());
    int problems = 0;
    QObject::connect(&console.link, &ControllerLink::problem, &console.link, [&] { ++problems; });
    ASSERT_TRUE(console.link.send("T1"));
    sim.closeLine();
    ASSERT_TRUE(QTest::qWaitFor([&] { return problems == 1; }, 2000));
    EXPECT_FALSE(console.link.isOpen());
}
