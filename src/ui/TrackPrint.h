#pragma once

#include "event/stats/TrackFigures.h"
#include "ui/Printable.h"

namespace hb {

// The Track report as pages: the words first, then a page for each chart,
// each page headed like the other reports (the site line, "Page n of N", the title).
Printable trackPrintable(const TrackFigures &figures, const QString &siteLine);

} // namespace hb
