#include "event/ties/TieBreakerCompletion.h"

#include "event/core/ConsoleUpdateMerge.h"
#include "event/core/TieFiles.h"
#include "event/scoring/HeatCompletion.h"
#include "event/scoring/HeatRecording.h"
#include "event/scoring/ResultsLog.h"
#include "event/scoring/ResultsMemory.h"

namespace hb {

ConsoleUpdate completeTieBreakerHeat(DayWork &context, const HeatOutcome &heat, RecordOrder &order)
{
    DayState &s = context.state;
    ConsoleUpdate update;

    const QString resultsPath = regularHeatsDone(s.stage) ? tiesResultsPath(context.root) : QString();
    const int heatNumber = s.CurrentHeat;
    const bool again = order.contains(heatNumber);
    // The tie-breaker's results written through the day's results in memory.
    const Status recorded = resultsPath.isEmpty()
        ? recordHeat(context.root, resultsPath, heat, &update.problems, order.position(heatNumber))
        : recordHeat(context.root, resultsMemory(context).held(ResultsFile::TieBreaker), heat,
            &update.problems, order.position(heatNumber));
    if (!recorded)
        return heatNotRecorded(recorded.error(), StepShortfall::Kind::TieBreakerHeatNotRecorded, heatNumber);
    order.add(heatNumber);
    update.written << resultsLogPath(context.root);
    if (!resultsPath.isEmpty())
        update.written << resultsPath;
    if (context.stepPoint)
        context.stepPoint(StepPoint::HeatRecorded);

    update.outcome = moveToHeatLeft(s, order, heatNumber, again);
    if (!update.outcome) {
        update.outcome = outcomeOf(ConsoleOutcome::Kind::TieBreakersComplete);
        s.CurrentHeat = s.HeatCount;
        s.stage = afterRegularHeats(s.stage);
    }
    return update;
}

} // namespace hb
