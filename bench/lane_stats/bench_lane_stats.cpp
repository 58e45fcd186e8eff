// Times the track's statistics for the largest day the registry takes: 501
// racers, 1002 heats, 3006 lane times. Prints the median and the slowest of
// several runs: the statistics on the runs in memory (contrasts, t tests,
// signed-rank checks, run order, residuals, margins, drift, the words), the
// same read from the files first, and the console's live look after a heat.

#include "event/core/DayWork.h"
#include "event/core/ResultsJournal.h"
#include "event/stats/DayLaneRuns.h"
#include "event/stats/MadeUpDay.h"
#include "event/stats/TrackFigures.h"
#include "event/stats/TrackWatch.h"
#include "files/DataTree.h"

#include <QDateTime>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace hb;

namespace {

constexpr int Runs = 15;
constexpr double BoundMs = 50.0;

struct Figures {
    double medianMs = 0;
    double slowestMs = 0;
};

Figures timed(const std::function<void()> &step)
{
    std::vector<double> ms;
    for (int i = 0; i < Runs; ++i) {
        QElapsedTimer t;
        t.start();
        step();
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return Figures { ms[ms.size() / 2], ms.back() };
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    DayPlan plan;
    plan.cars = 501;
    plan.laneBias = { 0, 0.03, 0 };
    const SimulatedDay day = simulateDay(plan);

    QTemporaryDir dir;
    const DataRoot root(dir.path());
    if (const QList<Error> problems = seedDataTree(root, QDateTime::currentDateTime()); !problems.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(problems.first().text()));
        return 2;
    }
    if (const Status written = writeMadeUpDay(root, day); !written) {
        std::fprintf(stderr, "%s\n", qPrintable(written.error().text()));
        return 2;
    }

    // The timer's full times of every heat, as a timer day's journal holds them.
    for (size_t k = 0; k < day.outcomes.size(); ++k) {
        JournalEntry e;
        e.stamp = QDateTime::currentDateTime();
        e.programme = QStringLiteral("Groups 1-4");
        e.heat = int(k) + 1;
        e.source = QStringLiteral("timer");
        for (size_t lane = 0; lane < 3; ++lane) {
            const LaneOutcome &o = day.outcomes[k].lanes[lane];
            e.lanes[lane] = { o.time + QStringLiteral("13"), o.place, o.place > 0 };
        }
        if (const Status s = appendJournalEntry(root, e); !s) {
            std::fprintf(stderr, "%s\n", qPrintable(s.error().text()));
            return 2;
        }
    }

    DayLaneRuns inMemory;
    inMemory.runs = day.runs;
    int used = 0;
    const Figures stats = timed([&] { used = trackFigures(inMemory).report.used(); });
    const Figures fromFiles = timed([&] { trackFigures(readDayLaneRuns(root)); });
    // The console's look after a heat, the day's results in memory (read at the first look).
    DayWork work;
    work.root = root;
    const Figures look = timed([&] {
        TrackWatch watch;
        watch.afterHeat(work, QStringLiteral("Groups 1-4"));
    });

    std::printf("Track statistics, %d racers, %zu heats, %zu lane times (%d runs each; median / slowest)\n",
        plan.cars, day.heats.size(), day.runs.size(), Runs);
    std::printf(
        "%-44s %8.2f / %6.2f ms\n", "statistics on the runs in memory", stats.medianMs, stats.slowestMs);
    std::printf("%-44s %8.2f / %6.2f ms\n", "read from the files, then the statistics", fromFiles.medianMs,
        fromFiles.slowestMs);
    std::printf("%-44s %8.2f / %6.2f ms\n", "the console's look after a heat", look.medianMs, look.slowestMs);
    // What the look cost on top before the journal was held in memory.
    const Figures journalWhole = timed([&] { (void)readJournal(root); });
    std::printf("%-44s %8.2f / %6.2f ms\n", "reading the whole journal once", journalWhole.medianMs,
        journalWhole.slowestMs);
    std::printf("%d of %d cars used\n", used, plan.cars);
    std::printf("statistics: %.2f ms median, bound %.0f ms: %s\n", stats.medianMs, BoundMs,
        stats.medianMs < BoundMs ? "within" : "OVER");
    return stats.medianMs < BoundMs ? 0 : 1;
}
