#include "event/scoring/GroupRecalc.h"

#include "event/scoring/GroupResults.h"
#include "event/scoring/GroupStandings.h"

namespace hb {

ConsoleUpdate recalcGroups(DayWork &context)
{
    ConsoleUpdate update;
    const AggregateOutcome scores = aggregateGroupResults(context);
    scores.applyTo(update);
    if (!scores.scoresWritten)
        return update;
    QStringList warnings;
    const Status standings = buildGroupStandings(context, &warnings);
    if (!standings)
        update.problems.append(standings.error().text());
    update.problems += warnings;
    return update;
}

} // namespace hb
