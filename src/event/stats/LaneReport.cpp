/*
 * Compares the three lanes within each car, so that a fast or slow car does not pass for a fast or
 * slow lane. analyseLanes first sorts the runs into blocks per programme and car, setting
 * tie-breakers and finals aside with plain means. Each block with a usable time in every lane then
 * becomes three contrasts, which are tested over the cars and adjusted for testing three lanes.
 * Last, the cars that ran another lane order than the usual one are tested on their own.
 */
#include "event/stats/LaneReport.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

namespace hb {

namespace {

// The pointers lead into the vector given to analyseLanes, so a block must not outlive that call.
struct Block {
    std::vector<const LaneRun *> runs;
};

using BlockKey = std::pair<QString, QString>; // programme, car

// The minimum itself counts: with 100, a run of 1.00 s is used and one of 0.99 s is not.
bool usable(const LaneRun &r, int minimumHundredths)
{
    return r.finished && r.hundredths >= minimumHundredths;
}

// Takes the pointers by value, so the sort leaves the block as it was. Lanes 2, 1 and 3 in heats
// 4, 9 and 12 give "213"; no-finishes and too fast runs have their digit too.
QString orderOf(std::vector<const LaneRun *> runs)
{
    std::sort(runs.begin(), runs.end(), [](const LaneRun *a, const LaneRun *b) { return a->heat < b->heat; });
    QString order;
    for (const LaneRun *r : runs)
        order += QChar(u'0' + r->lane);
    return order;
}

} // namespace

int LaneReport::leftOutFor(LeftOutReason reason) const
{
    return int(std::count_if(
        leftOut.begin(), leftOut.end(), [reason](const LeftOutCar &c) { return c.reason == reason; }));
}

std::array<TTest, 3> contrastTests(const std::vector<CarContrast> &cars)
{
    std::array<TTest, 3> out;
    for (size_t lane = 0; lane < 3; ++lane) {
        std::vector<double> c;
        c.reserve(cars.size());
        for (const CarContrast &car : cars)
            c.push_back(car.contrast[lane]);
        out[lane] = oneSampleT(c);
    }
    return out;
}

LaneReport analyseLanes(const std::vector<LaneRun> &runs, int minimumHundredths)
{
    LaneReport report;
    std::map<BlockKey, Block> blocks; // sorted, so the report's order does not depend on the input's
    std::map<QString, ShownOnly> shown;
    std::vector<QString> shownOrder;
    std::set<std::pair<QString, int>> handHeats;
    for (const LaneRun &r : runs) {
        // Checked before anything is counted, because the lane becomes an array index below.
        if (r.lane < 1 || r.lane > 3)
            continue;
        const size_t lane = size_t(r.lane - 1);
        if (r.kind != RunKind::Regular) {
            // The map sorts by name, so shownOrder keeps the order in which the programmes first
            // appear in the runs.
            auto [it, fresh] = shown.try_emplace(r.programme);
            if (fresh) {
                it->second.programme = r.programme;
                shownOrder.push_back(r.programme);
            }
            if (usable(r, minimumHundredths)) {
                it->second.meanTime[lane] += r.seconds();
                ++it->second.runs[lane];
            }
            // The highest heat number seen, not a count, and taken from runs without a usable time
            // as well.
            it->second.heats = std::max(it->second.heats, r.heat);
            continue;
        }
        // Unusable runs go into the block too: the reason for leaving a car out is worked out from
        // them.
        blocks[{ r.programme, r.car }].runs.push_back(&r);
        if (r.handEntered)
            handHeats.insert({ r.programme, r.heat });
        ++report.noFinishes.runs[lane];
        if (!r.finished)
            ++report.noFinishes.noFinishes[lane];
        else if (r.hundredths < minimumHundredths)
            ++report.tooFastRuns;
    }
    report.handHeats.assign(handHeats.begin(), handHeats.end());
    for (const QString &name : shownOrder) {
        // Until here meanTime holds a sum of seconds; a lane without usable runs stays at 0.
        ShownOnly s = shown[name];
        for (size_t lane = 0; lane < 3; ++lane) {
            if (s.runs[lane] > 0)
                s.meanTime[lane] /= s.runs[lane];
        }
        report.shownOnly.push_back(s);
    }
    // Each lane is judged against the no-finishes of all three: if there are 3 in all and one lane
    // has them all, its p is (1/3)^3, about 0.037.
    const int allNoFinishes = report.noFinishes.total();
    for (size_t lane = 0; lane < 3; ++lane)
        report.noFinishes.p[lane] = binomialUpperTailThird(report.noFinishes.noFinishes[lane], allNoFinishes);

    report.cars = int(blocks.size());
    for (const auto &[key, block] : blocks) {
        std::array<double, 3> sum {};
        std::array<int, 3> used {};
        std::array<int, 3> raced {};
        std::array<int, 3> finished {};
        int hand = 0;
        int full = 0;
        for (const LaneRun *r : block.runs) {
            const size_t lane = size_t(r->lane - 1);
            ++raced[lane];
            if (r->finished)
                ++finished[lane];
            if (!usable(*r, minimumHundredths))
                continue;
            sum[lane] += r->seconds();
            ++used[lane];
            hand += r->handEntered ? 1 : 0;
            full += r->fullTime ? 1 : 0;
        }
        bool complete = true;
        // Stops at the first lane without a usable time, so a car is left out once, under that
        // lane.
        for (size_t lane = 0; lane < 3 && complete; ++lane) {
            if (used[lane] > 0)
                continue;
            complete = false;
            // The order of the cases matters: a lane never raced has no finishes either, so it
            // must be asked about first. What remains did finish, but only under the minimum.
            const LeftOutReason why = raced[lane] == 0 ? LeftOutReason::NotRaced
                : finished[lane] == 0                  ? LeftOutReason::NoFinish
                                                       : LeftOutReason::TooFast;
            report.leftOut.push_back({ key.second, key.first, int(lane) + 1, why });
        }
        if (!complete)
            continue;
        CarContrast c;
        c.car = key.second;
        c.programme = key.first;
        c.runs = used;
        c.handEntered = hand;
        c.order = orderOf(block.runs);
        for (size_t lane = 0; lane < 3; ++lane)
            c.laneMean[lane] = sum[lane] / used[lane];
        // Lane means of 3.30, 3.20 and 3.20 give contrasts of +0.10, -0.05 and -0.05. The three
        // add up to zero, so the lanes' tests depend on each other.
        for (size_t lane = 0; lane < 3; ++lane) {
            const double others = (c.laneMean[(lane + 1) % 3] + c.laneMean[(lane + 2) % 3]) / 2;
            c.contrast[lane] = c.laneMean[lane] - others;
        }
        // Added only here, so that the runs of cars left out do not enter these totals.
        report.handEnteredRuns += hand;
        report.fullTimeRuns += full;
        report.contrasts.push_back(c);
    }

    const std::array<TTest, 3> t = contrastTests(report.contrasts);
    std::array<double, 3> tp {};
    std::array<double, 3> wp {};
    for (size_t lane = 0; lane < 3; ++lane) {
        std::vector<double> c;
        for (const CarContrast &car : report.contrasts)
            c.push_back(car.contrast[lane]);
        report.lanes[lane].t = t[lane];
        tp[lane] = t[lane].p;
        wp[lane] = signedRankP(c);
    }
    // Holm needs all three p values at once, hence the second loop. The t tests and the
    // signed-rank tests are adjusted as separate sets.
    const std::array<double, 3> tHolm = holm(tp);
    const std::array<double, 3> wHolm = holm(wp);
    for (size_t lane = 0; lane < 3; ++lane) {
        report.lanes[lane].holmP = tHolm[lane];
        report.lanes[lane].signedRankP = wHolm[lane];
    }

    // The schedule's order: the one most cars with six regular runs share.
    std::map<QString, int> orders;
    for (const CarContrast &c : report.contrasts) {
        if (c.order.size() == 6)
            ++orders[c.order];
    }
    int best = 0;
    // Only a higher count replaces the best, so on a tie the order that sorts first stays:
    // "123123" before "213213".
    for (const auto &[order, count] : orders) {
        if (count > best) {
            best = count;
            report.order.usualOrder = order;
        }
    }
    std::vector<CarContrast> others;
    // A car used here has at least three runs, so its order is not empty; when there is no usual
    // order, all of them count as others.
    for (const CarContrast &c : report.contrasts) {
        if (c.order == report.order.usualOrder)
            ++report.order.usualCars;
        else
            others.push_back(c);
    }
    report.order.otherCars = int(others.size());
    report.order.others = contrastTests(others);
    return report;
}

} // namespace hb
