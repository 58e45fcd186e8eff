#pragma once

#include "event/AppContext.h"
#include "event/heat/HeatOutcome.h"
#include "files/Result.h"

#include <QStringList>

namespace hb {

// A Groups 1-4 heat corrected after the programme's standings were worked out
// moves the standings too, so the official sees how before anything is saved.

// The console's heat is a regular Groups 1-4 heat, the standings file holds
// standings and no tie-breaker result has been counted into them yet.
bool standingsHaveBeenWorkedOut(const AppContext &context);

// Records the heat and works out the standings again (as ReCalc does) in a
// copy of the data folder, and says which places change: "Cubs 2nd Place: ELI
// - 12 (was IDA - 13)". Empty when no place changes. The real files are not touched.
Result<QStringList> previewCorrection(const AppContext &context, const HeatOutcome &heat);

} // namespace hb
