#pragma once

#include <QString>

#include <array>

namespace hb {

// One lane of a finished heat, as the console shows and records it.
struct LaneOutcome {
    QString entrant; // as shown; empty for an empty lane
    QString time; // "0.00"; "9.99" without a finish
    QString mph; // "000.0"
    int place = 0; // 1 to 3; 0 for a lane without a finish or without a racer
};

// The figures of the heat that ran, handed from the race console to the step
// that records it.
struct HeatOutcome {
    std::array<LaneOutcome, 3> lanes; // lanes 1, 2, 3
};

} // namespace hb
