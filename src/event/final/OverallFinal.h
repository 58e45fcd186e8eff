#pragma once

#include "event/ConsoleUpdate.h"
#include "event/DayWork.h"

namespace hb {

// Sets up the overall final between the first three of every group and loads
// its heats into the heat list (the "OverAll" button and the standings pass).
// With only one group in the standings there is no final: nothing is touched
// and the outcome says so.
ConsoleUpdate buildOverallFinal(DayWork &context);

// The section header text of the final in the results log (date and time follow).
QString overallSectionHeaderText();

} // namespace hb
