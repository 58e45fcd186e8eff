#pragma once

#include "event/core/DayRecord.h"

#include <QString>

#include <array>
#include <vector>

namespace hb {

using HeatLanes = std::array<QString, 3>; // lanes 1 to 3

// A heat whose every lane is empty (its racers withdrawn) has nothing to race: it counts as done.
bool heatIsEmpty(const HeatLanes &lanes);

// The heats of a list (heat k at index k - 1) that are neither recorded nor
// empty, in number order: what is left to race before the list is complete.
std::vector<int> heatsLeft(const RecordOrder &order, const std::vector<HeatLanes> &heats);

// Where the console goes after heat `after` of a list is recorded: the first
// heat left after it, else the first heat left before it (a heat passed over
// with >); 0 when none is left and the list is complete.
int nextHeatLeft(const std::vector<int> &left, int after);

// "Heat 3 is" / "Heats 3 and 9 are" / "Heats 3, 5 and 9 are": the heats named for the official.
QString heatsWords(const std::vector<int> &heats);

} // namespace hb
