#pragma once

#include "event/core/ConsoleUpdate.h"
#include "event/core/DayWork.h"
#include "event/heat/HeatOutcome.h"
#include "event/record/RecordOrder.h"

namespace hb {

// The recording step of the overall final (RecordingStep::OverallHeat): records the heat and,
// after the last one, writes the overall mean times and standings.
// order: where each heat's record stands in the overall results (the heat is added to it).
ConsoleUpdate completeOverallHeat(DayWork &context, const HeatOutcome &heat, RecordOrder &order);

} // namespace hb
