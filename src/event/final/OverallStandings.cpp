#include "event/final/OverallStandings.h"

#include "event/final/OverallFiles.h"
#include "event/scoring/HeatResultsFile.h"
#include "event/scoring/RecordLines.h"
#include "event/scoring/StandingsLines.h"
#include "event/scoring/UnmatchedEntrants.h"
#include "files/Formats.h"
#include "files/PrintedLine.h"
#include "files/RecordWriter.h"
#include "files/TextFile.h"

#include <optional>
#include <vector>

namespace hb {

namespace {

struct EntrantTime {
    QString entrant;
    std::optional<double> mean; // none without a recorded heat
    double speed = 0;
};

} // namespace

Status buildOverallStandings(AppContext &context, QStringList *notes)
{
    const RaceState &s = context.state;
    Result<HeatResults> results = readHeatResults(overallResultsPath(context.root));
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

    std::vector<EntrantTime> entrants;
    RecordWriter times;
    for (const QStringList &f : *list) {
        EntrantTime et { f[0], std::nullopt, 0 };
        double sum = 0;
        int count = 0;
        for (const HeatResultRecord &r : results->records) {
            for (size_t lane = 0; lane < 3; ++lane) {
                if (r.entrants[lane] == et.entrant) {
                    sum += textToNumber(r.times[lane]);
                    ++count;
                    break;
                }
            }
        }
        if (count > 0) {
            et.mean = sum / count;
            et.speed = speedFor(s.SpeedFactor, *et.mean);
        }
        times.record({ Field::text(et.entrant), Field::text(format0_000(et.mean.value_or(0))),
            Field::text(format000_0(et.speed)) });
        entrants.push_back(et);
    }

    std::vector<StandingPlace> places;
    std::vector<bool> placed(entrants.size(), false);
    for (int p = 1; p <= 5; ++p) {
        StandingPlace place; // empty text, 88, speed 0
        std::optional<size_t> taker;
        for (size_t e = 0; e < entrants.size(); ++e) {
            if (!entrants[e].mean || placed[e])
                continue;
            bool sameText = false;
            for (const StandingPlace &earlier : places)
                sameText = sameText || earlier.name == entrants[e].entrant;
            const double shown = roundHalfAway(*entrants[e].mean, 3);
            if (!sameText && shown < place.time) {
                place = StandingPlace { entrants[e].entrant, shown, entrants[e].speed };
                taker = e;
            }
        }
        if (taker)
            placed[*taker] = true;
        places.push_back(place);
    }

    PrintedLine sheet;
    sheet.item(standingsStamp(context.clock->now())).end();
    sheet.end();
    sheet.item(QStringLiteral("Groups 1-4 Overall Standings:")).end();
    sheet.item(QString(29, QLatin1Char('-'))).end();
    for (int p = 1; p <= 5; ++p)
        sheet.item(standingsLine(placeLabel(p), places[static_cast<size_t>(p - 1)])).end();
    sheet.end();

    if (Status st = writeFileAtomic(overallTimesPath(context.root), times.take()); !st)
        return st;
    return writeFileAtomic(overallStandingsPath(context.root), sheet.take());
}

} // namespace hb
