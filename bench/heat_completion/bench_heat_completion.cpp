// Times the end-of-heat step for the last heat of a full programme: the
// results-log row, the record (201 already on disk for 101 racers), the
// recomputation of every score, and the move to "RACING COMPLETE...".
// Prints the median and the slowest of several runs for fields of 7 to 101 racers.

#include "event/TrackDay.h"
#include "event/heat/TrackSpeed.h"
#include "event/record/DayStand.h"
#include "event/record/HeatResultsFile.h"
#include "event/scoring/HeatCompletion.h"
#include "event/scoring/ResultsLog.h"
#include "files/DataTree.h"
#include "files/Formats.h"
#include "files/TextFile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace hb;

namespace {

constexpr int Runs = 15;
constexpr double BoundMs = 30.0;

struct Field {
    QStringList names;
    std::vector<int> group; // 1-4, or 5 for the Open Class
};

Field makeField(int n, bool openClass)
{
    Field f;
    // Groups of about a quarter each, at least three, mixed in registry order.
    const int groups = openClass ? 1 : std::clamp(n / 3, 1, 4);
    for (int r = 0; r < n; ++r) {
        f.names.append(QStringLiteral("RACER %1 - %2").arg(r + 1, 3, 10, QLatin1Char('0')).arg(r + 1));
        f.group.push_back(openClass ? 5 : 1 + r % groups);
    }
    return f;
}

HeatOutcome heatOf(const DayState &s, int h, int heatIndex)
{
    HeatOutcome out;
    for (int l = 0; l < 3; ++l) {
        const double t = 2.90 + 0.013 * ((heatIndex * 7 + l * 3) % 40);
        out.lanes[static_cast<size_t>(l)]
            = { s.heatLane(l + 1, h), format0_00(t), format000_0(SpeedFactor / t) };
    }
    return out;
}

struct Figures {
    double medianMs = 0;
    double slowestMs = 0;
};

Figures measure(int n, bool openClass)
{
    QTemporaryDir dir;
    DayWork context;
    context.root = DataRoot(dir.path());
    seedDataTree(context.root, QDateTime::currentDateTime());
    const Field field = makeField(n, openClass);
    DayState &s = context.state;
    s.stage = openClass ? DayStage::OpenClassHeats : DayStage::GroupHeats;
    QByteArray emptyGroups[5] = { "0", "1", "1", "1", "0" }; // codes 1-5; the Open Class never scored here
    for (int code = 1; code <= 5; ++code) {
        QByteArray roster;
        for (int r = 0; r < n; ++r) {
            if (field.group[static_cast<size_t>(r)] == code)
                roster += '"' + field.names[r].toLatin1() + "\"\r\n";
        }
        if (!roster.isEmpty() && code >= 2 && code <= 4)
            emptyGroups[code - 1] = "0";
        writeFileAtomic(context.root.data(QStringLiteral("SetUp/Group%1%1.dat").arg(code)), roster);
    }
    writeFileAtomic(context.root.data(QStringLiteral("SetUp/NoGroup25.dat")),
        emptyGroups[1] + ',' + emptyGroups[2] + ',' + emptyGroups[3] + ',' + emptyGroups[4] + "\r\n");
    int h = 0;
    for (int pass = 0; pass < 2; ++pass) {
        for (int j = 0; j < n; ++j) {
            const int b = (j + (pass == 0 ? 2 : 3)) % n;
            const int c = (j + n - (pass == 0 ? 1 : 3)) % n;
            s.setHeat(++h, field.names[j], field.names[b], field.names[c], j, b, c);
        }
    }
    s.HeatCount = h;

    // Every heat but the last already recorded.
    const QString resultsPath = context.root.data(openClass ? QStringLiteral("OpenClass/OC_Results.dat")
                                                            : QStringLiteral("Groups1-4/Grp14Results.dat"));
    QByteArray results;
    QByteArray log = *readFile(resultsLogPath(context.root));
    for (int k = 1; k < s.HeatCount; ++k) {
        const HeatOutcome heat = heatOf(s, k, k);
        results += composeHeatResultRecord(heat);
        log += composeHeatRow(heat);
    }

    std::vector<double> ms;
    for (int run = 0; run < Runs; ++run) {
        writeFileAtomic(resultsPath, results);
        writeFileAtomic(resultsLogPath(context.root), log);
        s.CurrentHeat = s.HeatCount;
        s.stage = openClass ? DayStage::OpenClassHeats : DayStage::GroupHeats;
        s.archivePending = false;
        const HeatOutcome last = heatOf(s, s.HeatCount, s.HeatCount);
        QElapsedTimer timer;
        timer.start();
        RecordOrder order = heatsUpTo(s.HeatCount - 1);
        const ConsoleUpdate u = completeRegularHeat(context, last, order);
        ms.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        if (u.hasProblems() || !u.outcome || u.outcome->kind != ConsoleOutcome::Kind::ProgrammeComplete) {
            std::fprintf(stderr, "the step did not complete the programme: %s\n",
                qPrintable(u.problems.join(QLatin1Char('\n'))));
            std::exit(2);
        }
    }
    std::sort(ms.begin(), ms.end());
    return Figures { ms[ms.size() / 2], ms.back() };
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    std::printf("End-of-heat step, last heat of a full programme (%d runs each; median / slowest)\n", Runs);
    std::printf("%8s %7s %16s %22s\n", "racers", "heats", "Groups 1-4 (ms)", "Open Class (ms)");
    double worst101 = 0;
    for (int n : { 7, 14, 25, 50, 75, 101 }) {
        const Figures g = measure(n, false);
        const Figures o = measure(n, true);
        std::printf("%8d %7d %8.2f / %5.2f %14.2f / %5.2f\n", n, 2 * n, g.medianMs, g.slowestMs, o.medianMs,
            o.slowestMs);
        if (n == 101)
            worst101 = std::max(g.slowestMs, o.slowestMs);
    }
    // Judged on the slowest run: the official waits for every heat's end, not the typical one.
    std::printf("101 racers: %.2f ms slowest, bound %.0f ms: %s\n", worst101, BoundMs,
        worst101 < BoundMs ? "within" : "OVER");
    return worst101 < BoundMs ? 0 : 1;
}
