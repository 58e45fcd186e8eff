#include "event/core/DayState.h"

namespace hb {

DayState::DayState()
    : HeatLane1(InitialHeatRoom + 1)
    , HeatLane2(InitialHeatRoom + 1)
    , HeatLane3(InitialHeatRoom + 1)
    , HeatRacer1(InitialHeatRoom + 1)
    , HeatRacer2(InitialHeatRoom + 1)
    , HeatRacer3(InitialHeatRoom + 1)
{
}

void DayState::setHeat(int k, const QString &lane1, const QString &lane2, const QString &lane3,
    long long racer1, long long racer2, long long racer3)
{
    if (k < 0)
        return;
    const size_t need = static_cast<size_t>(k) + 2; // room for k and the "next heat" after it
    if (HeatLane1.size() < need) {
        HeatLane1.resize(need);
        HeatLane2.resize(need);
        HeatLane3.resize(need);
        HeatRacer1.resize(need);
        HeatRacer2.resize(need);
        HeatRacer3.resize(need);
    }
    HeatLane1[k] = lane1;
    HeatLane2[k] = lane2;
    HeatLane3[k] = lane3;
    HeatRacer1[k] = racer1;
    HeatRacer2[k] = racer2;
    HeatRacer3[k] = racer3;
}

QString DayState::heatLane(int lane, int k) const
{
    const std::vector<QString> &v = lane == 1 ? HeatLane1 : lane == 2 ? HeatLane2 : HeatLane3;
    if (k < 0 || static_cast<size_t>(k) >= v.size())
        return {};
    return v[static_cast<size_t>(k)];
}

} // namespace hb
