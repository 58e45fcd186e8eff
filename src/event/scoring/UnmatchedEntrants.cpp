#include "event/scoring/UnmatchedEntrants.h"

#include "files/TextFile.h"

namespace hb {

QStringList unmatchedEntrants(const std::vector<HeatResultRecord> &records, const QSet<QString> &racers,
    const QString &path, const QString &racersWords)
{
    QStringList notices;
    for (const HeatResultRecord &r : records) {
        for (size_t lane = 0; lane < 3; ++lane) {
            const QString &entrant = r.entrants[lane];
            if (entrant.isEmpty() || entrant == QLatin1String("none") || racers.contains(entrant))
                continue;
            // One pass over the pattern: a name holding "%4" stays as it is.
            const QString why = QStringLiteral("line %1, \"%2\",%3 (lane %4), names nobody in %5; that time "
                                               "counts in no score")
                                    .arg(QString::number(r.line), entrant, r.times[lane],
                                        QString::number(lane + 1), racersWords);
            notices.append(fileError(path, why).text());
        }
    }
    return notices;
}

} // namespace hb
