// heatboard-tracksim: a track controller on a pseudo-terminal, to rehearse a
// racing day without the track. Prints the device to give to --port, then runs
// until it is stopped.

#include "TrackSimulator.h"

#include "files/Clock.h"
#include "track/protocol/TrackProtocols.h"

#include <algorithm>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>

#include <cstdio>

using namespace hb;

namespace {

QString show(const QByteArray &bytes)
{
    QString text;
    for (char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        text += (u >= 0x20 && u < 0x7f) ? QString(QLatin1Char(c))
                                        : QStringLiteral("\\x%1").arg(u, 2, 16, QLatin1Char('0'));
    }
    return text;
}

bool readNumber(
    const QCommandLineParser &parser, const QString &name, double min, double &out, QString &error)
{
    if (!parser.isSet(name))
        return true;
    bool ok = false;
    const double v = parser.value(name).toDouble(&ok);
    if (!ok || v < min) {
        error = QStringLiteral("--%1: \"%2\" is not a number of at least %3")
                    .arg(name, parser.value(name))
                    .arg(min);
        return false;
    }
    out = v;
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("heatboard-tracksim"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "A track controller on a pseudo-terminal. The first line printed is the device to give "
        "to heatboard --port. Lane times are seconds after the cars' release; with "
        "--release-delay equal to two start-light intervals of the race console they are "
        "measured from its green light."));
    parser.addHelpOption();
    const QCommandLineOption heats(QStringLiteral("heats"),
        QStringLiteral("Lane 1, 2, 3 times of each heat, heats separated by \";\", \"none\" for a lane "
                       "that never reports, e.g. \"2.53,2.61,none;3.10,2.95,3.00\". Later heats get "
                       "plausible times."),
        QStringLiteral("script"));
    const QCommandLineOption release(QStringLiteral("release-delay"),
        QStringLiteral("Milliseconds from \"SR\" to the cars' release (default 1000)."),
        QStringLiteral("ms"));
    const QCommandLineOption scale(QStringLiteral("time-scale"),
        QStringLiteral("Every time is multiplied by this (0.1: ten times fast)."), QStringLiteral("factor"));
    const QCommandLineOption garbage(QStringLiteral("garbage"),
        QStringLiteral("Random bytes sent during every heat (never 1, 2, 3 or *)."), QStringLiteral("count"));
    const QCommandLineOption seed(QStringLiteral("seed"),
        QStringLiteral("Seed for the plausible times and the garbage (default 1)."), QStringLiteral("n"));
    const QCommandLineOption finish(QStringLiteral("finish-delay"),
        QStringLiteral("Milliseconds from the last lane's report to the controller's \"*\" (default 100)."),
        QStringLiteral("ms"));
    const QCommandLineOption timeout(QStringLiteral("race-timeout"),
        QStringLiteral("Milliseconds after the release at which a race with a silent lane is ended "
                       "with \"*\" (default 12000; 0: never)."),
        QStringLiteral("ms"));
    const QCommandLineOption testRace(QStringLiteral("test-race"),
        QStringLiteral("Lane times of the test race (\"T4\"), default \"1.20,1.45,1.70\"."),
        QStringLiteral("times"));
    const QCommandLineOption quiet(QStringLiteral("quiet"), QStringLiteral("Do not log the line on stderr."));
    const QCommandLineOption protocol(QStringLiteral("protocol"),
        QStringLiteral("Play a finish-line timer instead of the track controller: %1.")
            .arg(knownTimers().join(QStringLiteral(", "))),
        QStringLiteral("timer"));
    const QCommandLineOption gate(QStringLiteral("gate-after"),
        QStringLiteral(
            "With --protocol: milliseconds from arming the timer to its gate opening (default 3000)."),
        QStringLiteral("ms"));
    const QCommandLineOption timerTimeout(QStringLiteral("timer-timeout"),
        QStringLiteral(
            "With --protocol: milliseconds after the release at which the timer ends a heat with a "
            "lane still out (default 0: it waits to be forced)."),
        QStringLiteral("ms"));
    const QCommandLineOption split(QStringLiteral("split-result"),
        QStringLiteral("With --protocol: write each result in two parts this many milliseconds apart."),
        QStringLiteral("ms"));
    const QCommandLineOption profile(QStringLiteral("profile"),
        QStringLiteral("With --protocol custom: the timer profile to play."), QStringLiteral("file"));
    const QCommandLineOption replay(QStringLiteral("replay"),
        QStringLiteral("Send again what came from the track in a recorded traffic file, with its spacing, "
                       "from the console's first message on."),
        QStringLiteral("file"));
    // What real units send beyond their manuals, each rehearsed on its own.
    const QCommandLineOption echo(
        QStringLiteral("echo"), QStringLiteral("With --protocol: every command comes back as it was sent."));
    const QCommandLineOption star(
        QStringLiteral("star"), QStringLiteral("With --protocol: \"*\" follows every answer (a Q1)."));
    const QCommandLineOption otherFirmware(QStringLiteral("other-firmware"),
        QStringLiteral("With --protocol champ: another maker's firmware: \"?\" to most commands, lanes as "
                       "digits, \"Rev H Copyright SRM Enterprises\" to v."));
    const QCommandLineOption winnerOnly(QStringLiteral("winner-only"),
        QStringLiteral("With --protocol: only the winner is marked, lines end LF CR (a K before N1 does so "
                       "by itself, the P series always)."));
    const QCommandLineOption perFinisher(QStringLiteral("line-per-finisher"),
        QStringLiteral("With --protocol newbold or compatible: RACE, a line per finisher, FINISH."));
    const QCommandLineOption gateX(QStringLiteral("gate-cannot-tell"),
        QStringLiteral("With --protocol: the start switch is answered \"X\"."));
    const QCommandLineOption lanes(QStringLiteral("lanes"),
        QStringLiteral("With --protocol: the lanes the unit says it has (default 3)."), QStringLiteral("n"));
    parser.addOptions({ heats, release, scale, garbage, seed, finish, timeout, testRace, quiet, protocol,
        gate, timerTimeout, split, profile, replay, echo, star, otherFirmware, winnerOnly, perFinisher, gateX,
        lanes });
    parser.process(app);

    TrackSimulatorOptions options;
    QString error;
    double releaseMs = options.releaseDelayMs, factor = options.timeScale, bytes = 0,
           seedValue = options.seed;
    double finishMs = options.finishDelayMs, timeoutMs = options.raceTimeoutMs;
    double gateMs = 3000, timerTimeoutMs = 0, splitMs = 0, unitLanes = options.lanes;
    bool ok = readNumber(parser, QStringLiteral("release-delay"), 0, releaseMs, error)
        && readNumber(parser, QStringLiteral("time-scale"), 0.001, factor, error)
        && readNumber(parser, QStringLiteral("garbage"), 0, bytes, error)
        && readNumber(parser, QStringLiteral("seed"), 0, seedValue, error)
        && readNumber(parser, QStringLiteral("finish-delay"), 0, finishMs, error)
        && readNumber(parser, QStringLiteral("race-timeout"), 0, timeoutMs, error)
        && readNumber(parser, QStringLiteral("gate-after"), 0, gateMs, error)
        && readNumber(parser, QStringLiteral("timer-timeout"), 0, timerTimeoutMs, error)
        && readNumber(parser, QStringLiteral("split-result"), 0, splitMs, error)
        && readNumber(parser, QStringLiteral("lanes"), 1, unitLanes, error);
    options.echoCommands = parser.isSet(echo);
    options.starAfterAnswers = parser.isSet(star);
    options.otherFirmware = parser.isSet(otherFirmware);
    options.winnerMarkOnly = parser.isSet(winnerOnly);
    options.linePerFinisher = parser.isSet(perFinisher);
    options.gateCannotTell = parser.isSet(gateX);
    options.lanes = std::min(8, int(unitLanes));
    if (ok && parser.isSet(protocol)) {
        options.protocol = parser.value(protocol);
        options.profileFile = parser.value(profile);
        ok = knownTimers().contains(options.protocol)
            || (options.protocol == QLatin1String("custom") && QFileInfo(options.profileFile).isReadable());
        if (!ok)
            error = QStringLiteral("--protocol: \"%1\" is none of %2 (or custom with a readable --profile)")
                        .arg(options.protocol, knownTimers().join(QStringLiteral(", ")));
    }
    if (ok && parser.isSet(replay)) {
        options.replayFile = parser.value(replay);
        ok = QFileInfo(options.replayFile).isReadable();
        if (!ok)
            error = QStringLiteral("--replay: %1 cannot be read").arg(options.replayFile);
    }
    if (ok && parser.isSet(heats)) {
        const auto script = parseHeatScript(parser.value(heats), &error);
        ok = script.has_value();
        if (ok)
            options.heats = *script;
        else
            error = QStringLiteral("--heats: ") + error;
    }
    if (ok && parser.isSet(testRace)) {
        const auto times = parseLaneTimes(parser.value(testRace), &error);
        ok = times.has_value();
        if (ok)
            options.testRace = *times;
        else
            error = QStringLiteral("--test-race: ") + error;
    }
    if (!ok) {
        std::fprintf(stderr, "heatboard-tracksim: %s\n", qPrintable(error));
        return 2;
    }
    options.releaseDelayMs = int(releaseMs);
    options.timeScale = factor;
    options.garbageBytes = int(bytes);
    options.seed = unsigned(seedValue);
    options.finishDelayMs = int(finishMs);
    options.raceTimeoutMs = int(timeoutMs);
    options.gateAfterArmMs = int(gateMs);
    options.timerTimeoutMs = int(timerTimeoutMs);
    options.splitResultMs = int(splitMs);

    TrackSimulator simulator(options);
    if (!simulator.start(&error)) {
        std::fprintf(stderr, "heatboard-tracksim: %s\n", qPrintable(error));
        return 1;
    }
    std::printf("%s\n", qPrintable(simulator.devicePath()));
    std::fflush(stdout);

    if (!parser.isSet(quiet)) {
        const std::int64_t startNs = SystemClock::instance().monotonicNs();
        auto log = [startNs](const char *arrow, const QString &what) {
            const double ms = (SystemClock::instance().monotonicNs() - startNs) / 1e6;
            std::fprintf(stderr, "%10.1f ms  %s %s\n", ms, arrow, qPrintable(what));
        };
        QObject::connect(&simulator, &TrackSimulator::messageReceived, &app,
            [log](const QByteArray &m) { log("<-", show(m)); });
        QObject::connect(&simulator, &TrackSimulator::sentToConsole, &app,
            [log](const QByteArray &b) { log("->", show(b)); });
    }
    return app.exec();
}
