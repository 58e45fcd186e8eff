#include "track/SerialControllerLink.h"
#include "track/TrackLog.h"
#include "track/TrafficLine.h"
#include "track/protocol/CustomProfileProtocol.h"
#include "track/protocol/TrackProtocols.h"
#include "tracksim/TrackSimulator.h"

#include "files/Clock.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

using namespace hb;

namespace {

QString describe(const HeatResult &r)
{
    QStringList parts;
    for (auto it = r.lanes.cbegin(); it != r.lanes.cend(); ++it) {
        const TimerLaneResult &l = it.value();
        parts << QStringLiteral("%1:%2%3").arg(it.key()).arg(
            l.time, l.finished ? QStringLiteral("/%1").arg(l.place) : QStringLiteral("-"));
    }
    return parts.join(QLatin1Char(' '));
}

// A timer of one family on a pseudo-terminal, and the console's end of it:
// the real serial link with the family's line settings, read through its protocol.
struct TimerOnLine {
    explicit TimerOnLine(TrackSimulatorOptions options)
        : protocol(options.protocol == QLatin1String("custom") ? std::unique_ptr<TrackProtocol>(
                       CustomProfileProtocol::fromFile(options.profileFile, nullptr))
                                                               : makeProtocol(options.protocol))
        , simulator(options)
    {
        simulator.start(&error);
        link = std::make_unique<SerialControllerLink>(simulator.devicePath(), SystemClock::instance());
        link->setLineSettings(protocol->lineSettings());
        QObject::connect(
            link.get(), &ControllerLink::characterReceived, link.get(), [this](char c, std::int64_t ns) {
                ++charactersRead;
                events += protocol->received(QByteArray(1, c), ns);
            });
        // As the console does: an unended line is looked at every 50 ms.
        quiet.setInterval(50);
        QObject::connect(&quiet, &QTimer::timeout,
            [this] { events += protocol->quiet(SystemClock::instance().monotonicNs()); });
        quiet.start();
    }
    bool send(const QByteArray &m) { return !m.isEmpty() && link->send(m); }
    bool sendAll(const QList<QByteArray> &ms)
    {
        for (const QByteArray &m : ms) {
            if (!send(m))
                return false;
        }
        return true;
    }
    bool waitFor(TimerEvent::Kind kind, int ms = 5000)
    {
        return QTest::qWaitFor([&] { return count(kind) > 0; }, ms);
    }
    int count(TimerEvent::Kind kind) const
    {
        int n = 0;
        for (const TimerEvent &e : events)
            n += e.kind == kind ? 1 : 0;
        return n;
    }
    TimerEvent first(TimerEvent::Kind kind) const
    {
        for (const TimerEvent &e : events) {
            if (e.kind == kind)
                return e;
        }
        return {};
    }
    // Waits until the simulator has read n messages.
    bool waitForMessages(qsizetype n)
    {
        return QTest::qWaitFor([&] { return simulator.messagesFromConsole().size() >= n; }, 5000);
    }
    // Sends a message and waits until the unit has read it and everything it
    // answered has been read here, as the console's pause between commands
    // gives it room to; an unended answer is also given the quiet look.
    bool sendAndSettle(const QByteArray &m)
    {
        const qsizetype before = simulator.messagesFromConsole().size();
        if (!send(m))
            return false;
        const bool settled = QTest::qWaitFor(
            [&] {
                if (simulator.messagesFromConsole().size() <= before
                    || !simulator.scheduledToConsole().isEmpty())
                    return false;
                qsizetype written = 0; // looked at after the unit's answers are all written
                for (const LineEvent &e : simulator.events())
                    written += e.kind == LineEvent::ToConsole ? e.text.size() : 0;
                return charactersRead >= written;
            },
            5000);
        events += protocol->quiet(SystemClock::instance().monotonicNs());
        return settled;
    }

    std::unique_ptr<TrackProtocol> protocol;
    TrackSimulator simulator;
    std::unique_ptr<SerialControllerLink> link;
    QList<TimerEvent> events;
    qsizetype charactersRead = 0;
    QTimer quiet;
    QString error;
};

TrackSimulatorOptions timer(const char *name, std::vector<LaneTimes> heats)
{
    TrackSimulatorOptions o;
    o.protocol = QString::fromLatin1(name);
    o.heats = std::move(heats);
    o.timeScale = 0.05;
    return o;
}

termios lineOf(const QString &device)
{
    termios t {};
    const int fd = ::open(device.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    ::tcgetattr(fd, &t);
    ::close(fd);
    return t;
}

} // namespace

TEST(TimerLink, EachFamilyIsOpenedWithItsLineSettings)
{
    const struct {
        const char *timer;
        speed_t speed;
        tcflag_t size;
        bool twoStop;
    } cases[] = {
        { "fasttrack", B9600, CS8, false },
        { "champ", B9600, CS8, false },
        { "newbold", B1200, CS7, true },
        { "compatible", B9600, CS8, false },
        { "judge", B9600, CS8, false },
    };
    for (const auto &c : cases) {
        TimerOnLine line(timer(c.timer, {}));
        ASSERT_TRUE(line.link->ensureOpen()) << c.timer;
        const termios t = lineOf(line.simulator.devicePath());
        EXPECT_EQ(cfgetospeed(&t), c.speed) << c.timer;
        EXPECT_EQ((t.c_cflag & CSTOPB) != 0, c.twoStop) << c.timer;
        // A pseudo-terminal keeps 8 data bits and no parity whatever it is
        // given, so those are checked as the port was asked for them.
        const PortSettings applied = line.link->appliedSettings();
        EXPECT_EQ(applied.dataBits, c.size == CS7 ? QSerialPort::Data7 : QSerialPort::Data8) << c.timer;
        EXPECT_EQ(applied.parity, QSerialPort::NoParity) << c.timer;
        EXPECT_EQ(applied.baudRate, c.speed == B1200 ? 1200 : 9600) << c.timer;
    }
}

TEST(TimerLink, IdentifyArmAndAHeatThroughTheLine)
{
    const struct {
        const char *timer;
        QList<int> masked;
        LaneTimes heat;
        QList<QByteArray> messages; // as the timer read them: identify, then arming
        const char *identity; // part of the reply; empty: the timer has no identify
        const char *result;
    } cases[] = {
        { "fasttrack", { 3 }, { 2.832, 3.114, 2.5 }, { "RV", "MG", "MC" }, "FAST TRACK",
            "1:2.832/1 2:3.114/2" },
        { "champ", {}, { 2.8321, 2.8321, 3.0 }, { "v\r", "r\r", "om0\r", "rg\r" }, "Champ",
            "1:2.8321/1 2:2.8321/1 3:3.0000/3" },
        { "newbold", {}, { 3.5109, 2.9831, 3.1288 }, { " " }, "", "1:3.5109/3 2:2.9831/1 3:3.1288/2" },
        { "compatible", {}, { 2.5, 2.6, 2.4 }, { " " }, "", "1:2.5000/2 2:2.6000/3 3:2.4000/1" },
        { "timestopper", {}, { 2.345, 2.4, 2.5 }, { "r" }, "", "1:2.345/1 2:2.400/2 3:2.500/3" },
    };
    for (const auto &c : cases) {
        TimerOnLine line(timer(c.timer, { c.heat }));
        line.protocol->setLanesInUse({ 1, 2, 3 });
        ASSERT_TRUE(line.link->ensureOpen());
        if (line.send(line.protocol->identify())) {
            ASSERT_TRUE(line.waitFor(TimerEvent::Kind::Reply)) << c.timer;
            EXPECT_TRUE(line.first(TimerEvent::Kind::Reply).text.contains(c.identity)) << c.timer;
        }
        ASSERT_TRUE(line.sendAll(line.protocol->arm(c.masked)));
        ASSERT_TRUE(line.waitForMessages(c.messages.size())) << c.timer;
        EXPECT_EQ(line.simulator.messagesFromConsole(), c.messages) << c.timer;
        EXPECT_EQ(line.simulator.maskedLanes(), c.masked) << c.timer;
        line.simulator.releaseGate();
        ASSERT_TRUE(line.waitFor(TimerEvent::Kind::Result)) << c.timer;
        EXPECT_EQ(describe(line.first(TimerEvent::Kind::Result).result).toStdString(), c.result) << c.timer;
    }
}

TEST(TimerLink, ALaneWithoutAFinishASplitLineAndNoiseBeforeIt)
{
    for (const char *name : { "fasttrack", "judge", "newbold" }) {
        TrackSimulatorOptions o = timer(name, { { 2.5, std::nullopt, 2.7 } });
        o.timerTimeoutMs = 3000;
        o.splitResultMs = 40;
        o.noiseBeforeResult = "\x01\x7f";
        TimerOnLine line(o);
        line.protocol->setLanesInUse({ 1, 2, 3 });
        ASSERT_TRUE(line.link->ensureOpen());
        line.simulator.releaseGate();
        ASSERT_TRUE(line.waitFor(TimerEvent::Kind::Result)) << name;
        const TimerEvent result = line.first(TimerEvent::Kind::Result);
        ASSERT_TRUE(result.result.lanes.contains(1)) << name;
        EXPECT_EQ(result.result.lanes[1].place, 1) << name;
        EXPECT_FALSE(result.result.lanes.value(2).finished) << name;
        EXPECT_EQ(result.result.lanes[3].place, 2) << name;
        EXPECT_EQ(line.count(TimerEvent::Kind::Result), 1) << name;
    }
}

TEST(TimerLink, AForcedResultGivesTheLanesHomeSoFar)
{
    for (const char *name : { "fasttrack", "champ", "judge" }) {
        TimerOnLine line(timer(name, { { 1.0, 1.2, std::nullopt } }));
        line.protocol->setLanesInUse({ 1, 2, 3 });
        ASSERT_TRUE(line.link->ensureOpen());
        ASSERT_TRUE(line.sendAll(line.protocol->arm({})));
        ASSERT_TRUE(line.waitForMessages(line.protocol->arm({}).size()));
        const std::int64_t released = SystemClock::instance().monotonicNs();
        line.simulator.releaseGate();
        // Both cars are home (at a twentieth of their times, 60 ms) before the force.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return SystemClock::instance().monotonicNs() - released > 100'000'000; }, 2000));
        ASSERT_TRUE(line.send(line.protocol->force()));
        ASSERT_TRUE(line.waitFor(TimerEvent::Kind::Result)) << name;
        const HeatResult r = line.first(TimerEvent::Kind::Result).result;
        EXPECT_EQ(r.lanes.value(1).place, 1) << name;
        EXPECT_EQ(r.lanes.value(2).place, 2) << name;
        EXPECT_FALSE(r.lanes.value(3).finished) << name;
    }
}

TEST(TimerLink, ATimerThatNeverAnswers)
{
    TrackSimulatorOptions o = timer("fasttrack", {});
    o.silent = true;
    TimerOnLine line(o);
    ASSERT_TRUE(line.link->ensureOpen());
    ASSERT_TRUE(line.send(line.protocol->identify()));
    ASSERT_TRUE(line.waitForMessages(1));
    // A line sent after the timer read the identify arrives; no reply came before it.
    line.simulator.sendToConsole("marker\r\n");
    ASSERT_TRUE(line.waitFor(TimerEvent::Kind::Reply));
    EXPECT_EQ(line.first(TimerEvent::Kind::Reply).text, "marker");
    EXPECT_EQ(line.count(TimerEvent::Kind::Reply), 1);
}

TEST(TimerLink, TheDaysTrafficIsRecordedAndReplayedAsItCame)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("traffic.log"));
    QString error;
    {
        // A heat on the Fast Track, recorded as it goes over the line.
        TimerOnLine line(timer("fasttrack", { { 2.5, 2.6, 2.7 } }));
        ASSERT_TRUE(startTrafficRecording(file, &error)) << error.toStdString();
        ASSERT_TRUE(line.link->ensureOpen());
        ASSERT_TRUE(line.sendAll(line.protocol->arm({})));
        ASSERT_TRUE(line.waitForMessages(1));
        line.simulator.releaseGate();
        ASSERT_TRUE(line.waitFor(TimerEvent::Kind::Result));
        stopTrafficRecording();
    }
    QFile recorded(file);
    ASSERT_TRUE(recorded.open(QIODevice::ReadOnly));
    QByteArray fromTrack;
    QList<QByteArray> toTrack;
    while (!recorded.atEnd()) {
        const auto r = parseTrafficLine(recorded.readLine().trimmed());
        ASSERT_TRUE(r);
        if (r->direction == TrafficRecord::Direction::FromTrack)
            fromTrack += r->bytes;
        else
            toTrack << r->bytes;
    }
    EXPECT_EQ(toTrack, QList<QByteArray> { "MG" });
    // A K never sent "N1" keeps its older form: the winner marked, LF CR.
    EXPECT_EQ(fromTrack, "A=2.500! B=2.600  C=2.700 \n\r");

    // The simulator sends it again once the console writes.
    TrackSimulatorOptions o = timer("fasttrack", {});
    o.replayFile = file;
    TimerOnLine replay(o);
    ASSERT_TRUE(replay.link->ensureOpen());
    ASSERT_TRUE(replay.send("MG"));
    ASSERT_TRUE(replay.waitFor(TimerEvent::Kind::Result));
    EXPECT_EQ(describe(replay.first(TimerEvent::Kind::Result).result),
        QStringLiteral("1:2.500/1 2:2.600/2 3:2.700/3"));
}

TEST(TimerLink, WhatRealUnitsSendIsReadThroughTheLine)
{
    // Each family as real units speak, played on a pseudo-terminal. The
    // pauses are far from the waits: a 260 ms cut inside a NewBold's time
    // against its 2 s wait; each command's echoes and answers are read before
    // the next command goes.
    const struct {
        const char *timer;
        void (*unit)(TrackSimulatorOptions &);
        LaneTimes heat;
        const char *result;
    } cases[] = {
        { "fasttrackp", [](TrackSimulatorOptions &) {}, { 2.5, 2.6, 2.4 }, "1:2.500/2 2:2.600/3 3:2.400/1" },
        { "fasttrack",
            [](TrackSimulatorOptions &o) {
                o.echoCommands = true;
                o.starAfterAnswers = true;
            },
            { 2.5, 2.6, 2.7 }, "1:2.500/1 2:2.600/2 3:2.700/3" },
        { "champ", [](TrackSimulatorOptions &o) { o.otherFirmware = true; }, { 2.9108, 2.5571, 2.0852 },
            "1:2.9108/3 2:2.5571/2 3:2.0852/1" },
        { "newbold", [](TrackSimulatorOptions &o) { o.splitResultMs = 5200; }, { 3.1984, 3.033, 3.0743 },
            "1:3.1984/3 2:3.0330/1 3:3.0743/2" },
        { "compatible", [](TrackSimulatorOptions &o) { o.linePerFinisher = true; },
            { 1.3186, 1.7269, 2.0396 }, "1:1.3186/1 2:1.7269/2 3:2.0396/3" },
        { "judge", [](TrackSimulatorOptions &) {}, { 2.345, 2.301, std::nullopt },
            "1:2.345/2 2:2.301/1 3:9.999-" },
    };
    for (const auto &c : cases) {
        TrackSimulatorOptions o = timer(c.timer, { c.heat });
        o.timerTimeoutMs = 3000;
        c.unit(o);
        TimerOnLine line(o);
        line.protocol->setLanesInUse({ 1, 2, 3 });
        ASSERT_TRUE(line.link->ensureOpen());
        for (const QByteArray &m : line.protocol->arm({ 4, 5, 6 }))
            ASSERT_TRUE(line.sendAndSettle(m)) << c.timer << ": " << m.toStdString();
        EXPECT_EQ(line.count(TimerEvent::Kind::Result), 0) << c.timer; // echoes and "?" are no result
        line.simulator.releaseGate();
        ASSERT_TRUE(line.waitFor(TimerEvent::Kind::Result)) << c.timer;
        EXPECT_EQ(describe(line.first(TimerEvent::Kind::Result).result).toStdString(), c.result) << c.timer;
        EXPECT_EQ(line.count(TimerEvent::Kind::Result), 1) << c.timer;
    }
}

TEST(TimerLink, ACustomProfileIsPlayedAndReadInItsOwnForm)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("profile.ini"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[commands]\nterminator=cr\nidentify=V\nreset=R\nmask=M%1\nmaskLane=digit\n"
            "[result]\nentry=lane, (-), time, place\nlane=digit\nplace=marks\nlines=lane\nendOfHeat=E\n");
    f.close();
    TrackSimulatorOptions o = timer("custom", { { 2.701, 2.655, 2.9 } });
    o.profileFile = file;
    TimerOnLine line(o);
    ASSERT_TRUE(line.protocol);
    line.protocol->setLanesInUse({ 1, 2 });
    ASSERT_TRUE(line.link->ensureOpen());
    ASSERT_TRUE(line.sendAll(line.protocol->arm({ 3 })));
    ASSERT_TRUE(line.waitForMessages(2));
    EXPECT_EQ(line.simulator.messagesFromConsole(), (QList<QByteArray> { "R\r", "M3\r" }));
    EXPECT_EQ(line.simulator.maskedLanes(), QList<int> { 3 });
    line.simulator.releaseGate();
    ASSERT_TRUE(line.waitFor(TimerEvent::Kind::Result));
    EXPECT_EQ(describe(line.first(TimerEvent::Kind::Result).result), QStringLiteral("1:2.701/2 2:2.655/1"));
}

TEST(TimerLink, AProfileOfLaneAndTimeOnLinesOfTheirOwnIsPlayedAndRead)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("profile.ini"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[commands]\nreset=R\n"
            "[result]\nentry=#, lane, time\nlane=digit\nlines=separate\ntimeScale=1/10000\nendOfHeat=!\n");
    f.close();
    TrackSimulatorOptions o = timer("custom", { { 2.0948, 2.1003, std::nullopt } });
    o.profileFile = file;
    o.timerTimeoutMs = 3000;
    TimerOnLine line(o);
    ASSERT_TRUE(line.protocol);
    line.protocol->setLanesInUse({ 1, 2, 3 });
    ASSERT_TRUE(line.link->ensureOpen());
    ASSERT_TRUE(line.sendAll(line.protocol->arm({})));
    ASSERT_TRUE(line.waitForMessages(1));
    line.simulator.releaseGate();
    ASSERT_TRUE(line.waitFor(TimerEvent::Kind::Result));
    EXPECT_EQ(describe(line.first(TimerEvent::Kind::Result).result),
        QStringLiteral("1:2.0948/1 2:2.1003/2 3:0.0000-"));
}
