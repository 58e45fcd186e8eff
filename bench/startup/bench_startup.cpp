// Times a start of Heatboard up to its main menu on the screen (offscreen, or
// with --xvfb on a real X screen of an Xvfb server it starts), on a fresh
// data root (nothing there yet: the tree is seeded) and on one in use (the
// tree and the manual in place). Each start is a process of its own, as a
// real start is: this program runs itself as the child. The child counts from
// its main() to the first paint of the main menu; the parent counts from the
// start of the child process to the moment the child says the menu is shown,
// which takes in loading the program and its libraries. On a fresh root the
// manual is written after the menu shows; the child clicks "About Heatboard"
// 50 ms after the menu is painted and counts until the click is handled, and
// watches a 5 ms timer until the manual is done for the longest the menu left
// an event waiting. The goal: the menu answers within 200 ms, the worst of both.
#include "../common/Xvfb.h"

#include "app/AppMain.h"
#include "ui/ControlNames.h"
#include "ui/MainMenu.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QWidget>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

QElapsedTimer sinceMain;

// The child: the real program, which reports and quits once the menu is painted.
int child(int argc, char **argv)
{
    return hb::runHeatboard(argc, argv, [](hb::MainMenu &menu) {
        std::printf("shown %.1f\n", double(sinceMain.nsecsElapsed()) / 1e6);
        std::fflush(stdout);
        auto *about = menu.findChild<QPushButton *>(QString(hb::names::mainMenu::about));
        // Both ends, the click's and the manual's, before the child reports and quits.
        struct Watch {
            QElapsedTimer clickAt, sinceTick;
            double clickMs = -1, worstGap = 0;
            bool manualDone = false;
        };
        auto *w = new Watch;
        auto finish = [w] {
            if (w->clickMs < 0 || !w->manualDone)
                return;
            std::printf("click %.1f gap %.1f\n", w->clickMs, w->worstGap);
            std::fflush(stdout);
            QCoreApplication::quit();
        };
        QObject::connect(about, &QPushButton::clicked, &menu, [w, finish] {
            if (w->clickMs < 0)
                w->clickMs = double(w->clickAt.nsecsElapsed()) / 1e6;
            finish();
        });
        // The official's click, 50 ms after the menu is on the screen: while
        // the manual is being written.
        QTimer::singleShot(50, about, [about, w] {
            w->clickAt.start();
            const QPointF centre = QRectF(about->rect()).center();
            QCoreApplication::postEvent(about,
                new QMouseEvent(QEvent::MouseButtonPress, centre, about->mapToGlobal(centre), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier));
            QCoreApplication::postEvent(about,
                new QMouseEvent(QEvent::MouseButtonRelease, centre, about->mapToGlobal(centre),
                    Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
        });
        // The longest a 5 ms timer waited beyond its due time until the manual was done.
        auto *tick = new QTimer(&menu);
        tick->setTimerType(Qt::PreciseTimer);
        tick->setInterval(5);
        w->sinceTick.start();
        QObject::connect(tick, &QTimer::timeout, &menu, [w] {
            if (!w->manualDone)
                w->worstGap = std::max(w->worstGap, double(w->sinceTick.nsecsElapsed()) / 1e6 - 5);
            w->sinceTick.restart();
        });
        tick->start();
        // Let the deferred manual finish too, so the next start finds the root in use.
        QObject::connect(&menu, &hb::MainMenu::manualChecked, &menu, [w, finish] {
            w->manualDone = true;
            finish();
        });
    });
}

struct Start {
    double fromMain; // ms, child's main() to the menu painted
    double fromProcess; // ms, process start to the menu's report read
    double click; // ms, the menu painted to the first click handled
    double gap; // ms, the longest an event waited while the manual was checked or written
};

bool startOnce(const QString &self, const QString &root, Start &out)
{
    QProcess p;
    p.setStandardErrorFile(QProcess::nullDevice()); // Qt's platform notes, once per start
    QElapsedTimer t;
    t.start();
    p.start(self, { QStringLiteral("--child"), QStringLiteral("--root"), root });
    QByteArray shownLine, doneLine;
    while (!shownLine.contains('\n') && p.waitForReadyRead(30000))
        shownLine += p.readLine();
    const double fromProcess = double(t.nsecsElapsed()) / 1e6;
    while (!doneLine.contains('\n') && (p.canReadLine() || p.waitForReadyRead(30000)))
        doneLine += p.readLine();
    p.waitForFinished(60000);
    double click = 0, gap = 0;
    if (!shownLine.startsWith("shown ") || p.exitCode() != 0
        || std::sscanf(doneLine.constData(), "click %lf gap %lf", &click, &gap) != 2)
        return false;
    out = { shownLine.mid(6).trimmed().toDouble(), fromProcess, click, gap };
    return true;
}

// Judged against the goal: the menu answers within 200 ms, the worst of the
// click and of any event's wait while the manual was written.
bool report(const char *what, std::vector<Start> starts)
{
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    auto worst = [](const std::vector<double> &v) { return *std::max_element(v.begin(), v.end()); };
    std::vector<double> main, process, click, gap;
    for (const Start &s : starts) {
        main.push_back(s.fromMain);
        process.push_back(s.fromProcess);
        click.push_back(s.click);
        gap.push_back(s.gap);
    }
    const double answered = std::max(worst(click), worst(gap));
    const bool met = answered < 200;
    std::printf("%s, %zu starts:\n"
                "  main() to main menu shown:         median %6.1f ms, worst %6.1f ms\n"
                "  process start to main menu shown:  median %6.1f ms, worst %6.1f ms\n"
                "  a click 50 ms after the menu showed, to its handling: median %6.1f ms, worst %6.1f ms\n"
                "  longest an event waited while the manual was checked or written: %6.1f ms\n"
                "  the menu answered within %.1f ms at worst (goal < 200 ms): %s\n",
        what, starts.size(), median(main), worst(main), median(process), worst(process), median(click),
        worst(click), worst(gap), answered, met ? "met" : "MISSED");
    return met;
}

} // namespace

int main(int argc, char **argv)
{
    sinceMain.start();
    if (argc > 1 && std::strcmp(argv[1], "--child") == 0) {
        // Drop "--child" so the program sees its own command line.
        std::vector<char *> rest { argv[0] };
        for (int i = 2; i < argc; ++i)
            rest.push_back(argv[i]);
        rest.push_back(nullptr);
        return child(int(rest.size() - 1), rest.data());
    }

    // With --xvfb every start paints on a real X screen (the children inherit it).
    benchload::Xvfb xvfb(argc, argv, "1366x768");
    if (xvfb.failed())
        return 2;
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QString self = QCoreApplication::applicationFilePath();
    constexpr int Runs = 7;
    std::vector<Start> fresh, inUse;
    for (int run = 0; run < Runs; ++run) {
        QTemporaryDir dir;
        const QString root = dir.filePath(QStringLiteral("heatboard"));
        Start first {}, again {};
        if (!startOnce(self, root, first) || !startOnce(self, root, again)) {
            std::fprintf(stderr, "a start did not reach the main menu\n");
            return 1;
        }
        if (!QFileInfo::exists(root + QStringLiteral("/Docs/Heatboard_Manual.pdf"))) {
            std::fprintf(stderr, "the manual was not written after the menu showed\n");
            return 1;
        }
        fresh.push_back(first);
        inUse.push_back(again);
    }
    std::printf("Heatboard start to the main menu (platform %s)\n",
        qEnvironmentVariable("QT_QPA_PLATFORM", QStringLiteral("default")).toLocal8Bit().constData());
    const bool freshMet
        = report("fresh data root (tree seeded; the manual written after the menu shows)", fresh);
    const bool inUseMet = report("data root in use (tree and manual in place)", inUse);
    return freshMet && inUseMet ? 0 : 1;
}
