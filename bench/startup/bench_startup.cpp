// Times a start of Heatboard up to its main menu on the screen, on a fresh
// data root (nothing there yet: the tree is seeded) and on one in use (the
// tree and the manual in place). Each start is a process of its own, as a
// real start is: this program runs itself as the child. The child counts from
// its main() to the first paint of the main menu; the parent counts from the
// start of the child process to the moment the child says the menu is shown,
// which takes in loading the program and its libraries.
#include "app/AppMain.h"
#include "ui/MainMenu.h"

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
        // Let the deferred manual finish too, so the next start finds the root in use.
        QObject::connect(&menu, &hb::MainMenu::manualChecked, &menu, [] { QCoreApplication::quit(); });
    });
}

struct Start {
    double fromMain; // ms, child's main() to the menu painted
    double fromProcess; // ms, process start to the menu's report read
};

bool startOnce(const QString &self, const QString &root, Start &out)
{
    QProcess p;
    p.setStandardErrorFile(QProcess::nullDevice()); // Qt's platform notes, once per start
    QElapsedTimer t;
    t.start();
    p.start(self, { QStringLiteral("--child"), QStringLiteral("--root"), root });
    QByteArray line;
    while (!line.contains('\n') && p.waitForReadyRead(30000))
        line += p.readLine();
    const double fromProcess = double(t.nsecsElapsed()) / 1e6;
    p.waitForFinished(60000);
    if (!line.startsWith("shown ") || p.exitCode() != 0)
        return false;
    out = { line.mid(6).trimmed().toDouble(), fromProcess };
    return true;
}

void report(const char *what, std::vector<Start> starts)
{
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    std::vector<double> main, process;
    for (const Start &s : starts) {
        main.push_back(s.fromMain);
        process.push_back(s.fromProcess);
    }
    std::printf("%s, %zu starts:\n"
                "  main() to main menu shown:       median %6.1f ms, worst %6.1f ms\n"
                "  process start to main menu shown: median %6.1f ms, worst %6.1f ms (limit 200 ms)\n",
        what, starts.size(), median(main), *std::max_element(main.begin(), main.end()), median(process),
        *std::max_element(process.begin(), process.end()));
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
    report("fresh data root (tree seeded; the manual written after the menu shows)", fresh);
    report("data root in use (tree and manual in place)", inUse);
    return 0;
}
