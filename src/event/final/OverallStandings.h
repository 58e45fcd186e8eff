#pragma once

#include "event/core/DayWork.h"
#include "files/Result.h"

#include <QStringList>

namespace hb {

// BuildOverallStandings: every entrant of Grp_Overall.dat scored by the plain
// mean of all his recorded times in the final (no-finish times included),
// written to OverallTimes.dat, and places 1 to 5 by that mean, compared as
// shown ("0.000"; an equal mean leaves the earlier entrant ahead), written to
// Grp_Overall_Standings.dat. An entrant with no recorded heat is listed with
// 0.000 and 000.0 and takes no place; a place nobody takes shows an empty
// text, 88.000 and 000.0. Lines of the results file that could not be read go
// into notes.
Status buildOverallStandings(DayWork &context, QStringList *notes = nullptr);

} // namespace hb
