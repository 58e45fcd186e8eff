#include "event/final/OverallCompletion.h"

#include "event/ConsoleUpdateMerge.h"
#include "event/final/OverallFiles.h"
#include "event/final/OverallStandings.h"
#include "event/scoring/HeatRecording.h"

namespace hb {

ConsoleUpdate completeOverallHeat(AppContext &context, const HeatOutcome &heat)
{
    RaceState &s = context.state;
    ConsoleUpdate update;

    // Recorded whether the regular heats are done or not, so a final set up again after a
    // restart keeps its heats.
    if (Status recorded = recordHeat(context.root, overallResultsPath(context.root), heat, &update.problems);
        !recorded)
        return heatNotRecorded(recorded.error(), StepShortfall::Kind::OverallHeatNotRecorded, s.CurrentHeat);

    s.CurrentHeat += 1;
    if (s.CurrentHeat > s.HeatCount) {
        update.outcome = outcomeOf(ConsoleOutcome::Kind::OverallFinalComplete);
        s.CurrentHeat = s.HeatCount;
        QStringList notes;
        const Status built = buildOverallStandings(context, &notes);
        update.problems += notes;
        if (!built)
            addProblem(update, built.error());
    } else {
        update.outcome = outcomeOf(ConsoleOutcome::Kind::NextHeatReady);
    }
    return update;
}

} // namespace hb
