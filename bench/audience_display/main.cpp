// Races heats through the real race console with the audience display full
// screen on a second (offscreen) 1920x1080 screen, and prints how long each
// lane's report takes to be painted as its time on the display: from the
// moment the report is handed to the console to the display's paint of it.
// The cars come home 1.05 to 1.45 s after green, so every heat passes the
// heat check. With --xvfb on a real X screen (one 3286x1080 screen: the
// display goes where it is put) instead of the offscreen laptop and
// projector, and the figure judged is then the time read back from the X
// server's pixels. Goal: 95th percentile under 30 ms.
//
//   bench_audience_display [--heats N] [--xvfb]

#include "../common/ScreenInk.h"
#include "../common/Xvfb.h"

#include "event/TrackDay.h"
#include "event/registry/Registry.h"
#include "event/registry/RegistryLoad.h"
#include "files/DataFiles.h"
#include "files/DataTree.h"
#include "files/RecordWriter.h"
#include "files/TextFile.h"
#include "track/ControllerLink.h"
#include "ui/AudienceControl.h"
#include "ui/AudienceDisplay.h"
#include "ui/ControlNames.h"
#include "ui/DayWindows.h"
#include "ui/RaceControlWindow.h"

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

using namespace hb;

namespace {

// The track controller played by the benchmark: it takes what the console
// sends and hands over the characters the benchmark gives it, stamped now.
class ScriptedLink final : public ControllerLink {
public:
    bool ensureOpen() override { return true; }
    bool send(const QByteArray &) override { return true; }
    bool isOpen() const override { return true; }
    void close() override { }
    QString deviceName() const override { return QStringLiteral("scripted"); }
    void setReading(bool) override { }
    void deliver(char c) { emit characterReceived(c, SystemClock::instance().monotonicNs()); }
};

// Notes the moment the label is painted after it was armed.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QLabel *label)
        : m_label(label)
    {
        label->installEventFilter(this);
    }
    void arm() { m_painted = false; }
    bool painted() const { return m_painted; }
    std::chrono::steady_clock::time_point when() const { return m_when; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Stamped once the label has painted itself (its own paint runs
        // here and the event stops), so the paint is counted, not only its start.
        if (watched == m_label && event->type() == QEvent::Paint && !m_label->text().isEmpty()
            && !m_painted) {
            static_cast<QObject *>(m_label)->event(event);
            m_painted = true;
            m_when = std::chrono::steady_clock::now();
            return true;
        }
        return false;
    }

private:
    QLabel *m_label;
    bool m_painted = false;
    std::chrono::steady_clock::time_point m_when;
};

const char *const Names[] = { "ANN", "BOB", "CY", "DEE", "ED", "FAY", "GUS", "HAL", "IVY" };
constexpr int NameCount = 9;

void prepare(const DataRoot &root, int heats)
{
    seedDataTree(root, QDateTime::currentDateTime());
    writeFileAtomic(root.data(QStringLiteral("system/RaceControlSetup.ini")),
        QByteArray("\"Race control settings\"\r\n\"Race clock tick (ms)\",10\r\n\"Tenths step\",1\r\n"
                   "\"Seconds step\",1\r\n\"Hundredths step\",1\r\n\"Start light interval (ms)\",100\r\n"));
    RecordWriter registry;
    for (int i = 0; i < NameCount; ++i)
        registry.record(
            { Field::text(QLatin1String(Names[i])), Field::text(QString::number(i + 1)), Field::number(5) });
    writeFileAtomic(registryPath(root), registry.take());
    LoadRegistry(root, registryPath(root), QString());
    RecordWriter list;
    for (int h = 0; h < heats; ++h) {
        QString lanes[3];
        for (int n = 0; n < 3; ++n) {
            const int i = (h + n * 3) % NameCount;
            lanes[n] = QStringLiteral("%1 - %2").arg(QLatin1String(Names[i])).arg(i + 1);
        }
        list.record({ Field::text(lanes[0]), Field::text(lanes[1]), Field::text(lanes[2]), Field::number(0),
            Field::number(0), Field::number(0) });
    }
    writeFileAtomic(root.data(QStringLiteral("OpenClass/OC_RaceEvent.dat")), list.take());
}

} // namespace

int main(int argc, char **argv)
{
    // A laptop and a projector, as on race day.
    QTemporaryDir screens;
    benchload::Xvfb xvfb(argc, argv, "3286x1080");
    if (xvfb.failed())
        return 2;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        QFile json(screens.filePath(QStringLiteral("screens.json")));
        json.open(QIODevice::WriteOnly);
        json.write(R"({ "screens": [ { "name": "laptop", "x": 0, "y": 0, "width": 1366, "height": 768 },
            { "name": "projector", "x": 1366, "y": 0, "width": 1920, "height": 1080 } ] })");
        json.close();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + json.fileName().toLocal8Bit());
    }
    QApplication app(argc, argv);
    int heats = 40;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--heats"))
            heats = std::max(1, args[i + 1].toInt());
    }

    QTemporaryDir dir;
    DataRoot root(dir.path());
    prepare(root, heats);
    TrackDay context;
    context.root = root;
    context.site.simulate = false;
    auto link = std::make_unique<ScriptedLink>();
    ScriptedLink *track = link.get();
    auto *console = new RaceControlWindow(context, std::move(link));
    console->show();
    DayWindows &windows = DayWindows::of(context);
    windows.control().showDisplay();
    AudienceDisplay &display = windows.display();
    (void)QTest::qWaitForWindowExposed(&display);
    std::printf("Audience display: %dx%d on %s (platform %s)\n", display.width(), display.height(),
        qPrintable(display.screen()->name()), qPrintable(QGuiApplication::platformName()));

    auto *start = console->findChild<QPushButton *>(names::console::startRace);
    console->findChild<QPushButton *>(names::console::loadOpenClass)->click();
    std::vector<PaintWatch *> watches;
    for (int slot = 0; slot < 3; ++slot)
        watches.push_back(
            new PaintWatch(display.findChild<QLabel *>(names::audience::laneTime[size_t(slot)])));

    // On a real X screen the display's pixels are read back from the server:
    // a strip through the middle of each lane's time.
    std::optional<benchload::ScreenInk> ink;
    if (xvfb.wanted()) {
        ink.emplace();
        if (!ink->ok()) {
            std::fprintf(stderr, "the X screen cannot be read back\n");
            return 2;
        }
        std::array<benchload::ScreenInk::Strip, 3> strips;
        for (size_t i = 0; i < 3; ++i) {
            QLabel *label = display.findChild<QLabel *>(names::audience::laneTime[i]);
            const QPoint at = label->mapTo(&display, QPoint(4, label->height() / 2));
            strips[i] = { at.x(), at.y(), label->width() - 8 };
        }
        ink->watch(std::uint32_t(display.winId()), strips);
    }
    std::vector<double> ms;
    std::vector<double> screenMs;
    for (int h = 1; h <= heats; ++h) {
        if (!QTest::qWaitFor([&] { return start->isEnabled(); }, 10000)) {
            std::fprintf(stderr, "heat %d: START RACE never came back\n", h);
            return 2;
        }
        start->click();
        if (!QTest::qWaitFor([&] { return console->timerEnabled(names::console::raceClock); }, 5000)) {
            std::fprintf(stderr, "heat %d: no green light\n", h);
            return 2;
        }
        // The cars come home 1.05 to 1.45 s after green, as plausible heats do.
        const auto green = std::chrono::steady_clock::now();
        for (int lane = 1; lane <= 3; ++lane) {
            const auto due = green + std::chrono::milliseconds(1050 + 200 * (lane - 1) + 7 * (h % 7));
            static_cast<void>(QTest::qWaitFor([&] { return std::chrono::steady_clock::now() >= due; },
                3000)); // a wait until due: it cannot fail
            PaintWatch *watch = watches[size_t(3 - lane)]; // Lane 3 on the left
            watch->arm();
            if (ink) {
                // The display's blank is no flat colour: what changes from here on is the time.
                ink->arm(true);
                QTest::qWait(5);
            }
            const auto t0 = std::chrono::steady_clock::now();
            track->deliver(char('0' + lane));
            // A tight loop, not qWaitFor: its sleeps would be counted as the display's.
            const auto deadline = t0 + std::chrono::seconds(2);
            while (!watch->painted() && std::chrono::steady_clock::now() < deadline)
                QCoreApplication::processEvents();
            if (!watch->painted()) {
                std::fprintf(stderr, "heat %d lane %d: the time was never painted\n", h, lane);
                return 2;
            }
            ms.push_back(std::chrono::duration<double, std::milli>(watch->when() - t0).count());
            if (ink) {
                const int slot = 3 - lane;
                while (ink->inkNs(slot) == 0 && std::chrono::steady_clock::now() < deadline)
                    QCoreApplication::processEvents();
                if (ink->inkNs(slot) == 0) {
                    std::fprintf(stderr, "heat %d lane %d: the time never showed on the X screen\n", h, lane);
                    return 2;
                }
                screenMs.push_back(
                    double(ink->inkNs(slot)
                        - std::chrono::duration_cast<std::chrono::nanoseconds>(t0.time_since_epoch()).count())
                    / 1e6);
            }
        }
        track->deliver('*');
    }
    delete console;

    std::sort(ms.begin(), ms.end());
    const double p50 = ms[ms.size() / 2];
    const double p95 = ms[static_cast<size_t>(std::ceil(0.95 * double(ms.size()))) - 1];
    std::printf("report to painted time, %zu lane reports: median %.2f ms, 95th pct %.2f ms, worst %.2f ms\n",
        ms.size(), p50, p95, ms.back());
    double judged = p95;
    if (ink) {
        std::sort(screenMs.begin(), screenMs.end());
        judged = screenMs[static_cast<size_t>(std::ceil(0.95 * double(screenMs.size()))) - 1];
        std::printf("report to the time on the X screen (read back every %.0f us): median %.2f ms, 95th pct "
                    "%.2f ms, worst %.2f ms\n",
            ink->meanPeriodUs(), screenMs[screenMs.size() / 2], judged, screenMs.back());
    }
    const bool met = judged < 30.0;
    std::printf("95th percentile %s under 30 ms: %.2f ms, %s\n", ink ? "on the screen" : "painted", judged,
        met ? "met" : "MISSED");
    return met ? 0 : 1;
}
