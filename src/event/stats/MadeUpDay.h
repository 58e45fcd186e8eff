#pragma once

#include "event/heat/HeatOutcome.h"
#include "event/registry/HeatSchedule.h"
#include "event/stats/LaneRun.h"
#include "files/DataRoot.h"
#include "files/Result.h"

#include <array>
#include <cstdint>
#include <vector>

namespace hb {

// A Groups 1-4 day made up from a seed: cars of their own speeds on the real
// schedule, each run with its own noise and a lane's planted bias. The tests,
// the benchmark and the manual's pictures measure the statistics on it.
struct DayPlan {
    int cars = 45;
    std::uint32_t seed = 1;
    std::array<double, 3> laneBias {}; // seconds added in each lane
    double carSpread = 0.15; // sd of the cars' own times
    double noise = 0.012; // sd of a run about its car's time
};

struct SimulatedDay {
    Registry roster;
    std::vector<ScheduledHeat> heats;
    std::vector<HeatOutcome> outcomes; // the heats as recorded, heat k at k - 1
    std::vector<LaneRun> runs; // the same, as the statistics take them
};

SimulatedDay simulateDay(const DayPlan &plan);

// Writes the day's heat file and results file under root, as racing it would have.
Status writeMadeUpDay(const DataRoot &root, const SimulatedDay &day);

// The runs of the first heats only, as they stand after heat `heats` is recorded.
std::vector<LaneRun> runsUpToHeat(const std::vector<LaneRun> &runs, int heats);

} // namespace hb
