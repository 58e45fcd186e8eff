/*
 * Stores and looks up heats by number; writing grows the list, and reading outside it gives empty
 * values.
 */
#include "event/core/DayState.h"

namespace hb {

DayState::DayState()
    : heats(InitialHeatRoom + 1)
{
}

void DayState::setHeat(int k, const QString &lane1, const QString &lane2, const QString &lane3,
    long long racer1, long long racer2, long long racer3)
{
    if (k < 0)
        return;
    // Heat 500 needs 502 entries, so the starting 501 grow by one and heat 501 reads as empty.
    const size_t need = static_cast<size_t>(k) + 2; // room for k and the "next heat" after it
    if (heats.size() < need)
        heats.resize(need);
    heats[size_t(k)] = { { lane1, lane2, lane3 }, { racer1, racer2, racer3 } };
}

const ScheduledHeat &DayState::heat(int k) const
{
    // Static because the function returns a reference, which must outlive the call.
    static const ScheduledHeat none;
    if (k < 0 || static_cast<size_t>(k) >= heats.size())
        return none;
    return heats[size_t(k)];
}

QString DayState::heatLane(int lane, int k) const
{
    if (lane < 1 || lane > 3)
        return {};
    return heat(k).lanes[size_t(lane - 1)];
}

} // namespace hb
