/*
 * Makes a day of heats from a plan and its seed, and can write it out as a heat file and a results
 * file. simulateDay draws the schedule, gives each car a time of its own, then adds lane bias and
 * noise to each run; the same rounded times feed both the recorded outcomes and the runs for the
 * statistics. runsUpToHeat cuts those runs back to an earlier point in the day.
 */
#include "event/stats/MadeUpDay.h"

#include "event/core/GroupFiles.h"
#include "event/heat/HeatList.h"
#include "event/record/HeatResultsFile.h"
#include "files/AtomicFile.h"

#include <cmath>
#include <random>

namespace hb {

namespace {

// Box-Muller over mt19937, whose output the standard fixes: the same days on every library.
class Normal {
public:
    explicit Normal(std::uint32_t seed)
        : m_gen(seed)
    {
    }
    double operator()()
    {
        // The added 1 keeps u1 above zero, where the logarithm would be infinite; the largest draw
        // gives 4294967296 / 4294967297, still below 1. The two draws are separate statements so
        // that their order is fixed.
        const double u1 = (double(m_gen()) + 1.0) / 4294967297.0;
        const double u2 = double(m_gen()) / 4294967296.0;
        return std::sqrt(-2 * std::log(u1)) * std::cos(2 * M_PI * u2);
    }

private:
    std::mt19937 m_gen;
};

} // namespace

SimulatedDay simulateDay(const DayPlan &plan)
{
    SimulatedDay day;
    for (int i = 0; i < plan.cars; ++i)
        day.roster.push_back({ QStringLiteral("RACER %1").arg(i + 1), QString::number(i + 1), 1 });
    day.heats = drawHeats(day.roster);
    // One stream serves the whole day: first a draw per car, then one per lane in heat order.
    // Adding, dropping or moving a draw changes the day that a seed stands for.
    Normal normal(plan.seed);
    std::vector<double> carTime;
    for (int i = 0; i < plan.cars; ++i)
        carTime.push_back(3.0 + plan.carSpread * normal());
    int heat = 0;
    for (const ScheduledHeat &h : day.heats) {
        ++heat;
        HeatOutcome outcome;
        std::array<int, 3> hundredths {};
        for (size_t lane = 0; lane < 3; ++lane) {
            // positions holds indexes into the roster, and carTime was filled in roster order.
            const double t = carTime[size_t(h.positions[lane])] + plan.laneBias[lane] + plan.noise * normal();
            // Rounded once, here. The written time, the run and the places all come from this
            // whole number, so they cannot disagree.
            hundredths[lane] = int(std::lround(t * 100));
            outcome.lanes[lane].entrant = h.lanes[lane];
            outcome.lanes[lane].time = QString::number(hundredths[lane] / 100.0, 'f', 2);
            outcome.lanes[lane].mph = QStringLiteral("000.0");
            LaneRun r;
            r.car = h.lanes[lane];
            r.programme = QStringLiteral("Groups 1-4");
            r.heat = heat;
            r.lane = int(lane) + 1;
            r.hundredths = hundredths[lane];
            day.runs.push_back(r);
        }
        for (size_t lane = 0; lane < 3; ++lane) {
            // One more than the number of faster lanes, so equal times share a place: 301, 301 and
            // 305 get 1, 1 and 3.
            int place = 1;
            for (size_t other = 0; other < 3; ++other)
                place += hundredths[other] < hundredths[lane] ? 1 : 0;
            outcome.lanes[lane].place = place;
        }
        day.outcomes.push_back(outcome);
    }
    return day;
}

// The heat file goes first, and if it fails the results file is not touched. Each file is replaced
// whole.
Status writeMadeUpDay(const DataRoot &root, const SimulatedDay &day)
{
    const ScheduleFiles schedule = composeScheduleFiles(day.heats, QStringLiteral("MADE-UP DAY"), QString());
    if (Status s = writeFileAtomic(heatFilePath(root, Programme::Groups14), schedule.heatFile); !s)
        return s;
    QByteArray results;
    for (const HeatOutcome &o : day.outcomes)
        results += composeHeatResultRecord(o);
    return writeFileAtomic(grp14ResultsPath(root), results);
}

// Heats count from 1, so 0 gives an empty list. The order of the runs is kept.
std::vector<LaneRun> runsUpToHeat(const std::vector<LaneRun> &runs, int heats)
{
    std::vector<LaneRun> out;
    for (const LaneRun &r : runs) {
        if (r.heat <= heats)
            out.push_back(r);
    }
    return out;
}

} // namespace hb
