// Runs heats through the real race console and its serial link against the
// track simulator on a pseudo-terminal, while the window's thread is blocked
// for 40 ms of every 100 ms, and prints how far each recorded lane time lies
// from the report's true offset after green: for the console's clock, and for
// a plain count of timer events run the same way. The console runs twice in
// the one run: with the audience display closed, then with it open full screen
// on a second (offscreen) screen, so what the display costs the clock shows.
// Hogs (CPU spinners and memory walkers, on this program's cores: run it under
// taskset -c 0,1 to pin all of them there) load the machine throughout. The
// lanes finish 1.05 to 1.45 s after the release, so every heat passes the
// console's heat check and is recorded. Goal: the worst error of the console's
// clock at most one tick plus 1 ms (11 ms) over 720 reports.
//
//   bench_race_clock [--heats N] [--compare-heats N] [--lights MS] [--hogs CPU,MEMORY]

#include "../common/Hogs.h"
#include "PhonesLoad.h"
#include "PlainTickConsole.h"
#include "WindowLoad.h"

#include "event/TrackDay.h"
#include "event/audience/AudienceView.h"
#include "event/registry/Registry.h"
#include "event/registry/RegistryLoad.h"
#include "files/DataTree.h"
#include "files/RecordWriter.h"
#include "files/TextFile.h"
#include "track/SerialLinkFactory.h"
#include "ui/AudienceControl.h"
#include "ui/DayWindows.h"
#include "ui/RaceControlWindow.h"

#include "tracksim/TrackSimulator.h"

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

using namespace hb;

namespace {

constexpr int TickMs = 10;
constexpr int LoadPeriodMs = 100;
constexpr int LoadBusyMs = 40;
const char *const Names[] = { "ANN", "BOB", "CY", "DEE", "ED", "FAY", "GUS", "HAL", "IVY" };
constexpr int NameCount = 9;

struct Options {
    int heats = 240; // 720 lane reports
    int compareHeats = 40; // for the display-open and plain-counter runs
    int lightsMs = 100;
    int cpuHogs = 2;
    int memoryHogs = 2;
    int phones = 300; // live clients in the run with results on phones; 0: no such run
};

// Lane finish times in seconds after the release: every lane on a tick of its
// own within the heat (at least 50 ms apart), at a phase that wanders across
// the tick.
std::vector<LaneTimes> makeScript(int heats)
{
    std::vector<LaneTimes> script;
    unsigned state = 12345;
    auto next = [&state] {
        state = state * 1103515245u + 12345u;
        return double((state >> 8) & 0xffff) / 65536.0;
    };
    static const int orders[6][3]
        = { { 0, 1, 2 }, { 1, 2, 0 }, { 2, 0, 1 }, { 0, 2, 1 }, { 1, 0, 2 }, { 2, 1, 0 } };
    for (int h = 0; h < heats; ++h) {
        LaneTimes t;
        for (int slot = 0; slot < 3; ++slot)
            t[static_cast<size_t>(orders[h % 6][slot])] = 1.05 + 0.15 * slot + 0.10 * next();
        script.push_back(t);
    }
    return script;
}

struct Errors {
    std::vector<double> ms; // true offset minus recorded time
    int missed = 0; // reports the console never recorded
};

TrackSimulatorOptions simulatorOptions(const std::vector<LaneTimes> &script, int lightsMs)
{
    TrackSimulatorOptions o;
    o.heats = script;
    o.releaseDelayMs = 2 * lightsMs; // the cars go at green
    o.finishDelayMs = 60;
    o.raceTimeoutMs = 0;
    return o;
}

// The lane reports of every heat, as the simulator wrote them, split at each release.
std::vector<std::vector<LineEvent>> reportsByHeat(const TrackSimulator &sim)
{
    std::vector<std::vector<LineEvent>> heats;
    for (const LineEvent &e : sim.events()) {
        if (e.kind == LineEvent::Release)
            heats.emplace_back();
        else if (e.kind == LineEvent::ToConsole && !heats.empty() && e.text.size() == 1 && e.text[0] >= '1'
            && e.text[0] <= '3')
            heats.back().push_back(e);
    }
    return heats;
}

void compare(Errors &errors, const std::vector<LineEvent> &reports, std::int64_t greenNs,
    const std::array<int, 3> &recordedHundredths)
{
    for (const LineEvent &e : reports) {
        const int lane = e.text[0] - '0';
        const int recorded = recordedHundredths[static_cast<size_t>(lane - 1)];
        if (recorded >= 999 || recorded < 0) {
            ++errors.missed;
            continue;
        }
        const double trueMs = double(e.monotonicNs - greenNs) / 1e6;
        errors.ms.push_back(trueMs - recorded * 10.0);
    }
}

bool waitFor(const std::function<bool()> &done, int timeoutMs)
{
    return QTest::qWaitFor(done, timeoutMs);
}

Errors runConsole(const std::vector<LaneTimes> &script, const Options &opt, bool withDisplay,
    bench::PhoneFigures *phones = nullptr)
{
    Errors errors;
    QTemporaryDir dir;
    DataRoot root(dir.path());
    seedDataTree(root, QDateTime::currentDateTime());
    writeFileAtomic(root.data(QStringLiteral("system/RaceControlSetup.ini")),
        QStringLiteral("\"Race control settings\"\r\n\"Race clock tick (ms)\",%1\r\n\"Tenths step\",1\r\n"
                       "\"Seconds step\",1\r\n\"Hundredths step\",1\r\n\"Start light interval (ms)\",%2\r\n")
            .arg(TickMs)
            .arg(opt.lightsMs)
            .toLatin1());
    // The bench's cars are home in under a second: below the heat checks' shortest plausible time.
    writeFileAtomic(root.data(QStringLiteral("system/heatchecks.ini")),
        QByteArrayLiteral("[HeatChecks]\nMinimumLaneTime=0.10\n"));
    RecordWriter registry;
    for (int i = 0; i < NameCount; ++i)
        registry.record(
            { Field::text(QLatin1String(Names[i])), Field::text(QString::number(i + 1)), Field::number(5) });
    writeFileAtomic(registryPath(root), registry.take());
    LoadRegistry(root, registryPath(root), QString());
    RecordWriter heats;
    for (size_t h = 0; h < script.size(); ++h) {
        QString lanes[3];
        for (int n = 0; n < 3; ++n) {
            const int i = int((h + size_t(n) * 3) % NameCount);
            lanes[n] = QStringLiteral("%1 - %2").arg(QLatin1String(Names[i])).arg(i + 1);
        }
        heats.record({ Field::text(lanes[0]), Field::text(lanes[1]), Field::text(lanes[2]), Field::number(0),
            Field::number(0), Field::number(0) });
    }
    writeFileAtomic(root.data(QStringLiteral("OpenClass/OC_RaceEvent.dat")), heats.take());

    TrackSimulator sim(simulatorOptions(script, opt.lightsMs));
    QString error;
    if (!sim.start(&error)) {
        std::fprintf(stderr, "simulator: %s\n", qPrintable(error));
        std::exit(2);
    }
    TrackDay context;
    context.root = root;
    context.clock = &SystemClock::instance();
    context.site.simulate = false;
    context.serialPort = sim.devicePath();

    auto *window = new RaceControlWindow(context);
    window->show();
    if (withDisplay)
        DayWindows::of(context).control().showDisplay();
    std::optional<bench::PhonesLoad> phoneLoad;
    if (phones) {
        phoneLoad.emplace(context, opt.phones);
        if (!phoneLoad->start()) {
            *phones = phoneLoad->finish();
            std::fprintf(stderr, "results on phones: %s\n", qPrintable(phones->problem));
            phoneLoad.reset();
        }
    }
    auto *start = window->findChild<QPushButton *>(QStringLiteral("CMDSRACE"));
    auto *status = window->findChild<QLabel *>(QStringLiteral("Label6"));
    window->findChild<QPushButton *>(QStringLiteral("CMD_OpenClass"))->click();

    bench::WindowLoad load(LoadPeriodMs, LoadBusyMs);
    load.start();
    std::vector<std::int64_t> greens;
    std::vector<std::array<int, 3>> times;
    const int count = int(script.size());
    for (int h = 1; h <= count; ++h) {
        if (!waitFor([&] { return start->isEnabled(); }, 10000)) {
            std::fprintf(
                stderr, "heat %d: START RACE never came back (%s)\n", h, qPrintable(window->problemText()));
            break;
        }
        start->click();
        const bool recorded = waitFor(
            [&] {
                return context.racingDay().state().CurrentHeat > h
                    || status->text() == QLatin1String("RACING COMPLETE...");
            },
            10000);
        // The times the recording step was given.
        greens.push_back(window->heat().greenNs());
        std::array<int, 3> hundredths {};
        for (int n = 1; n <= 3; ++n)
            hundredths[static_cast<size_t>(n - 1)]
                = int(std::lround(window->heat().laneTime(n).toDouble() * 100));
        times.push_back(hundredths);
        if (!recorded) {
            std::fprintf(stderr, "heat %d was not recorded (%s)\n", h, qPrintable(window->problemText()));
            break;
        }
    }
    load.stop();
    if (phoneLoad)
        *phones = phoneLoad->finish();
    phoneLoad.reset();
    delete window;
    context.dropAudience(); // the display goes with its model

    const auto reports = reportsByHeat(sim);
    for (size_t h = 0; h < times.size() && h < reports.size(); ++h)
        compare(errors, reports[h], greens[h], times[h]);
    return errors;
}

Errors runPlain(const std::vector<LaneTimes> &script, const Options &opt)
{
    Errors errors;
    TrackSimulator sim(simulatorOptions(script, opt.lightsMs));
    QString error;
    if (!sim.start(&error)) {
        std::fprintf(stderr, "simulator: %s\n", qPrintable(error));
        std::exit(2);
    }
    bench::PlainTickConsole console(
        makeSerialLink(sim.devicePath(), SystemClock::instance()), opt.lightsMs, TickMs);
    bench::WindowLoad load(LoadPeriodMs, LoadBusyMs);
    load.start();
    std::vector<std::int64_t> greens;
    std::vector<std::array<int, 3>> lanes;
    for (size_t h = 0; h < script.size(); ++h) {
        console.startHeat();
        if (!waitFor([&] { return console.heatDone(); }, 10000)) {
            std::fprintf(stderr, "plain counter: heat %zu never ended\n", h + 1);
            break;
        }
        greens.push_back(console.greenNs());
        lanes.push_back({ console.laneHundredths(1), console.laneHundredths(2), console.laneHundredths(3) });
        QTest::qWait(20);
    }
    load.stop();
    const auto reports = reportsByHeat(sim);
    for (size_t h = 0; h < greens.size() && h < reports.size(); ++h)
        compare(errors, reports[h], greens[h], lanes[h]);
    return errors;
}

struct Figures {
    double worst = 0, p95 = 0, mean = 0;
};

Figures figures(const Errors &e)
{
    std::vector<double> a;
    for (double v : e.ms)
        a.push_back(std::fabs(v));
    std::sort(a.begin(), a.end());
    Figures f;
    if (a.empty())
        return f;
    f.worst = a.back();
    f.p95 = a[static_cast<size_t>(std::ceil(0.95 * double(a.size()))) - 1];
    for (double v : a)
        f.mean += v;
    f.mean /= double(a.size());
    return f;
}

Options parse(const QStringList &args)
{
    Options o;
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--heats"))
            o.heats = std::max(1, args[i + 1].toInt());
        else if (args[i] == QLatin1String("--compare-heats"))
            o.compareHeats = std::max(1, args[i + 1].toInt());
        else if (args[i] == QLatin1String("--phones"))
            o.phones = std::max(0, args[i + 1].toInt());
        else if (args[i] == QLatin1String("--lights"))
            o.lightsMs = std::clamp(args[i + 1].toInt(), 100, 5000); // what the console accepts
    }
    return o;
}

} // namespace

int main(int argc, char **argv)
{
    // A laptop and a projector, as on race day.
    QTemporaryDir screens;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        QFile json(screens.filePath(QStringLiteral("screens.json")));
        json.open(QIODevice::WriteOnly);
        json.write(R"({ "screens": [ { "name": "laptop", "x": 0, "y": 0, "width": 1366, "height": 768 },
            { "name": "projector", "x": 1366, "y": 0, "width": 1920, "height": 1080 } ] })");
        json.close();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + json.fileName().toLocal8Bit());
    }
    QApplication app(argc, argv);
    Options opt = parse(app.arguments());
    benchload::parseHogs(argc, argv, opt.cpuHogs, opt.memoryHogs);
    const std::vector<LaneTimes> script = makeScript(opt.heats);
    const std::vector<LaneTimes> shorter = makeScript(std::min(opt.heats, opt.compareHeats));

    benchload::Hogs hogs(opt.cpuHogs, opt.memoryHogs);
    std::printf("Race clock under a busy window (blocked %d ms of every %d ms), %s, %d ms tick: %d heats, "
                "%zu with the display open and on the plain counter\n",
        LoadBusyMs, LoadPeriodMs, hogs.describe().c_str(), TickMs, opt.heats, shorter.size());
    std::fflush(stdout);
    const Errors ours = runConsole(script, opt, false);
    const Errors shown = runConsole(shorter, opt, true);
    bench::PhoneFigures phones;
    const Errors served = opt.phones > 0 ? runConsole(shorter, opt, true, &phones) : Errors {};
    const Errors plain = runPlain(shorter, opt);
    const Figures a = figures(ours);
    const Figures d = figures(shown);
    const Figures b = figures(plain);

    std::printf("lane reports on distinct ticks: console %zu (missed %d), with the audience display %zu "
                "(missed %d), plain counter %zu (missed %d)\n",
        ours.ms.size(), ours.missed, shown.ms.size(), shown.missed, plain.ms.size(), plain.missed);
    std::printf("%-34s %10s %10s %10s\n", "error |true offset - lane time|", "worst", "95th pct", "mean");
    std::printf(
        "%-34s %7.2f ms %7.2f ms %7.2f ms\n", "console clock (stamped, catch-up)", a.worst, a.p95, a.mean);
    std::printf(
        "%-34s %7.2f ms %7.2f ms %7.2f ms\n", "console, audience display open", d.worst, d.p95, d.mean);
    std::printf("%-34s %7.2f ms %7.2f ms %7.2f ms\n", "plain tick counter", b.worst, b.p95, b.mean);
    std::printf("audience display open minus closed: worst %+.2f ms, 95th pct %+.2f ms, mean %+.2f ms\n",
        d.worst - a.worst, d.p95 - a.p95, d.mean - a.mean);
    if (opt.phones > 0) {
        const Figures s = figures(served);
        std::printf(
            "%-34s %7.2f ms %7.2f ms %7.2f ms\n", "console, display, phones served", s.worst, s.p95, s.mean);
        std::printf("results on phones on minus off (display open both): worst %+.2f ms, 95th pct %+.2f ms, "
                    "mean %+.2f ms (missed %d)\n",
            s.worst - d.worst, s.p95 - d.p95, s.mean - d.mean, served.missed);
        std::printf("results on phones, %d live clients in another process on 127.0.0.1, %d heats:\n",
            phones.clients, phones.heats);
        std::printf(
            "  heatRecorded to the last client's receipt: median %.1f ms, 95th pct %.1f ms, worst %.1f ms\n",
            phones.p50, phones.p95, phones.worst);
        std::printf("  of it, making the snapshot on the program's thread: mean %.2f ms\n", phones.buildMean);
        std::printf("  heatRecorded to a headless Chromium page showing it: median %.1f ms, worst %.1f ms\n",
            phones.pageP50, phones.pageWorst);
        std::printf("  the program's memory per idle live client: %.1f KiB\n", phones.rssPerClientKiB);
    }
    bool phonesWithin = true;
    if (opt.phones > 0) {
        const Figures s = figures(served);
        phonesWithin = phones.ok && phones.p95 < 200 && s.worst <= d.worst + 1 && std::abs(s.p95 - d.p95) <= 1
            && phones.rssPerClientKiB <= 64 && served.missed == 0;
        std::printf(
            "results on phones within their goals (95th pct under 200 ms, clock worst no more than 1 ms "
            "above and 95th pct within 1 ms, at most 64 KiB a client): %s\n",
            phonesWithin ? "yes" : "NO");
    }
    std::printf("ratio of the worst errors (plain / console): %.1f\n", a.worst > 0 ? b.worst / a.worst : 0.0);

    // A lane time is a count of whole ticks, so it is up to one tick short of
    // the true time; the goal allows 1 ms beyond that.
    const double bound = TickMs + 1.0;
    const std::size_t wanted = std::size_t(3 * opt.heats);
    const bool all = ours.ms.size() == wanted && ours.missed == 0;
    const bool within = a.worst <= bound && d.worst <= bound && shown.missed == 0;
    std::printf("console worst %.2f ms over %zu reports, display open %.2f ms (goal at most %.0f ms, every "
                "report of every heat recorded): %s\n",
        a.worst, ours.ms.size(), d.worst, bound, within && all ? "met" : "MISSED");
    return within && all && phonesWithin ? 0 : 1;
}
