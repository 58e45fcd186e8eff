// Records the heats of the Groups 1-4 programme under a data root, one after
// the other, through the program's own end-of-heat step, and says on stdout
// after each heat that its recording is complete. It resumes after the heats
// already in the results file, so it can be killed and started again.
#include "event/TrackDay.h"
#include "event/heat/HeatList.h"
#include "event/heat/TrackSpeed.h"
#include "event/record/DayStand.h"
#include "event/scoring/HeatCompletion.h"
#include "files/Formats.h"
#include "files/RecordReader.h"
#include "files/TextFile.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

// A scripted lane time for heat k, lane n: distinct, plausible, repeatable.
QString scriptedTime(int k, int n)
{
    return hb::format0_00(2.40 + ((k * 7 + n * 13) % 60) / 100.0);
}

int recordedHeats(const hb::DataRoot &root)
{
    const hb::Result<QByteArray> bytes
        = hb::readFileOrEmpty(root.data(QStringLiteral("Groups1-4/Grp14Results.dat")));
    if (!bytes)
        return -1;
    return static_cast<int>(bytes->count('\n'));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: crash_recorder ROOT\n");
        return 2;
    }
    hb::DayWork ctx;
    ctx.root = hb::DataRoot(QString::fromLocal8Bit(argv[1]));
    hb::DayState &s = ctx.state;
    const hb::HeatListLoad load = hb::loadHeatList(hb::heatFilePath(ctx.root, hb::Programme::Groups14), s);
    s.HeatCount = load.count;
    const int done = recordedHeats(ctx.root);
    if (load.count == 0 || done < 0) {
        std::fprintf(stderr, "nothing to record\n");
        return 3;
    }
    s.CurrentHeat = done + 1;
    while (s.CurrentHeat <= s.HeatCount && !regularHeatsDone(s.stage)) {
        const int k = s.CurrentHeat;
        hb::HeatOutcome heat;
        for (int n = 0; n < 3; ++n) {
            heat.lanes[n].entrant = s.heatLane(n + 1, k);
            heat.lanes[n].time = scriptedTime(k, n + 1);
            heat.lanes[n].mph = hb::format000_0(hb::SpeedFactor / hb::textToNumber(heat.lanes[n].time));
        }
        hb::RecordOrder order = hb::heatsUpTo(k - 1); // raced straight through
        const hb::ConsoleUpdate u = hb::completeRegularHeat(ctx, heat, order);
        if (u.hasProblems()) {
            std::fprintf(stderr, "%s\n", qPrintable(u.problems.join(QLatin1Char('\n'))));
            return 4;
        }
        std::printf("recorded %d\n", k);
        std::fflush(stdout);
    }
    std::printf("complete\n");
    std::fflush(stdout);
    return 0;
}
