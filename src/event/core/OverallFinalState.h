#pragma once

#include <QString>

#include <vector>

namespace hb {

// The overall final set up: its entrants, the first three of every group in
// group order (E1, E2, ...). It has as many heats as entrants.
struct OverallFinalState {
    std::vector<QString> entrants;

    int heatCount() const { return static_cast<int>(entrants.size()); }

    friend bool operator==(const OverallFinalState &, const OverallFinalState &) = default;
};

} // namespace hb
