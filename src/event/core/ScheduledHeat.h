#pragma once

#include <QString>

#include <array>

namespace hb {

// One heat of a heat list or a schedule: the entrant texts of lanes 1-3 (""
// for an empty lane) and their positions in the roster (the heat file's last
// three fields).
struct ScheduledHeat {
    std::array<QString, 3> lanes;
    std::array<long long, 3> positions {};
};

} // namespace hb
