#include "event/record/RecordOrder.h"

#include "event/heat/RaceHeat.h"

#include <QStringList>

#include <algorithm>

namespace hb {

bool heatIsEmpty(const HeatLanes &lanes)
{
    return std::all_of(lanes.begin(), lanes.end(), [](const QString &l) { return RaceHeat::isEmptyLane(l); });
}

std::vector<int> heatsLeft(const RecordOrder &order, const std::vector<HeatLanes> &heats)
{
    // Which heats are recorded, by number, so the list is walked once.
    std::vector<bool> recorded(heats.size() + 1, false);
    for (int heat : order.heats) {
        if (heat >= 1 && size_t(heat) <= heats.size())
            recorded[size_t(heat)] = true;
    }
    std::vector<int> left;
    for (size_t k = 0; k < heats.size(); ++k) {
        const int heat = int(k) + 1;
        if (!recorded[size_t(heat)] && !heatIsEmpty(heats[k]))
            left.push_back(heat);
    }
    return left;
}

int nextHeatLeft(const std::vector<int> &left, int after)
{
    for (int k : left) {
        if (k > after)
            return k;
    }
    return left.empty() ? 0 : left.front();
}

QString heatsWords(const std::vector<int> &heats)
{
    // Runs of consecutive heats as one ("Heats 1-521 are"), so a long list stays short.
    QStringList runs;
    int single = 0;
    for (size_t i = 0; i < heats.size(); ++i) {
        size_t end = i;
        while (end + 1 < heats.size() && heats[end + 1] == heats[end] + 1)
            ++end;
        if (end < i + 2)
            end = i; // two in a row are named each: "Heats 1 and 2"
        runs.append(
            end == i ? QString::number(heats[i]) : QStringLiteral("%1-%2").arg(heats[i]).arg(heats[end]));
        single += end == i ? 1 : 2;
        i = end;
    }
    if (runs.size() == 1 && single == 1)
        return QStringLiteral("Heat %1 is").arg(runs.front());
    const QString last = runs.takeLast();
    if (runs.isEmpty())
        return QStringLiteral("Heats %1 are").arg(last);
    return QStringLiteral("Heats %1 and %2 are").arg(runs.join(QStringLiteral(", ")), last);
}

} // namespace hb
