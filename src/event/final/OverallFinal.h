#pragma once

#include "event/core/ConsoleUpdate.h"
#include "event/core/DayWork.h"
#include "event/core/OverallFinalState.h"

#include <array>
#include <optional>
#include <vector>

namespace hb {

// What setting the final up gives: its entrants and heats (lanes 1, 2, 3),
// none when it could not be set up (the update says why).
struct OverallFinalSetUp {
    ConsoleUpdate update;
    std::optional<OverallFinalState> final;
    std::vector<std::array<QString, 3>> heats;
};

// BuildOverallFinal's files: archives and empties the earlier final's
// results, writes the entrant list, the heat list and the results log's
// section header, and gives back the final. The day's state is not touched.
OverallFinalSetUp setUpOverallFinal(const DayWork &context);

// Sets up the overall final between the first three of every group and loads
// its heats into the heat list (the "OverAll" button and the standings pass).
// With only one group in the standings there is no final: nothing is touched
// and the outcome says so.
ConsoleUpdate buildOverallFinal(DayWork &context);

// The section header text of the final in the results log (date and time follow).
QString overallSectionHeaderText();

} // namespace hb
