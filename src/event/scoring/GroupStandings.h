#pragma once

#include "event/core/DayWork.h"
#include "files/Result.h"

#include <QStringList>

namespace hb {

// BuildGroupStandings: writes Grp14Stand.dat and Grp14StandTie.dat from
// Grp14Info.dat - places 1 to 5 of every group (a racer marked 1 to 4 takes
// that place once tie-breaker results are merged), the Turtle and the Rabbit.
//
// Returns an error when the two files were not rewritten (an input could not be
// read, or a file could not be saved; each file keeps its old content or gets
// the new in full). Problems that did not stop it - unreadable lines left out,
// a group whose roster is empty ending the sheets early - go to *warnings.
Status buildGroupStandings(DayWork &context, QStringList *warnings);

// The same, for callers that only look at the status: the warnings come back
// as the error's text too, so they are still shown to the official.
Status buildGroupStandings(DayWork &context);

} // namespace hb
