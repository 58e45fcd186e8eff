#include "track/protocol/CustomProfileProtocol.h"
#include "track/protocol/DefaultControllerProtocol.h"
#include "track/protocol/TimerChoice.h"
#include "track/protocol/TrackProtocols.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace hb;

namespace {
// "A:2.832/1 B:3.114/2 C:-" style: each timer lane's time, place, or "-" for
// a lane without a finish (time then follows after '~').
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

// Feeds the chunks as separate reads and returns every heat read, described.
QStringList heatsOf(TrackProtocol &p, const QList<QByteArray> &chunks, bool thenQuiet = false)
{
    QStringList heats;
    std::int64_t ns = 1000000000;
    QList<TimerEvent> events;
    for (const QByteArray &c : chunks) {
        events += p.received(c, ns);
        ns += 1000000;
    }
    if (thenQuiet)
        events += p.quiet(ns + std::int64_t(TrackProtocol::SilenceMs) * 1000000);
    for (const TimerEvent &e : events) {
        if (e.kind == TimerEvent::Kind::Result)
            heats << describe(e.result);
    }
    return heats;
}

struct ParseCase {
    const char *timer;
    QList<QByteArray> chunks;
    QStringList heats;
    QList<int> lanesInUse {};
    bool thenQuiet = false;
};
} // namespace

TEST(ProtocolParsing, ReadsEachFamilysResultLines)
{
    const QList<ParseCase> cases {
        // Letter, time and place mark; 0.000 is a lane without a finish.
        { "fasttrack", { "A=2.832! B=3.114\" C=0.000\r\n" }, { "1:2.832/1 2:3.114/2 3:0.000-" } },
        { "fasttrack", { "A=3.001# B=2.950! C=2.990\"\r\n" }, { "1:3.001/3 2:2.950/1 3:2.990/2" } },
        // A tie the timer calls: both placed first.
        { "fasttrack", { "A=2.832! B=2.832! C=2.900#\r\n" }, { "1:2.832/1 2:2.832/1 3:2.900/3" } },
        // A line split across reads, and noise before it.
        { "fasttrackp", { "A=2.8", "32! B=3.1", "14\" C=3.200#\r", "\n" },
            { "1:2.832/1 2:3.114/2 3:3.200/3" } },
        { "fasttrack", { "\x07@xx", "A=2.832! B=3.114\" C=3.2#\r\n" }, { "1:2.832/1 2:3.114/2 3:3.2/3" } },
        // The Champ's lower-case place letters and its no-finish 9.999.
        { "champ", { "A=0.851c B=0.497b C=0.266a D=9.999\r\n" },
            { "1:0.851/3 2:0.497/2 3:0.266/1 4:9.999-" } },
        // An unterminated line is complete after a silence.
        { "fasttrack", { "A=2.832! B=3.114\" C=0.000" }, { "1:2.832/1 2:3.114/2 3:0.000-" }, {}, true },
        // Lane-time pairs in finish order.
        { "newbold", { "1 3.5109 3 3.1288 2 2.9831\r\n" }, { "1:3.5109/1 2:2.9831/3 3:3.1288/2" } },
        { "compatible", { "2 0.8984  1 1.2326  3 1.5339\r\n" }, { "1:1.2326/2 2:0.8984/1 3:1.5339/3" } },
        // A missing finish: absent, or lane 0 with 0.0000.
        { "newbold", { "3 2.5000 1 2.6000 0 0.0000\r\n" }, { "1:2.6000/2 3:2.5000/1" } },
        // Equal times in finish order share the place.
        { "newbold", { "2 2.5000 3 2.5000 1 2.7000\r\n" }, { "1:2.7000/3 2:2.5000/1 3:2.5000/1" } },
        { "compatible", { "1 - 2.5000 2 - 2.6000\r\n" }, { "1:2.5000/1 2:2.6000/2" } },
        // A line per lane, ended by "Race Over"; places from the times.
        { "judge", { "Lane 1  2.345\r", "Lane 2  2.301  Winner\r", "Lane 3  9.999 DNF\r", "Race Over\r" },
            { "1:2.345/2 2:2.301/1 3:9.999-" } },
        { "timestopper", { "READY\r\n", "Lane 2  2.345  Winner\r\n", "Lane 1  0.000  Failed to finish\r\n" },
            { "1:0.000- 2:2.345/1" }, { 1, 2 } },
        { "judge", { "Lane 1 2.500\rLane 2 2.500\rLane 3 2.600\rRace Over\r" },
            { "1:2.500/1 2:2.500/1 3:2.600/3" } },
        // Only the winner marked (the P series, a K before "N1"): an unmarked
        // time is a finish, placed after the marked ones by time; LF CR.
        { "fasttrackp", { "A=1.234! B=2.345  C=3.456  \n\r" }, { "1:1.234/1 2:2.345/2 3:3.456/3" } },
        { "fasttrack", { "A=3.456  B=1.234! C=2.345  D=0.000  \n\r" },
            { "1:3.456/3 2:1.234/1 3:2.345/2 4:0.000-" } },
        // Mixed marks: a marked place wins for its lane.
        { "fasttrack", { "A=2.100! B=2.050 C=2.300\"\r\n" }, { "1:2.100/1 2:2.050/3 3:2.300/2" } },
        // The no-finish forms, marked or not.
        { "fasttrackp", { "A=2.500! B=9.999  C=0.000  \n\r" }, { "1:2.500/1 2:9.999- 3:0.000-" } },
        { "champ", { "A=2.5000a B=9.9999 C=2.6000b\r\n" }, { "1:2.5000/1 2:9.9999- 3:2.6000/2" } },
        // "@" or ">" before a line.
        { "fasttrackp", { "@A=2.500! B=2.600  C=2.700  \n\r" }, { "1:2.500/1 2:2.600/2 3:2.700/3" } },
        { "fasttrackp", { ">A=2.500! B=2.600  C=2.700  \n\r" }, { "1:2.500/1 2:2.600/2 3:2.700/3" } },
        // A Champ of other firmware: lanes as digits.
        { "champ", { "1=2.9108# 2=2.5571\" 3=2.0852!\r\n" }, { "1:2.9108/3 2:2.5571/2 3:2.0852/1" } },
        // A line per finisher, closed by its end word or by the lanes in use.
        { "compatible", { "RACE\r\n", "1 1.3186\r\n", "2 1.7269\r\n", "3 2.0396\r\n", "FINISH\r\n" },
            { "1:1.3186/1 2:1.7269/2 3:2.0396/3" } },
        { "compatible", { "B\r\n", "3 2.8820\r\n", "1 2.9000\r\n", "E\r\n" }, { "1:2.9000/2 3:2.8820/1" } },
        { "newbold", { "2 1.5000\r\n", "1 1.6000\r\n" }, { "1:1.6000/2 2:1.5000/1" }, { 1, 2 } },
        // The Judge with the line break before each line.
        { "judge", { "\rLane 1 2.5000\rLane 2 2.4000\rLane 3 2.6000\rRace Over" },
            { "1:2.5000/2 2:2.4000/1 3:2.6000/3" }, {}, true },
        // Nothing that is no result line makes a heat.
        { "fasttrack", { "FAST TRACK  Ver 1.23\r\n", "@\r\n", "1\r\n" }, {} },
        { "newbold", { "\xff\xfe\r\n", "garbage 12 x\r\n" }, {} },
        { "judge", { "Race Over\r" }, {} },
    };
    for (const ParseCase &c : cases) {
        auto p = makeProtocol(QString::fromLatin1(c.timer));
        ASSERT_TRUE(p) << c.timer;
        p->setLanesInUse(c.lanesInUse);
        EXPECT_EQ(
            heatsOf(*p, c.chunks, c.thenQuiet).join(u';').toStdString(), c.heats.join(u';').toStdString())
            << c.timer << " " << c.chunks.join("|").toStdString();
    }
}

TEST(ProtocolParsing, ALineCutByAPauseWaitsForItsRestAsLongAsTheFamilysWait)
{
    const struct {
        const char *timer;
        QByteArray first;
        int pauseMs;
        QByteArray rest; // empty: nothing more comes
        QString heat;
        bool doubted;
    } cases[] = {
        // Cut inside a time: a 260 ms pause is waited out, 2 s is the NewBold's wait.
        { "newbold", "2 3.0330  3 3.0", 260, "743  1 3.1984\r\n", "1:3.1984/3 2:3.0330/1 3:3.0743/2", false },
        { "newbold", "2 3.0330  3 3.0", 1990, "743  1 3.1984\r\n", "1:3.1984/3 2:3.0330/1 3:3.0743/2",
            false },
        { "newbold", "2 3.0330  3 3.0", 2000, "", "2:3.0330/1 3:3.0/2", true },
        // Cut between lanes: the lanes in use that are missing are waited for.
        { "compatible", "2 3.0330 3 3.0743", 900, "  1 3.1984\r\n", "1:3.1984/3 2:3.0330/1 3:3.0743/2",
            false },
        { "compatible", "2 3.0330 3 3.0743", 1000, "", "2:3.0330/1 3:3.0743/2", true },
        { "fasttrack", "A=2.832! B=3.1", 500, "14\" C=3.200#\r\n", "1:2.832/1 2:3.114/2 3:3.200/3", false },
        // Whole and complete: the 200 ms silence as ever.
        { "fasttrackp", "A=2.832! B=3.114  C=3.200  ", 200, "", "1:2.832/1 2:3.114/2 3:3.200/3", false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.timer) + " " + c.first.toStdString() + " " + std::to_string(c.pauseMs));
        auto p = makeProtocol(QString::fromLatin1(c.timer));
        p->setLanesInUse({ 1, 2, 3 });
        const std::int64_t t0 = 5'000'000'000;
        QList<TimerEvent> events = p->received(c.first, t0);
        // Quiet is asked for just before the pause ends, and as it ends.
        events += p->quiet(t0 + std::int64_t(c.pauseMs - 1) * 1000000);
        ASSERT_TRUE(events.isEmpty());
        const std::int64_t t1 = t0 + std::int64_t(c.pauseMs) * 1000000;
        if (c.rest.isEmpty())
            events += p->quiet(t1);
        else
            events += p->received(c.rest, t1);
        ASSERT_EQ(events.size(), 1);
        EXPECT_EQ(events[0].kind, TimerEvent::Kind::Result);
        EXPECT_EQ(describe(events[0].result), c.heat);
        EXPECT_EQ(!events[0].result.doubts.isEmpty(), c.doubted)
            << events[0].result.doubts.join(u' ').toStdString();
        EXPECT_EQ(events[0].monotonicNs, c.rest.isEmpty() ? t0 : t1);
    }
}

TEST(ProtocolParsing, RepliesAndStartWordsAreNoResult)
{
    auto ft = makeProtocol(QStringLiteral("fasttrack"));
    const QList<std::pair<QByteArray, std::optional<TrackProtocol::Gate>>> gates {
        { "1", TrackProtocol::Gate::Closed },
        { "RG1", TrackProtocol::Gate::Closed },
        { "0", TrackProtocol::Gate::Open },
        { "RG0", TrackProtocol::Gate::Open },
        { "X", TrackProtocol::Gate::CannotTell },
        { "RGX", TrackProtocol::Gate::CannotTell },
        { "1*", TrackProtocol::Gate::Closed },
        { "RG", std::nullopt },
        { "*", std::nullopt },
    };
    for (const auto &[reply, gate] : gates)
        EXPECT_EQ(ft->gateReading(reply), gate) << reply.toStdString();
    auto champ = makeProtocol(QStringLiteral("champ"));
    EXPECT_EQ(champ->gateReading("0"), TrackProtocol::Gate::Closed);
    EXPECT_EQ(champ->gateReading("1"), TrackProtocol::Gate::Open);
    EXPECT_EQ(champ->gateReading("?"), TrackProtocol::Gate::CannotTell);
    EXPECT_EQ(champ->laneCount("on 4"), 4);
    EXPECT_EQ(champ->laneCount("?"), std::nullopt);
    // "N1" only to a K or a Q that names itself.
    EXPECT_EQ(ft->afterIdentity("FAST TRACK K3 ver 2.1"), "N1");
    EXPECT_EQ(ft->afterIdentity("Q1 ver 1.0"), "N1");
    EXPECT_EQ(ft->afterIdentity("RV"), QByteArray());
    EXPECT_EQ(makeProtocol(QStringLiteral("fasttrackp"))->afterIdentity("K3"), QByteArray());

    auto judge = makeProtocol(QStringLiteral("judge"));
    QList<TimerEvent> events = judge->received("\rGo\rLane 1 2.5000\r", 7);
    ASSERT_EQ(events.size(), 1);
    EXPECT_EQ(events[0].kind, TimerEvent::Kind::Started);
    EXPECT_TRUE(judge->resultBegun());
    events = ft->received("RG\r\nMD\r\n*\r\n@\r\n", 8);
    ASSERT_EQ(events.size(), 4);
    EXPECT_EQ(events[2].kind, TimerEvent::Kind::Reply);
    EXPECT_EQ(events[3].kind, TimerEvent::Kind::TimerReset);
    EXPECT_FALSE(ft->resultBegun());
    ft->received("A=2.8", 9);
    EXPECT_TRUE(ft->resultBegun());
}

TEST(ProtocolParsing, OtherLinesAreReplies)
{
    auto p = makeProtocol(QStringLiteral("fasttrack"));
    const QList<TimerEvent> events = p->received("noise\r\nFAST TRACK  Ver 1.23\r\n0\r\n", 5);
    ASSERT_EQ(events.size(), 3);
    EXPECT_EQ(events[1].kind, TimerEvent::Kind::Reply);
    EXPECT_EQ(events[1].text, "FAST TRACK  Ver 1.23");
    EXPECT_EQ(events[2].text, "0");
}

TEST(ProtocolParsing, TheDefaultControllerReadsOneCharacterPerMessage)
{
    DefaultControllerProtocol p;
    const QList<TimerEvent> events = p.received("2x1\r*", 7);
    ASSERT_EQ(events.size(), 3);
    EXPECT_EQ(events[0].kind, TimerEvent::Kind::LaneFinished);
    EXPECT_EQ(events[0].lane, 2);
    EXPECT_EQ(events[1].lane, 1);
    EXPECT_EQ(events[2].kind, TimerEvent::Kind::RaceEnded);
    EXPECT_TRUE(p.pcStartsHeat());
    EXPECT_EQ(p.start(), "SR");
    EXPECT_EQ(p.stop(), "*");
}

TEST(ProtocolParsing, EachTimerIsSentOnlyWhatItHas)
{
    const struct {
        const char *timer;
        const char *identify;
        QList<QByteArray> arm; // lanes 4 and 5 masked
        const char *force;
        const char *gate;
        int baud;
        QSerialPort::DataBits bits;
        QSerialPort::StopBits stop;
    } cases[] = {
        { "fasttrack", "RV", { "MG", "MD", "ME" }, "RA", "RG", 9600, QSerialPort::Data8,
            QSerialPort::OneStop },
        { "fasttrackp", "", {}, "", "", 9600, QSerialPort::Data8, QSerialPort::OneStop },
        { "champ", "v\r", { "r\r", "om0\r", "om4\r", "om5\r", "rg\r" }, "ra\r", "rs\r", 9600,
            QSerialPort::Data8, QSerialPort::OneStop },
        { "newbold", "", { " " }, "", "", 1200, QSerialPort::Data7, QSerialPort::TwoStop },
        { "compatible", "", { " " }, "", "", 9600, QSerialPort::Data8, QSerialPort::OneStop },
        { "judge", "*", {}, "*", "", 9600, QSerialPort::Data8, QSerialPort::OneStop },
        { "timestopper", "", { "r" }, "", "", 9600, QSerialPort::Data8, QSerialPort::OneStop },
    };
    for (const auto &c : cases) {
        auto p = makeProtocol(QString::fromLatin1(c.timer));
        EXPECT_EQ(p->identify(), QByteArray(c.identify)) << c.timer;
        EXPECT_EQ(p->arm({ 4, 5 }), c.arm) << c.timer;
        EXPECT_EQ(p->force(), QByteArray(c.force)) << c.timer;
        EXPECT_EQ(p->gateQuery(), QByteArray(c.gate)) << c.timer;
        EXPECT_TRUE(p->start().isEmpty()) << c.timer;
        EXPECT_FALSE(p->pcStartsHeat()) << c.timer;
        EXPECT_EQ(p->lineSettings().baudRate, c.baud) << c.timer;
        EXPECT_EQ(p->lineSettings().dataBits, c.bits) << c.timer;
        EXPECT_EQ(p->lineSettings().stopBits, c.stop) << c.timer;
        EXPECT_EQ(p->lineSettings().parity, QSerialPort::NoParity) << c.timer;
    }
    EXPECT_FALSE(makeProtocol(QStringLiteral("nosuchtimer")));
}

TEST(ProtocolParsing, ACustomProfileDescribesItsTimer)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("timer.ini"));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("title=Club timer\n"
                "[line]\nbaud=19200\ndataBits=7\nparity=even\nstopBits=2\n"
                "[commands]\nterminator=cr\nidentify=V\nreset=R\nstart=B\nforce=<space>F\nmask=M%1\nmaskLane="
                "digit\n"
                "[result]\nentry=lane, =, time, place\nlane=digit\nplace=marks\nlines=lane\nendOfHeat=E\n");
    }
    QString error;
    auto p = CustomProfileProtocol::fromFile(file, &error);
    ASSERT_TRUE(p) << error.toStdString();
    EXPECT_EQ(p->title(), QStringLiteral("Club timer"));
    EXPECT_EQ(p->lineSettings().baudRate, 19200);
    EXPECT_EQ(p->lineSettings().dataBits, QSerialPort::Data7);
    EXPECT_EQ(p->lineSettings().parity, QSerialPort::EvenParity);
    EXPECT_EQ(p->lineSettings().stopBits, QSerialPort::TwoStop);
    EXPECT_EQ(p->identify(), "V\r");
    EXPECT_EQ(p->arm({ 3 }), (QList<QByteArray> { "R\r", "M3\r" }));
    EXPECT_EQ(p->force(), " F\r");
    EXPECT_TRUE(p->pcStartsHeat());
    EXPECT_EQ(p->start(), "B\r");
    EXPECT_EQ(heatsOf(*p, { "2=2.8820!\r\n", "1=2.9100\"\r\n", "E\r\n" }),
        QStringList { QStringLiteral("1:2.9100/2 2:2.8820/1") });

    for (const char *bad : { "[line]\nbaud=fast\n", "[line]\nparity=mark\n", "[result]\nentry=lane\n",
             "[commands]\nterminator=tab\n[result]\nentry=lane,time\n",
             "[result]\nentry=lane,time\nplace=stars\n" }) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bad);
        f.close();
        EXPECT_FALSE(CustomProfileProtocol::fromFile(file, &error)) << bad;
        EXPECT_FALSE(error.isEmpty());
    }
    EXPECT_FALSE(CustomProfileProtocol::fromFile(dir.filePath(QStringLiteral("missing.ini")), &error));
}

namespace {
std::unique_ptr<CustomProfileProtocol> profileOf(
    const QTemporaryDir &dir, const QByteArray &text, QString *error)
{
    const QString file = dir.filePath(QStringLiteral("timerprofile.ini"));
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return nullptr;
    f.write(text);
    f.close();
    return CustomProfileProtocol::fromFile(file, error);
}
} // namespace

TEST(ProtocolParsing, AProfileDescribesLaneAndTimeOnLinesOfTheirOwnInWholeTenThousandths)
{
    QTemporaryDir dir;
    QString error;
    auto p = profileOf(dir,
        "title=SuperTimer II, club's own\n"
        "[result]\nentry=#, lane, time\nlane=digit\nlines=separate\ntimeScale=1/10000\nendOfHeat=!\n",
        &error);
    ASSERT_TRUE(p) << error.toStdString();
    EXPECT_EQ(p->title(), QStringLiteral("SuperTimer II, club's own"));
    p->setLanesInUse({ 1, 2, 3 });
    // Lanes not reported did not finish; the heat ends with "!".
    EXPECT_EQ(heatsOf(*p, { "#3\r\n", "20948\r\n", "#1\r\n", "21003\r\n", "!\r\n" }),
        QStringList { QStringLiteral("1:2.1003/2 3:2.0948/1") });
}

TEST(ProtocolParsing, AProfilesValuesWithCommasAndLiteralWordsAreReadWhole)
{
    QTemporaryDir dir;
    QString error;
    auto p = profileOf(dir,
        "[commands]\nidentify=V,1\n"
        "[result]\nentry='Lane', lane, ':', time\nlane=digit\nlines=lane\nendOfHeat=Race Over, done\n",
        &error);
    ASSERT_TRUE(p) << error.toStdString();
    EXPECT_EQ(p->identify(), "V, 1");
    EXPECT_EQ(heatsOf(*p, { "Lane 2: 2.5000\r\n", "Lane 1: 2.6000\r\n", "Race Over, done\r\n" }),
        QStringList { QStringLiteral("1:2.6000/2 2:2.5000/1") });
    auto quoted = profileOf(
        dir, "[result]\nentry=lane, time\nlane=digit\nlines=lane\nendOfHeat=\"Over, done\"\n", &error);
    ASSERT_TRUE(quoted) << error.toStdString();
    EXPECT_EQ(
        heatsOf(*quoted, { "1 2.5000\r\n", "Over, done\r\n" }), QStringList { QStringLiteral("1:2.5000/1") });
}

TEST(ProtocolParsing, AProfileThatCannotBeReadIsNamedByItsLineAndNeverReplaced)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("timerprofile.ini"));
    QString error;
    EXPECT_FALSE(
        profileOf(dir, "title=x\n[line]\nbaud=9600\n\n[result]\nentry=lane,time\nplace=stars\n", &error));
    EXPECT_TRUE(error.contains(QStringLiteral("line 7 (place=stars)"))) << error.toStdString();
    EXPECT_FALSE(profileOf(dir, "[result]\nentry=lane,time\ntimeScale=1/7\n", &error));
    EXPECT_TRUE(error.contains(QStringLiteral("line 3 (timeScale=1/7)"))) << error.toStdString();

    TimerSettings settings;
    settings.timer = QStringLiteral("custom");
    EXPECT_EQ(protocolFor(settings, file, &error), nullptr);
    EXPECT_TRUE(error.contains(QStringLiteral("No heat can be raced"))) << error.toStdString();
}
