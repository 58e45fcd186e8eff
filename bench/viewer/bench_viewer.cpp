// Times the file viewer on a 60 MB results log made of one line (what a
// program gone wrong might leave): from the icon's press (the viewer made) to
// the first screen of text painted, and the window thread's longest stall
// meanwhile; prints the process's peak memory. Bounds: first screen under 1 s,
// peak memory under 200 MB.
#include "ui/FileViewer.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("raceresults.dat"));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return 1;
        const QByteArray chunk(1024 * 1024, 'x');
        for (int i = 0; i < 60; ++i)
            f.write(chunk);
        f.write("\r\n");
    }

    // The window thread's longest gap between two 5 ms ticks while the viewer opens.
    QElapsedTimer sinceTick;
    qint64 longestStallMs = 0;
    QTimer ticks;
    ticks.setInterval(5);
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        longestStallMs = std::max(longestStallMs, sinceTick.elapsed());
        sinceTick.restart();
    });

    QElapsedTimer sincePress;
    sincePress.start();
    sinceTick.start();
    ticks.start();
    auto *viewer = new hb::FileViewer(path, {});
    const double madeMs = double(sincePress.nsecsElapsed()) / 1e6;
    viewer->show();
    double shownMs = -1;
    qsizetype shownChars = 0;
    QEventLoop loop;
    QObject::connect(viewer, &hb::FileViewer::fileShown, [&] {
        viewer->repaint(); // the first screen of text, painted
        shownMs = double(sincePress.nsecsElapsed()) / 1e6;
        if (const auto *text = viewer->findChild<QPlainTextEdit *>())
            shownChars = text->toPlainText().size();
        QTimer::singleShot(50, &loop, &QEventLoop::quit);
    });
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    loop.exec();

    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    const double peakMb = double(usage.ru_maxrss) / 1024.0;
    std::printf("viewer, 60 MB results log of one line:\n");
    std::printf("  viewer made (window thread back)  %8.1f ms\n", madeMs);
    std::printf("  first screen of text painted      %8.1f ms   (bound 1000 ms)\n", shownMs);
    std::printf("  longest window-thread stall       %8lld ms\n", static_cast<long long>(longestStallMs));
    std::printf("  peak memory (max RSS)             %8.1f MB   (bound 200 MB)\n", peakMb);
    std::printf("  characters shown                  %8lld\n", static_cast<long long>(shownChars));
    delete viewer;
    return shownMs >= 0 && shownMs < 1000 && peakMb < 200 ? 0 : 2;
}
