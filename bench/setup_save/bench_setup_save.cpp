// Times the whole save after a registry change: the registry file, every
// roster file and both heat schedules with their lane sheets, for a field of
// 202 racers (101 in Groups 1-4, 101 in the Open Class).
#include "event/registry/RegistryLoad.h"
#include "files/DataRoot.h"
#include "files/DataTree.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::fprintf(stderr, "could not make a temporary folder\n");
        return 1;
    }
    const hb::DataRoot root(dir.path());
    if (!hb::seedDataTree(root, QDateTime::currentDateTime()).isEmpty()) {
        std::fprintf(stderr, "could not seed the data tree in %s\n", qPrintable(dir.path()));
        return 1;
    }

    hb::Registry racers;
    for (int i = 0; i < 202; ++i) {
        const bool open = i % 2 == 1;
        racers.push_back({ QStringLiteral("RACER NUMBER %1 OF THE DAY").arg(i + 1), QString::number(i + 1),
            open ? 5 : 1 + (i / 2) % 4 });
    }
    const QString path = hb::registryPath(root);
    const QString stamp = QStringLiteral("1/21/07   1:45:02 PM");

    constexpr int Runs = 30;
    std::vector<double> ms;
    for (int run = 0; run < Runs; ++run) {
        // Each run changes one car number, as an official's "Replace" would, so
        // the save has real work to do.
        racers[static_cast<size_t>(run) % racers.size()].carNumber = QString::number(500 + run);
        QElapsedTimer t;
        t.start();
        hb::Result<hb::SetupView> view = hb::SaveRegistry(root, path, racers, stamp);
        ms.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
        if (!view || !view->problems.isEmpty() || view->groupHeats != 202 || view->openHeats != 202) {
            std::fprintf(stderr, "the save did not complete as expected\n");
            return 1;
        }
    }
    std::sort(ms.begin(), ms.end());
    const double median = ms[Runs / 2];
    std::printf("whole save (registry, rosters, heat schedules, lane sheets), 202 racers "
                "(101 in Groups 1-4, 101 in the Open Class), %d runs:\n"
                "  median %.2f ms, best %.2f ms, worst %.2f ms (limit 50 ms)\n",
        Runs, median, ms.front(), ms.back());
    return median < 50.0 ? 0 : 2;
}
