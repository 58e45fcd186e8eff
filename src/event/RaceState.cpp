#include "event/RaceState.h"

#include "files/SiteConfig.h"

namespace hb {

RaceState::RaceState()
    : VersionText(QStringLiteral("   rev #3.10       1-21-2007"))
    , GroupName1(QStringLiteral("GROUP 1"))
    , GroupName2(QStringLiteral("GROUP 2"))
    , GroupName3(QStringLiteral("GROUP 3"))
    , GroupName4(QStringLiteral("GROUP 4"))
    , HeatLane1(InitialHeatRoom + 1)
    , HeatLane2(InitialHeatRoom + 1)
    , HeatLane3(InitialHeatRoom + 1)
    , HeatRacer1(InitialHeatRoom + 1)
    , HeatRacer2(InitialHeatRoom + 1)
    , HeatRacer3(InitialHeatRoom + 1)
{
}

void RaceState::setHeat(int k, const QString &lane1, const QString &lane2, const QString &lane3,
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

QString RaceState::heatLane(int lane, int k) const
{
    const std::vector<QString> &v = lane == 1 ? HeatLane1 : lane == 2 ? HeatLane2 : HeatLane3;
    if (k < 0 || static_cast<size_t>(k) >= v.size())
        return {};
    return v[static_cast<size_t>(k)];
}

int RaceState::noGroup(int g) const
{
    switch (g) {
    case 2: return NoGroup2;
    case 3: return NoGroup3;
    case 4: return NoGroup4;
    case 5: return NoGroup5;
    default: return 0;
    }
}

QString RaceState::groupName(int n) const
{
    switch (n) {
    case 1: return GroupName1;
    case 2: return GroupName2;
    case 3: return GroupName3;
    case 4: return GroupName4;
    default: return {};
    }
}

void RaceState::setGroupName(int n, const QString &name)
{
    switch (n) {
    case 1: GroupName1 = name; break;
    case 2: GroupName2 = name; break;
    case 3: GroupName3 = name; break;
    case 4: GroupName4 = name; break;
    default: break;
    }
}

void takeSiteSettings(RaceState &state, const SiteConfig &site)
{
    for (int g = 1; g <= 4; ++g)
        state.setGroupName(g, site.groupNames[g - 1]);
    state.SimulateMode = site.simulateMode == 1 ? 1 : 2;
}

} // namespace hb
