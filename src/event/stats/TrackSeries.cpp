/*
 * Turns the day's runs into series for showing: each run against its car's own mean, the winning
 * margins, and the recent heats against those before. The residuals and drift views first collect
 * each car's mean, then go through the runs again and subtract it, which takes the cars' own
 * speeds out and leaves lane and time effects. All of them pass runs through the same usability
 * test.
 */
#include "event/stats/TrackSeries.h"

#include <algorithm>
#include <map>

namespace hb {

namespace {

// The lane check also guards the array indexes made from lane - 1 further down.
bool usableRegular(const LaneRun &r, int minimumHundredths)
{
    return r.kind == RunKind::Regular && r.finished && r.hundredths >= minimumHundredths && r.lane >= 1
        && r.lane <= 3;
}

// Groups 1-4 is raced before the Open Class; any other regular programme after both.
int programmeRank(const QString &programme)
{
    if (programme == QLatin1String("Groups 1-4"))
        return 0;
    if (programme == QLatin1String("Open Class"))
        return 1;
    return 2;
}

// Lists each programme once, by first appearance and then by rank. The sort is stable, so
// programmes of equal rank keep the order in which they appeared.
std::vector<QString> programmesInOrder(const std::vector<LaneRun> &runs)
{
    std::vector<QString> names;
    for (const LaneRun &r : runs) {
        if (r.kind == RunKind::Regular && std::find(names.begin(), names.end(), r.programme) == names.end())
            names.push_back(r.programme);
    }
    std::stable_sort(names.begin(), names.end(),
        [](const QString &a, const QString &b) { return programmeRank(a) < programmeRank(b); });
    return names;
}

using CarMeans = std::map<std::pair<QString, QString>, std::pair<double, int>>;

// Holds a sum and a count, and residualOf divides. The key includes the programme, so a car
// entered in two programmes has a separate mean in each.
CarMeans carMeans(const std::vector<LaneRun> &runs, int minimumHundredths)
{
    CarMeans means;
    for (const LaneRun &r : runs) {
        if (!usableRegular(r, minimumHundredths))
            continue;
        auto &[sum, n] = means[{ r.programme, r.car }];
        sum += r.seconds();
        ++n;
    }
    return means;
}

// at() throws for a car without usable runs, so r must have passed usableRegular with the minimum
// that built means. The run is part of its own mean: times of 3.00, 3.03 and 3.06 give -0.03, 0
// and +0.03.
double residualOf(const LaneRun &r, const CarMeans &means)
{
    const auto &[sum, n] = means.at({ r.programme, r.car });
    return r.seconds() - sum / n;
}

// Takes a copy because nth_element reorders it. For an even count the lower middle value is the
// largest of those before mid: 4, 1, 3, 2 has 3 at mid and 2 below it, so the median is 2.5.
double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    const size_t mid = v.size() / 2;
    std::nth_element(v.begin(), v.begin() + long(mid), v.end());
    const double upper = v[mid];
    if (v.size() % 2 == 1)
        return upper;
    return (upper + *std::max_element(v.begin(), v.begin() + long(mid))) / 2;
}

} // namespace

std::array<std::vector<ResidualPoint>, 3> residualSeries(
    const std::vector<LaneRun> &runs, int minimumHundredths)
{
    const CarMeans means = carMeans(runs, minimumHundredths);
    // How many heats come before each programme: if Groups 1-4 ends at heat 90, Open Class heat 5
    // gets position 95.
    std::map<QString, int> offset;
    int next = 0;
    for (const QString &p : programmesInOrder(runs)) {
        offset[p] = next;
        int last = 0;
        // Unusable runs count here too, so a last heat without a usable time still keeps its place
        // on the axis.
        for (const LaneRun &r : runs) {
            if (r.kind == RunKind::Regular && r.programme == p)
                last = std::max(last, r.heat);
        }
        next += last;
    }
    std::array<std::vector<ResidualPoint>, 3> out;
    for (const LaneRun &r : runs) {
        // The median is left at 0 for now, because it needs each lane sorted by position first.
        if (usableRegular(r, minimumHundredths))
            out[size_t(r.lane - 1)].push_back({ offset[r.programme] + r.heat, residualOf(r, means), 0 });
    }
    for (auto &lane : out) {
        std::stable_sort(lane.begin(), lane.end(),
            [](const ResidualPoint &a, const ResidualPoint &b) { return a.position < b.position; });
        for (size_t i = 0; i < lane.size(); ++i) {
            // The window ends at this run and is shorter at the start: run index 20 takes 6 to 20,
            // index 3 takes 0 to 3. The comparison comes before the subtraction because an
            // unsigned result below zero would wrap.
            const size_t from = i + 1 >= RunningMedianRuns ? i + 1 - RunningMedianRuns : 0;
            std::vector<double> window;
            for (size_t k = from; k <= i; ++k)
                window.push_back(lane[k].residual);
            lane[i].runningMedian = median(window);
        }
    }
    return out;
}

// The margins come out by programme name and then heat number, the map's key order, whatever the
// order of the runs. A dead heat for first gives 0.
std::vector<double> winningMargins(const std::vector<LaneRun> &runs, int minimumHundredths)
{
    std::map<std::pair<QString, int>, std::vector<double>> heats;
    for (const LaneRun &r : runs) {
        if (usableRegular(r, minimumHundredths))
            heats[{ r.programme, r.heat }].push_back(r.seconds());
    }
    std::vector<double> margins;
    for (auto &[key, times] : heats) {
        if (times.size() < 2)
            continue;
        std::sort(times.begin(), times.end());
        margins.push_back(times[1] - times[0]);
    }
    return margins;
}

std::vector<DriftView> driftViews(const std::vector<LaneRun> &runs, int minimumHundredths)
{
    const CarMeans means = carMeans(runs, minimumHundredths);
    std::vector<DriftView> out;
    for (const QString &p : programmesInOrder(runs)) {
        DriftView v;
        v.programme = p;
        for (const LaneRun &r : runs) {
            if (r.kind == RunKind::Regular && r.programme == p)
                v.lastHeat = std::max(v.lastHeat, r.heat);
        }
        // With 70 heats the range starts at 41; with 12 it would start at -17 and is held at 1.
        v.firstHeat = std::max(1, v.lastHeat - DriftHeats + 1);
        for (const LaneRun &r : runs) {
            if (r.programme != p || !usableRegular(r, minimumHundredths))
                continue;
            const size_t lane = size_t(r.lane - 1);
            // The mean covers the car's whole programme, recent and earlier runs alike, so both
            // halves are measured from the same base.
            const double d = residualOf(r, means);
            if (r.heat >= v.firstHeat) {
                v.recent[lane] += d;
                ++v.recentRuns[lane];
            } else {
                v.before[lane] += d;
                ++v.beforeRuns[lane];
            }
        }
        // Up to here recent and before hold sums. A lane without runs keeps 0, and its run count
        // tells that apart from a real zero.
        for (size_t lane = 0; lane < 3; ++lane) {
            if (v.recentRuns[lane] > 0)
                v.recent[lane] /= v.recentRuns[lane];
            if (v.beforeRuns[lane] > 0)
                v.before[lane] /= v.beforeRuns[lane];
        }
        out.push_back(v);
    }
    return out;
}

} // namespace hb
