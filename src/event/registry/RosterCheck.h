#pragma once

#include "files/DataRoot.h"
#include "files/Result.h"

#include <QString>

namespace hb {

// Group 1 needs at least 3 racers, every other group none or at least 3, and no
// empty group may come before a group that has racers.
bool rosterCheckPasses(int g1, int g2, int g3, int g4);

// The set-up window's warning note (ends with a blank).
QString rosterWarningNote();

// Reads the registry under root and applies the roster check to Groups 1-4.
Result<bool> registryPassesRosterCheck(const DataRoot &root);

} // namespace hb
