// A full Groups 1-4 programme (101 racers, 202 heats) raced on a simulated
// Fast Track through the race console's real serial link on a
// pseudo-terminal. Prints, per heat, the time from the last byte of the
// timer's result line leaving the timer to the console's lane box painting
// the time (goal: 95th percentile under 10 ms with 4 CPU hogs on the
// program's cores), and compares every recorded lane time with
// the timer's own time rounded to hundredths (goal: 0 differences). The
// expected hundredths are worked out here from the timer's digits, apart from
// the code under test. Heats follow 150 ms apart (on the day they are
// seconds apart), so each result finds the console waiting. Then a few heats
// on a simulated Champ and Fast Track K, armed through the console's real
// timers: prints the real gaps between the commands as the timer read them
// (goal: none under the unit's 100 ms). Runs offscreen, or with --xvfb on a
// real X screen of an Xvfb server it starts (the paint then goes to the X
// server, as on the day).
//
//   bench_timer_results [--xvfb] [--hogs CPU,MEMORY]

#include "../common/Hogs.h"
#include "../common/Xvfb.h"

#include "event/TrackDay.h"
#include "event/core/ResultsJournal.h"
#include "event/registry/RegistryLoad.h"
#include "files/DataFiles.h"
#include "files/DataTree.h"
#include "files/RecordWriter.h"
#include "files/TextFile.h"
#include "ui/RaceControlWindow.h"

#include "tracksim/TrackSimulator.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

using namespace hb;

namespace {

void click(QWidget *w, const char *name)
{
    if (auto *b = w->findChild<QAbstractButton *>(QString::fromLatin1(name)))
        b->click();
}

template <typename Pred> bool waitFor(Pred pred, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!pred()) {
        if (t.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    return true;
}

// "2.835" to 284: the digits as the timer wrote them, rounded half up.
int expectedHundredths(const QString &text)
{
    const QStringList parts = text.split(u'.');
    const QString frac = (parts.value(1) + QStringLiteral("000")).left(3);
    const int thousandths = parts.value(0).toInt() * 1000 + frac.toInt();
    return (thousandths + 5) / 10;
}

// The simulator runs a hundred times fast: no result is too soon after arming.
void quickChecks(const DataRoot &root)
{
    writeFileAtomic(root.data(files::heatCheckSettings), "[HeatChecks]\nMinimumLaneTime=0.00\n");
}

// Heats raced on timer through the console's own timers; the gaps between
// the commands as the simulated unit read them, in ms.
std::vector<double> commandGaps(const QString &timer, int heatsToRace)
{
    std::vector<double> gaps;
    TrackSimulatorOptions o;
    o.protocol = timer;
    o.timeScale = 0.01;
    o.echoCommands = true;
    TrackSimulator sim(o);
    QString error;
    if (!sim.start(&error))
        return gaps;
    QTemporaryDir dir;
    TrackDay ctx;
    ctx.root = DataRoot(dir.path());
    ctx.site.simulate = false;
    ctx.serialPort = sim.devicePath();
    seedDataTree(ctx.root, QDateTime::currentDateTime());
    quickChecks(ctx.root);
    writeFileAtomic(ctx.root.data(files::timerSettings), "[timer]\nfamily=" + timer.toLatin1() + "\n");
    RecordWriter reg;
    for (int r = 0; r < 12; ++r)
        reg.record({ Field::text(QStringLiteral("RACER %1").arg(r + 1, 3, 10, QLatin1Char('0'))),
            Field::text(QString::number(r + 1)), Field::number(1 + r % 4) });
    writeFileAtomic(ctx.root.data(files::registry), reg.take());
    if (!LoadRegistry(ctx.root, ctx.root.data(files::registry), QStringLiteral("now")))
        return gaps;
    auto *w = new RaceControlWindow(ctx);
    w->show();
    click(w, "CMDgrp14");
    auto *status = w->findChild<QLabel *>(QStringLiteral("Label6"));
    for (int k = 1; k <= heatsToRace; ++k) {
        click(w, "CMDSRACE");
        if (!waitFor([&] { return status->text().contains(QStringLiteral("release the cars")); }, 5000)) {
            std::fprintf(
                stderr, "%s heat %d was not armed: %s\n", qPrintable(timer), k, qPrintable(status->text()));
            break;
        }
        // The cars sit a moment: the start switch is polled meanwhile.
        waitFor([] { return false; }, 400);
        sim.releaseGate();
        if (!waitFor([&] { return ctx.state.CurrentHeat == k + 1; }, 5000)) {
            std::fprintf(stderr, "%s heat %d was not recorded: %s\n", qPrintable(timer), k,
                qPrintable(status->text()));
            break;
        }
        sim.setGateOpen(false); // the official closes the gate for the next heat
        waitFor([] { return false; }, 150);
    }
    std::int64_t last = -1;
    for (const LineEvent &e : sim.events()) {
        if (e.kind != LineEvent::FromConsole)
            continue;
        // Gaps within a heat's commands; the pause between heats is the official's.
        if (last >= 0 && e.monotonicNs - last < 2'000'000'000)
            gaps.push_back(double(e.monotonicNs - last) / 1e6);
        last = e.monotonicNs;
    }
    delete w;
    return gaps;
}

// When a watched box was first painted with text in it.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QLineEdit *box)
        : m_box(box)
    {
        box->installEventFilter(this);
    }
    std::int64_t paintedNs = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The paint with the time in it: the box paints it right after this,
        // and the window's buffer goes to the screen once its paint is done.
        if (watched == m_box && event->type() == QEvent::Paint && !m_box->text().isEmpty() && paintedNs == 0)
            paintedNs = SystemClock::instance().monotonicNs();
        return false;
    }

private:
    QLineEdit *m_box;
};

} // namespace

int main(int argc, char **argv)
{
    int cpuHogs = 4, memoryHogs = 0;
    benchload::parseHogs(argc, argv, cpuHogs, memoryHogs);
    benchload::Xvfb xvfb(argc, argv, "1920x1080");
    if (xvfb.failed())
        return 2;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchload::Hogs hogs(cpuHogs, memoryHogs);

    // Times at the timer's resolution, some of them on a half hundredth.
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> thousandths(2500, 3999);
    std::vector<LaneTimes> heats;
    for (int k = 0; k < 202; ++k)
        heats.push_back({ thousandths(rng) / 1000.0, thousandths(rng) / 1000.0, thousandths(rng) / 1000.0 });
    TrackSimulatorOptions o;
    o.protocol = QStringLiteral("fasttrackp");
    o.heats = heats;
    o.timeScale = 0.01;
    TrackSimulator sim(o);
    QString error;
    if (!sim.start(&error)) {
        std::fprintf(stderr, "no pseudo-terminal: %s\n", qPrintable(error));
        return 2;
    }

    QTemporaryDir dir;
    TrackDay ctx;
    ctx.root = DataRoot(dir.path());
    ctx.site.simulate = false;
    ctx.serialPort = sim.devicePath();
    seedDataTree(ctx.root, QDateTime::currentDateTime());
    quickChecks(ctx.root);
    writeFileAtomic(ctx.root.data(files::timerSettings), "[timer]\nfamily=fasttrackp\n");
    RecordWriter reg;
    for (int r = 0; r < 101; ++r)
        reg.record({ Field::text(QStringLiteral("RACER %1").arg(r + 1, 3, 10, QLatin1Char('0'))),
            Field::text(QString::number(r + 1)), Field::number(1 + r % 4) });
    writeFileAtomic(ctx.root.data(files::registry), reg.take());
    if (!LoadRegistry(ctx.root, ctx.root.data(files::registry), QStringLiteral("now"))) {
        std::fprintf(stderr, "could not build the schedule\n");
        return 2;
    }
    auto *w = new RaceControlWindow(ctx);
    w->show();
    click(w, "CMDgrp14");
    const int heatCount = ctx.state.HeatCount;
    auto *lane1 = w->findChild<QLineEdit *>(QStringLiteral("Text5_1"));
    auto *status = w->findChild<QLabel *>(QStringLiteral("Label6"));

    std::vector<double> latencyMs;
    for (int k = 1; k <= heatCount; ++k) {
        click(w, "CMDSRACE");
        if (!waitFor([&] { return status->text().contains(QStringLiteral("release the cars")); }, 3000)) {
            std::fprintf(stderr, "heat %d was not armed: %s\n", k, qPrintable(status->text()));
            return 2;
        }
        const std::size_t before = sim.events().size();
        PaintWatch painted(lane1);
        sim.releaseGate();
        // The lane boxes paint the heat's times as soon as the console has the result.
        if (!waitFor([&] { return painted.paintedNs != 0; }, 5000)) {
            std::fprintf(stderr, "heat %d got no result on the screen\n", k);
            return 2;
        }
        const std::int64_t shown = painted.paintedNs;
        std::int64_t lastByte = 0;
        const std::vector<LineEvent> events = sim.events();
        for (std::size_t i = before; i < events.size(); ++i) {
            if (events[i].kind == LineEvent::ToConsole)
                lastByte = events[i].monotonicNs;
        }
        latencyMs.push_back(double(shown - lastByte) / 1e6);
        if (qEnvironmentVariableIsSet("BENCH_VERBOSE"))
            std::printf("heat %d: %.2f ms\n", k, latencyMs.back());
        // The times stay in the lane boxes until the next START RACE.
        if (!waitFor([&] { return ctx.state.CurrentHeat == k + 1 || k == heatCount; }, 3000)) {
            std::fprintf(stderr, "heat %d was not recorded\n", k);
            return 2;
        }
        // The next heat starts a moment later, as on the day (a heat takes
        // seconds), so the standings pass after this one is over by then.
        waitFor([] { return false; }, 150);
    }
    waitFor([&] { return status->text() == QLatin1String("RACING COMPLETE..."); }, 3000);

    // Every recorded lane time against the timer's.
    const auto journal = readJournal(ctx.root);
    const auto results = readFile(ctx.root.data(files::groupsResults));
    if (!journal || !results) {
        std::fprintf(stderr, "the journal or the results could not be read\n");
        return 2;
    }
    const QList<QByteArray> rows = results->split('\n');
    int compared = 0;
    int differences = 0;
    for (qsizetype k = 0; k < journal->size() && k < rows.size(); ++k) {
        const QList<QByteArray> f = rows[k].trimmed().split(',');
        for (int lane = 0; lane < 3 && f.size() >= 6; ++lane) {
            const QByteArray entrant = f[lane];
            if (entrant == "\"\"")
                continue; // no car in this lane
            QByteArray recorded = f[3 + lane];
            recorded.replace('"', "");
            const int got = qRound(recorded.toDouble() * 100);
            const int want = expectedHundredths(journal->at(k).lanes[size_t(lane)].time);
            ++compared;
            if (got != std::min(want, 999)) {
                ++differences;
                std::printf("heat %lld lane %d: timer %s, recorded %s\n", (long long)k + 1, lane + 1,
                    qPrintable(journal->at(k).lanes[size_t(lane)].time), recorded.constData());
            }
        }
    }

    std::sort(latencyMs.begin(), latencyMs.end());
    const double median = latencyMs[latencyMs.size() / 2];
    const double p95 = latencyMs[(latencyMs.size() * 95 + 99) / 100 - 1];
    const double worst = latencyMs.back();
    std::printf("Simulated Fast Track over a pseudo-terminal, %d heats of a 101-racer Groups 1-4 programme, "
                "platform %s, %s\n",
        heatCount, qPrintable(QGuiApplication::platformName()), hogs.describe().c_str());
    std::printf("last byte of the result line to the lane box painted: median %.2f ms, 95th %.2f ms, slowest "
                "%.2f ms (goal: 95th under 10 ms): %s\n",
        median, p95, worst, p95 < 10 ? "met" : "MISSED");
    std::printf("recorded lane times against the timer's: %d compared, %d differences (goal 0)\n", compared,
        differences);
    delete w;

    bool paced = true;
    for (const char *timer : { "champ", "fasttrack" }) {
        std::vector<double> gaps = commandGaps(QString::fromLatin1(timer), 6);
        if (gaps.empty()) {
            std::printf("%s: no commands measured\n", timer);
            paced = false;
            continue;
        }
        std::sort(gaps.begin(), gaps.end());
        const auto under = std::count_if(gaps.begin(), gaps.end(), [](double g) { return g < 100.0; });
        std::printf(
            "%s, 6 heats armed through the console's timers: %zu gaps between commands, shortest %.1f ms, "
            "median %.1f ms, longest %.1f ms; %lld under 100 ms (goal 0)\n",
            timer, gaps.size(), gaps.front(), gaps[gaps.size() / 2], gaps.back(), (long long)under);
        paced = paced && under == 0;
    }
    return p95 < 10 && differences == 0 && compared > 0 && paced ? 0 : 1;
}
