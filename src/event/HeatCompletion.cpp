#include "event/HeatCompletion.h"

#include "event/heat/HeatList.h"
#include "event/scoring/GroupFiles.h"
#include "event/scoring/GroupResults.h"
#include "event/scoring/HeatRecording.h"
#include "event/scoring/OpenClassFiles.h"
#include "event/scoring/OpenClassResults.h"

#include <algorithm>

namespace hb {

namespace {

ConsoleUpdate notRecorded(const Error &e)
{
    ConsoleUpdate u;
    u.outcome = outcomeOf(ConsoleOutcome::Kind::HeatNotRecorded);
    u.shortfall = StepShortfall { StepShortfall::Kind::HeatNotRecorded, 0, e };
    return u;
}

} // namespace

ConsoleUpdate completeRegularHeat(AppContext &context, const HeatOutcome &heat)
{
    RaceState &s = context.state;
    const bool openClass = s.mode.programme == Programme::OpenClass;

    const QString resultsPath = openClass ? ocResultsPath(context.root) : grp14ResultsPath(context.root);
    QStringList notices;
    const int occurrence = std::max(1, heatOccurrence(s, s.CurrentHeat));
    if (Status recorded = recordHeat(context.root, resultsPath, heat, &notices, occurrence); !recorded)
        return notRecorded(recorded.error());

    ConsoleUpdate u;
    u.problems += notices;
    if (openClass) {
        const AggregateOutcome scores = aggregateOpenClassResults(context);
        scores.applyTo(u);
        if (scores.scoresWritten) {
            QStringList warnings;
            if (Status st = buildOpenClassStandings(context, &warnings); !st)
                u.problems.append(st.error().text());
            u.problems += warnings;
        }
    } else {
        aggregateGroupResults(context).applyTo(u);
    }

    s.CurrentHeat += 1;
    if (s.CurrentHeat > s.HeatCount) {
        u.outcome = programmeComplete(openClass ? Programme::OpenClass : Programme::Groups14);
        s.CurrentHeat = s.HeatCount;
        s.mode.archivePending = true;
        s.mode.regularHeatsDone = true;
    } else {
        u.outcome = outcomeOf(ConsoleOutcome::Kind::NextHeatReady);
    }
    return u;
}

} // namespace hb
