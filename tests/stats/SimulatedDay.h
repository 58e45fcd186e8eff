#pragma once

#include "event/heat/HeatOutcome.h"
#include "event/registry/HeatSchedule.h"
#include "event/stats/LaneRun.h"

#include <array>
#include <cstdint>
#include <vector>

namespace hb::test {

// A racing day made up from a seed: cars of their own speeds on the real
// schedule, each run with its own noise and a lane's planted bias.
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

// The runs of the first heats only, as they stand after heat `heats` is recorded.
std::vector<LaneRun> runsUpToHeat(const std::vector<LaneRun> &runs, int heats);

} // namespace hb::test
