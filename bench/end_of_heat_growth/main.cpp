// Times the end-of-heat step of a 501-racer Open Class (1002 heats, every
// racer in six) at heat 2, 501 and 1000, with every earlier heat recorded,
// all in one run, and prints how the step grows with the heats already
// raced. Goal: the step at heat 1000 takes at most 1.1 times the step at
// heat 2 (a flat end of heat, whatever the length of the day).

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

constexpr int Racers = 501;
constexpr int Runs = 9;
constexpr double GoalRatio = 1.1;

HeatOutcome heatOf(const DayState &s, int h)
{
    HeatOutcome out;
    for (int l = 0; l < 3; ++l) {
        const double t = 2.90 + 0.013 * ((h * 7 + l * 3) % 40);
        out.lanes[static_cast<size_t>(l)]
            = { s.heatLane(l + 1, h), format0_00(t), format000_0(SpeedFactor / t) };
    }
    return out;
}

// The step at heat k with heats 1 to k - 1 recorded: median of the runs, in ms.
double endOfHeatAt(TrackDay &context, const QString &resultsPath, int k)
{
    DayState &s = context.state;
    QByteArray results;
    QByteArray log = *readFile(resultsLogPath(context.root));
    for (int h = 1; h < k; ++h) {
        const HeatOutcome heat = heatOf(s, h);
        results += composeHeatResultRecord(heat);
        log += composeHeatRow(heat);
    }
    std::vector<double> ms;
    for (int run = 0; run < Runs; ++run) {
        writeFileAtomic(resultsPath, results);
        writeFileAtomic(resultsLogPath(context.root), log);
        s.CurrentHeat = k;
        s.mode.regularHeatsDone = false;
        s.mode.archivePending = false;
        RecordOrder order = heatsUpTo(k - 1);
        QElapsedTimer timer;
        timer.start();
        const ConsoleUpdate u = completeRegularHeat(context, heatOf(s, k), order);
        ms.push_back(double(timer.nsecsElapsed()) / 1e6);
        if (u.hasProblems()) {
            std::fprintf(stderr, "heat %d: %s\n", k, qPrintable(u.problems.join(QLatin1Char('\n'))));
            std::exit(2);
        }
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    TrackDay context;
    context.root = DataRoot(dir.path());
    seedDataTree(context.root, QDateTime::currentDateTime());
    DayState &s = context.state;
    s.mode.programme = Programme::OpenClass;
    writeFileAtomic(context.root.data(QStringLiteral("SetUp/NoGroup25.dat")), "0,1,1,1\r\n");

    QStringList names;
    QByteArray roster;
    for (int r = 0; r < Racers; ++r) {
        names.append(QStringLiteral("RACER %1 - %2").arg(r + 1, 3, 10, QLatin1Char('0')).arg(r + 1));
        roster += '"' + names.back().toLatin1() + "\"\r\n";
    }
    writeFileAtomic(context.root.data(QStringLiteral("SetUp/Group55.dat")), roster);
    // Two passes: every racer twice in each lane over the day.
    int h = 0;
    for (int pass = 0; pass < 2; ++pass) {
        for (int j = 0; j < Racers; ++j) {
            const int b = (j + (pass == 0 ? 2 : 3)) % Racers;
            const int c = (j + Racers - (pass == 0 ? 1 : 3)) % Racers;
            s.setHeat(++h, names[j], names[b], names[c], j, b, c);
        }
    }
    s.HeatCount = h;
    const QString resultsPath = context.root.data(QStringLiteral("OpenClass/OC_Results.dat"));

    std::printf(
        "End of heat in a %d-racer Open Class of %d heats (median of %d runs each)\n", Racers, h, Runs);
    const int at[] = { 2, 501, 1000 };
    double ms[3] = {};
    for (int i = 0; i < 3; ++i) {
        ms[i] = endOfHeatAt(context, resultsPath, at[i]);
        std::printf("  heat %4d (%4d heats recorded before it): %7.2f ms\n", at[i], at[i] - 1, ms[i]);
    }
    const double ratio = ms[0] > 0 ? ms[2] / ms[0] : 0;
    std::printf("heat 1000 / heat 2: %.2f (goal at most %.1f): %s\n", ratio, GoalRatio,
        ratio <= GoalRatio ? "met" : "MISSED");
    return ratio <= GoalRatio ? 0 : 1;
}
