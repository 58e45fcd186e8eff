#pragma once

#include "event/report/DayResults.h"
#include "event/report/ReportTable.h"

namespace hb {

// The reports of the day, each a list of tables (see ReportTable).

// Per group the places taken (place, name, car, score, mph; a place a
// tie-breaker decided marked), the overall final, the Open Class, and the
// Turtle and the Rabbit. A place nobody took is left out. The report adds
// the heats entered by hand.
std::vector<ReportTable> standingsTables(const Standings &standings);
Report standingsReport(const Standings &standings);

// Every recorded heat, programme by programme: each lane's racer, time, speed
// and place, the winner marked WINNER, and what the heat journal says of the
// heat (entered by hand, raced again). A heat's lanes stay on one page.
Report resultsReport(const DayResults &day);

// One sheet per racer who raced (heats, lanes, times, places, score, place).
Report racerSheetsReport(const DayResults &day);
ReportTable racerSheet(const RacerDay &racer);

// The heat schedules as tables to tick at the track.
Report laneSheetsReport(const DayResults &day);

// What a standings table's title says while the places may still change.
QString provisionalTitle(const QString &title, bool provisional);

} // namespace hb
