#pragma once

#include "event/stats/TrackFigures.h"
#include "ui/PageHead.h"
#include "ui/Printable.h"

namespace hb {

// The Track report as pages: the words first, then a page for each chart,
// each page headed as the typeset reports are (the club's logo, the site
// texts, "Page n of N" and the title over a rule).
Printable trackPrintable(const TrackFigures &figures, const PageHeading &heading);

} // namespace hb
