#pragma once

#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace hb {

// Seconds after the cars' release at which each lane's finish sensor trips
// (lane 1 first); an empty lane never reports.
using LaneTimes = std::array<std::optional<double>, 3>;

// "2.53,2.61,none": three fields, a time in seconds or "none".
std::optional<LaneTimes> parseLaneTimes(const QString &text, QString *error = nullptr);
// Heats separated by ";": "2.53,2.61,none;3.10,2.95,3.00".
std::optional<std::vector<LaneTimes>> parseHeatScript(const QString &text, QString *error = nullptr);
// Plausible times for an unscripted heat: the same for the same seed and heat.
LaneTimes defaultLaneTimes(unsigned seed, int heatIndex);

} // namespace hb
