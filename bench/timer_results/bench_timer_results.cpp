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
#include "../common/ScreenInk.h"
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
#include <QTest>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <optional>
#include <random>
#include <vector>

using namespace hb;

namespace {

void click(QWidget *w, const char *name)
{
    if (auto *b = w->findChild<QAbstractButton *>(QString::fromLatin1(name)))
        b->click();
}

// Waits in the event loop, asleep between events as the program is on the
// day: a loop that spins here would compete with the hogs for every slice and
// the program would never wake as a sleeper does.
template <typename Pred> bool waitFor(Pred pred, int ms)
{
    QElapsedTimer t;
    t.start();
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.setTimerType(Qt::PreciseTimer);
    while (!pred()) {
        const qint64 left = ms - t.elapsed();
        if (left <= 0)
            return false;
        deadline.start(int(left)); // wakes the loop when nothing else happens
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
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

// The simulator runs at half speed: a heat's result comes 1.25 to 2 s after
// the start, later than any car could finish, so every heat passes the
// console's heat check as on the day.
constexpr double TimeScale = 0.5;

// Heats raced on timer through the console's own timers; the gaps between
// the commands as the simulated unit read them, in ms.
std::vector<double> commandGaps(const QString &timer, int heatsToRace)
{
    std::vector<double> gaps;
    TrackSimulatorOptions o;
    o.protocol = timer;
    o.timeScale = TimeScale;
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
        if (!waitFor([&] { return ctx.racingDay().state().CurrentHeat == k + 1; }, 5000)) {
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

// When each lane's time box was first painted with text in it. The stamp is
// taken once the box has painted itself (the filter runs the box's own paint
// and stops the event), so it counts the paint, not only its start.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(const std::array<QLineEdit *, 3> &boxes)
        : m_boxes(boxes)
    {
        for (QLineEdit *b : boxes)
            b->installEventFilter(this);
    }
    // The boxes that show a time have all been painted with it.
    bool done() const
    {
        for (size_t i = 0; i < 3; ++i)
            if (!m_boxes[i]->text().isEmpty() && m_paintedNs[i] == 0)
                return false;
        return std::any_of(m_boxes.begin(), m_boxes.end(), [](QLineEdit *b) { return !b->text().isEmpty(); });
    }
    // The last of them.
    std::int64_t paintedNs() const
    {
        std::int64_t last = 0;
        for (size_t i = 0; i < 3; ++i)
            if (!m_boxes[i]->text().isEmpty())
                last = std::max(last, m_paintedNs[i]);
        return last;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        for (size_t i = 0; i < 3; ++i) {
            if (watched != m_boxes[i] || m_boxes[i]->text().isEmpty() || m_paintedNs[i] != 0)
                continue;
            static_cast<QObject *>(m_boxes[i])->event(event); // the box's own paint
            m_paintedNs[i] = SystemClock::instance().monotonicNs();
            return true;
        }
        return false;
    }

private:
    std::array<QLineEdit *, 3> m_boxes;
    std::array<std::int64_t, 3> m_paintedNs {};
};

struct Figures {
    double median = 0, p95 = 0, worst = 0;
};

Figures figuresOf(std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    if (ms.empty())
        return {};
    return { ms[ms.size() / 2], ms[(ms.size() * 95 + 99) / 100 - 1], ms.back() };
}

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
    o.timeScale = TimeScale;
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
    const int heatCount = ctx.racingDay().state().HeatCount;
    std::array<QLineEdit *, 3> laneTimes {};
    for (int n = 1; n <= 3; ++n)
        laneTimes[size_t(n - 1)] = w->findChild<QLineEdit *>(QStringLiteral("Text5_%1").arg(n));
    auto *status = w->findChild<QLabel *>(QStringLiteral("Label6"));

    // On a real X screen the pixels are read back from the server: a strip
    // through the middle of each time box, inside its frame.
    std::optional<benchload::ScreenInk> ink;
    if (xvfb.wanted()) {
        (void)QTest::qWaitForWindowExposed(w);
        ink.emplace();
        if (!ink->ok()) {
            std::fprintf(stderr, "the X screen cannot be read back\n");
            return 2;
        }
        std::array<benchload::ScreenInk::Strip, 3> strips;
        for (size_t i = 0; i < 3; ++i) {
            const QPoint at = laneTimes[i]->mapTo(w, QPoint(6, laneTimes[i]->height() / 2));
            strips[i] = { at.x(), at.y(), laneTimes[i]->width() - 12 };
        }
        ink->watch(std::uint32_t(w->winId()), strips);
    }

    if (qEnvironmentVariableIsSet("BENCH_VERBOSE"))
        std::printf("window %dx%d, lane time box %dx%d, its font %d px\n", w->width(), w->height(),
            laneTimes[0]->width(), laneTimes[0]->height(), QFontInfo(laneTimes[0]->font()).pixelSize());
    std::vector<double> paintedMs;
    std::vector<double> screenMs;
    for (int k = 1; k <= heatCount; ++k) {
        click(w, "CMDSRACE");
        if (!waitFor([&] { return status->text().contains(QStringLiteral("release the cars")); }, 3000)) {
            std::fprintf(stderr, "heat %d was not armed: %s\n", k, qPrintable(status->text()));
            return 2;
        }
        // The cleared boxes are on the screen before the cars run.
        if (ink && !waitFor([&] { return ink->allBlank(); }, 3000)) {
            std::fprintf(stderr, "heat %d: the lane boxes never showed blank on the screen\n", k);
            return 2;
        }
        if (ink)
            ink->arm();
        for (QLineEdit *box : laneTimes) {
            if (!box->text().isEmpty()) {
                std::fprintf(stderr, "heat %d: a lane box still shows %s after START RACE\n", k,
                    qPrintable(box->text()));
                return 2;
            }
        }
        const std::size_t before = sim.events().size();
        PaintWatch painted(laneTimes);
        sim.releaseGate();
        // The lane boxes paint the heat's times as soon as the console has the result.
        if (!waitFor([&] { return painted.done(); }, 5000)) {
            std::fprintf(stderr, "heat %d got no result in the lane boxes\n", k);
            return 2;
        }
        // The simulator notes what it wrote after the write (with the stamp
        // taken before it): the console may have painted by then.
        std::int64_t lastByte = 0;
        waitFor(
            [&] {
                const std::vector<LineEvent> events = sim.events();
                for (std::size_t i = before; i < events.size(); ++i) {
                    if (events[i].kind == LineEvent::ToConsole)
                        lastByte = events[i].monotonicNs;
                }
                return lastByte != 0;
            },
            1000);
        if (lastByte == 0 || painted.paintedNs() < lastByte) {
            std::fprintf(stderr,
                "heat %d: times painted (%s %s %s) before the result line came (%zu events)\n", k,
                qPrintable(laneTimes[0]->text()), qPrintable(laneTimes[1]->text()),
                qPrintable(laneTimes[2]->text()), sim.events().size() - before);
            const std::vector<LineEvent> all = sim.events();
            for (std::size_t i = all.size() > 12 ? all.size() - 12 : 0; i < all.size(); ++i)
                std::fprintf(stderr, "  event %zu kind %d at %lld: %s\n", i, int(all[i].kind),
                    (long long)all[i].monotonicNs, all[i].text.toStdString().c_str());
            std::fprintf(
                stderr, "  before %zu, now %lld\n", before, (long long)SystemClock::instance().monotonicNs());
            return 2;
        }
        paintedMs.push_back(double(painted.paintedNs() - lastByte) / 1e6);
        if (ink) {
            auto onScreen = [&] {
                std::int64_t last = 0;
                for (int i = 0; i < 3; ++i) {
                    if (laneTimes[size_t(i)]->text().isEmpty())
                        continue;
                    if (ink->inkNs(i) == 0)
                        return std::int64_t(0);
                    last = std::max(last, ink->inkNs(i));
                }
                return last;
            };
            if (!waitFor([&] { return onScreen() != 0; }, 3000)) {
                std::fprintf(stderr, "heat %d: the times never showed on the X screen\n", k);
                return 2;
            }
            screenMs.push_back(double(onScreen() - lastByte) / 1e6);
        }
        if (qEnvironmentVariableIsSet("BENCH_VERBOSE"))
            std::printf("heat %d: painted %.2f ms%s\n", k, paintedMs.back(),
                ink ? qPrintable(QStringLiteral(", on the screen %1 ms").arg(screenMs.back(), 0, 'f', 2))
                    : "");
        // The times stay in the lane boxes until the next START RACE.
        if (!waitFor([&] { return ctx.racingDay().state().CurrentHeat == k + 1 || k == heatCount; }, 3000)) {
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

    const Figures paint = figuresOf(paintedMs);
    const Figures screen = figuresOf(screenMs);
    // On a real X screen the goal is the pixels on the screen; offscreen, the boxes painted.
    const double judged = ink ? screen.p95 : paint.p95;
    std::printf("Simulated Fast Track over a pseudo-terminal, %d heats of a 101-racer Groups 1-4 programme, "
                "platform %s, %s\n",
        heatCount, qPrintable(QGuiApplication::platformName()), hogs.describe().c_str());
    std::printf(
        "last byte of the result line to the lane boxes painted: median %.2f ms, 95th %.2f ms, slowest "
        "%.2f ms\n",
        paint.median, paint.p95, paint.worst);
    if (ink)
        std::printf("last byte of the result line to the times on the X screen (read back every %.0f us, the "
                    "reader %s): median %.2f ms, 95th %.2f ms, slowest %.2f ms\n",
            ink->meanPeriodUs(), ink->ownCpu() ? "on a CPU of its own" : "on the program's CPUs",
            screen.median, screen.p95, screen.worst);
    std::printf("goal: 95th percentile %s under 10 ms: %.2f ms, %s\n", ink ? "on the screen" : "painted",
        judged, judged < 10 ? "met" : "MISSED");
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
    return judged < 10 && differences == 0 && compared > 0 && paced ? 0 : 1;
}
