// Times the end-of-heat step of a 501-racer Open Class (1002 heats, every
// racer in six) raced straight through, at heat 2, 501 and 1000 (the median
// of nine heats around each), all in one run, and prints how the step grows
// with the heats already raced. Heat 1 (untimed in the figures) is the first
// after the start, which reads the day's results into memory. Goal: the step at heat 1000 takes at most 1.1
// times the step at heat 2 (a flat end of heat, whatever the length of the day).
//
// To see what grows, count instructions (repeatable whatever the load):
//   valgrind --tool=callgrind --collect-atstart=no bench_end_of_heat_growth --only 1000
// counts the steps of the nine heats around heat 1000 alone.

#include "event/TrackDay.h"
#include "event/heat/TrackSpeed.h"
#include "event/scoring/HeatCompletion.h"
#include "files/AtomicFile.h"
#include "files/Clock.h"
#include "files/DataTree.h"
#include "files/Formats.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QTemporaryDir>

// Counting instructions needs valgrind's header; without it the bench only times.
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#endif

#include <sys/resource.h>
#include <time.h>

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

// The day's clock, a heat every 40 seconds as at the track: each heat's
// standings sheet carries a new time, so it is written at every heat, early in
// the day as late (racing flat out, the sheet of heat 2 would be the same as
// heat 1's and not written at all).
class HeatByHeatClock final : public Clock {
public:
    QDateTime now() const override { return m_start.addSecs(40 * m_heat); }
    std::int64_t monotonicNs() const override { return SystemClock::instance().monotonicNs(); }
    void setHeat(int heat) { m_heat = heat; }

private:
    QDateTime m_start = QDateTime::currentDateTime();
    int m_heat = 0;
};

// The processor time this thread has used, in ms: the step's own work, not
// its waits for the disk to sync (which under other programs' disk load vary
// far more than anything the step does, and do not grow with the day).
double threadMs()
{
    timespec t {};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

struct StepTimes {
    std::vector<double> wall; // ms, heat h at index h - 1
    std::vector<double> cpu;
};

// Races the whole day through the end-of-heat step, as the console does,
// and times each heat's step. With a profile window, instructions are
// counted only in the steps of heats first..last.
StepTimes raceTheDay(DayWork &context, int first, int last)
{
    DayState &s = context.state;
    RecordOrder order;
    StepTimes times;
    HeatByHeatClock clock;
    context.clock = &clock;
    for (int h = 1; h <= s.HeatCount; ++h) {
        s.CurrentHeat = h;
        clock.setHeat(h);
        const HeatOutcome heat = heatOf(s, h);
        const bool counted = h >= first && h <= last;
        QElapsedTimer timer;
        timer.start();
        const double cpuBefore = threadMs();
        if (counted)
            CALLGRIND_TOGGLE_COLLECT;
        const ConsoleUpdate u = completeRegularHeat(context, heat, order);
        if (counted)
            CALLGRIND_TOGGLE_COLLECT;
        times.cpu.push_back(threadMs() - cpuBefore);
        times.wall.push_back(double(timer.nsecsElapsed()) / 1e6);
        if (u.hasProblems()) {
            std::fprintf(stderr, "heat %d: %s\n", h, qPrintable(u.problems.join(QLatin1Char('\n'))));
            std::exit(2);
        }
    }
    context.clock = &SystemClock::instance();
    return times;
}

// The median of the steps of the Runs heats from heat `from`, in ms.
double medianFrom(const std::vector<double> &ms, int from)
{
    std::vector<double> window(ms.begin() + (from - 1), ms.begin() + (from - 1 + Runs));
    std::sort(window.begin(), window.end());
    return window[window.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    DayWork context;
    context.root = DataRoot(dir.path());
    seedDataTree(context.root, QDateTime::currentDateTime());
    DayState &s = context.state;
    s.stage = DayStage::OpenClassHeats;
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

    // Around heat 2, 501 and 1000: nine heats each, the last window ending with the day.
    const int at[] = { 2, 501, 1000 };
    const int from[] = { 2, 497, h - Runs + 1 };
    // --only K counts instructions (under callgrind) in the nine heats around heat K alone.
    const QStringList args = app.arguments();
    if (const qsizetype only = args.indexOf(QStringLiteral("--only")); only >= 0 && only + 1 < args.size()) {
        const int k = args[only + 1].toInt();
        const int i = k <= 2 ? 0 : k <= 501 ? 1 : 2;
        const StepTimes t = raceTheDay(context, from[i], from[i] + Runs - 1);
        std::printf("heats %d-%d: median %.2f ms processor\n", from[i], from[i] + Runs - 1,
            medianFrom(t.cpu, from[i]));
        return 0;
    }
    std::printf("End of heat in a %d-racer Open Class of %d heats raced straight through "
                "(median of the %d heats around each; processor time of the step, and its wall time)\n",
        Racers, h, Runs);
    const StepTimes all = raceTheDay(context, 0, -1);
    double cpu[3] = {};
    double wall[3] = {};
    for (int i = 0; i < 3; ++i) {
        cpu[i] = medianFrom(all.cpu, from[i]);
        wall[i] = medianFrom(all.wall, from[i]);
        std::printf("  heat %4d (heats %4d-%4d): %7.2f ms processor, %7.2f ms wall\n", at[i], from[i],
            from[i] + Runs - 1, cpu[i], wall[i]);
    }
    // Where the processor time went: the step's own work, or the system's
    // writing and syncing the files it rewrites whole (which grow with the day).
    rusage use {};
    ::getrusage(RUSAGE_SELF, &use);
    const auto seconds = [](const timeval &t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    std::printf("the whole run: %.2f s user, %.2f s system\n", seconds(use.ru_utime), seconds(use.ru_stime));
    const double ratio = cpu[0] > 0 ? cpu[2] / cpu[0] : 0;
    std::printf("wall time heat 1000 / heat 2: %.2f (its syncs wait on the disk's other work)\n",
        wall[0] > 0 ? wall[2] / wall[0] : 0);
    std::printf("processor time heat 1000 / heat 2: %.2f (goal at most %.1f): %s\n", ratio, GoalRatio,
        ratio <= GoalRatio ? "met" : "MISSED");
    return ratio <= GoalRatio ? 0 : 1;
}
