#pragma once

#include "event/stats/LaneRun.h"
#include "event/stats/LaneTests.h"

#include <QString>

#include <array>
#include <utility>
#include <vector>

namespace hb {

// A car needs at least this many others beside it before the lanes are tested.
constexpr int MinimumCarsForTests = 5;

// One car of one regular programme (the block the lanes are compared within)
// with a finished run in every lane: its lane means and contrasts, where the
// contrast of lane L is the car's mean in L less the mean of its other two
// lane means (positive: slower in L).
struct CarContrast {
    QString car;
    QString programme;
    std::array<double, 3> laneMean {};
    std::array<double, 3> contrast {};
    std::array<int, 3> runs {}; // the runs each mean is of
    int handEntered = 0; // runs typed in by hand
    QString order; // its lanes in running order, "213213"
};

// Why a car has no contrast.
enum class LeftOutReason { NotRaced, NoFinish, TooFast };
struct LeftOutCar {
    QString car;
    QString programme;
    int lane = 0; // the first lane without a usable time
    LeftOutReason reason = LeftOutReason::NotRaced;
};

struct LaneResult {
    TTest t; // of the contrasts
    double holmP = 1; // t's p after Holm's step-down over the three lanes
    double signedRankP = 1; // Wilcoxon's check, Holm-adjusted alike
    bool clear() const { return holmP < 0.05; }
    // The t test and the signed-rank check disagree: one or two cars decide it.
    bool disputed() const { return clear() != (signedRankP < 0.05); }
};

// No-finishes per lane in the regular heats: a sensor's own signal.
struct NoFinishCounts {
    std::array<int, 3> noFinishes {};
    std::array<int, 3> runs {};
    std::array<double, 3> p { 1, 1, 1 }; // P(at least this many of all no-finishes in one lane)
    int total() const { return noFinishes[0] + noFinishes[1] + noFinishes[2]; }
};

// How the schedule ordered the cars' lanes, and the cars ordered otherwise.
struct RunOrderCheck {
    QString usualOrder; // "213213"; empty when no car ran six regular heats
    int usualCars = 0;
    int otherCars = 0;
    std::array<TTest, 3> others; // the lanes' contrasts on the cars with another order
};

// Tie-breakers and the final: shown, not tested.
struct ShownOnly {
    QString programme;
    std::array<double, 3> meanTime {};
    std::array<int, 3> runs {};
    int heats = 0;
};

struct LaneReport {
    int cars = 0; // car blocks of the regular programmes
    std::vector<CarContrast> contrasts; // the cars used
    std::vector<LeftOutCar> leftOut;
    std::array<LaneResult, 3> lanes;
    NoFinishCounts noFinishes;
    RunOrderCheck order;
    int tooFastRuns = 0; // finished runs under the shortest plausible time, left out
    int handEnteredRuns = 0; // used runs typed in by hand
    std::vector<std::pair<QString, int>> handHeats; // the regular heats entered by hand: programme, heat
    int fullTimeRuns = 0; // used runs timed from the timer's full times
    std::vector<ShownOnly> shownOnly;

    int used() const { return int(contrasts.size()); }
    bool tested() const { return used() >= MinimumCarsForTests; }
    int leftOutFor(LeftOutReason reason) const;
};

// The track's statistics from the day's runs. Times under minimumHundredths are
// taken for false trips and left out, as are no-finishes; a car counts only
// with at least one usable run in every lane of its programme.
LaneReport analyseLanes(const std::vector<LaneRun> &runs, int minimumHundredths);

// The contrasts of the cars alone (as the report's tests take them).
std::array<TTest, 3> contrastTests(const std::vector<CarContrast> &cars);

} // namespace hb
