#include "event/final/OverallStandings.h"

#include "event/core/OverallFiles.h"
#include "event/final/OverallPlacing.h"
#include "event/heat/TrackSpeed.h"
#include "event/record/HeatResultsFile.h"
#include "event/scoring/RecordLines.h"
#include "event/scoring/ResultsMemory.h"
#include "event/scoring/StandingsLines.h"
#include "event/scoring/UnmatchedEntrants.h"
#include "files/ChangedFile.h"
#include "files/Formats.h"
#include "files/PrintedLine.h"
#include "files/RecordWriter.h"
#include "files/TextFile.h"

#include <array>

namespace hb {

Status buildOverallStandings(DayWork &context, QStringList *notes)
{
    Result<HeatResults> results = heldHeatResults(context, overallResultsPath(context.root));
    if (!results)
        return results.error();
    if (notes)
        *notes += results->problems;
    Result<QList<QStringList>> list = readRecordLines(overallEntrantsPath(context.root), 1);
    if (!list)
        return list.error();
    if (notes) {
        QSet<QString> finalists;
        for (const QStringList &f : *list)
            finalists.insert(f[0]);
        *notes += unmatchedEntrants(results->records, finalists, overallResultsPath(context.root),
            QStringLiteral("the overall final's list of entrants"));
    }

    QStringList names;
    for (const QStringList &f : *list)
        names << f[0];
    const std::vector<EntrantTime> entrants = overallEntrantTimes(results->records, names, SpeedFactor);
    RecordWriter times;
    for (const EntrantTime &et : entrants) {
        times.record({ Field::text(et.entrant), Field::text(format0_000(et.mean.value_or(0))),
            Field::text(format000_0(et.speed)) });
    }
    const std::array<StandingPlace, 5> places = placeOverall(entrants);

    PrintedLine sheet;
    sheet.item(standingsStamp(context.clock->now())).end();
    sheet.end();
    sheet.item(QStringLiteral("Groups 1-4 Overall Standings:")).end();
    sheet.item(QString(29, QLatin1Char('-'))).end();
    for (int p = 1; p <= 5; ++p)
        sheet.item(standingsLine(placeLabel(p), places[static_cast<size_t>(p - 1)])).end();
    sheet.end();

    if (Status st = writeFileIfChanged(overallTimesPath(context.root), times.take()); !st)
        return st;
    if (context.stepPoint)
        context.stepPoint(StepPoint::OverallTimesWritten);
    return writeFileIfChanged(overallStandingsPath(context.root), sheet.take());
}

} // namespace hb
