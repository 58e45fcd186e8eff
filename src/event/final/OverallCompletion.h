#pragma once

#include "event/ConsoleUpdate.h"
#include "event/DayWork.h"
#include "event/RecordOrder.h"
#include "event/heat/HeatOutcome.h"

namespace hb {

// The recording step of the overall final (RecordingStep::OverallHeat): records the heat and,
// after the last one, writes the overall mean times and standings.
// order: where each heat's record stands in the overall results (the heat is added to it).
ConsoleUpdate completeOverallHeat(DayWork &context, const HeatOutcome &heat, RecordOrder &order);

} // namespace hb
