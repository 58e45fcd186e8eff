#include "event/ties/TieBreakerCompletion.h"

#include "event/ConsoleUpdateMerge.h"
#include "event/scoring/HeatRecording.h"
#include "event/ties/TieFiles.h"

namespace hb {

ConsoleUpdate completeTieBreakerHeat(AppContext &context, const HeatOutcome &heat)
{
    RaceState &s = context.state;
    ConsoleUpdate update;

    const QString resultsPath = s.mode.regularHeatsDone ? tiesResultsPath(context.root) : QString();
    if (Status recorded = recordHeat(context.root, resultsPath, heat, &update.problems); !recorded)
        return heatNotRecorded(
            recorded.error(), StepShortfall::Kind::TieBreakerHeatNotRecorded, s.CurrentHeat);

    s.CurrentHeat += 1;
    if (s.CurrentHeat > s.HeatCount) {
        update.outcome = outcomeOf(ConsoleOutcome::Kind::TieBreakersComplete);
        s.CurrentHeat = s.HeatCount;
        s.mode.regularHeatsDone = true;
    } else {
        update.outcome = outcomeOf(ConsoleOutcome::Kind::NextHeatReady);
    }
    return update;
}

} // namespace hb
