#include "event/final/OverallCompletion.h"

#include "event/core/ConsoleUpdateMerge.h"
#include "event/core/OverallFiles.h"
#include "event/final/OverallStandings.h"
#include "event/scoring/HeatCompletion.h"
#include "event/scoring/HeatRecording.h"
#include "event/scoring/ResultsLog.h"
#include "event/scoring/ResultsMemory.h"

namespace hb {

ConsoleUpdate completeOverallHeat(DayWork &context, const HeatOutcome &heat, RecordOrder &order)
{
    DayState &s = context.state;
    ConsoleUpdate update;

    // Recorded whether the regular heats are done or not, so a final set up again after a
    // restart keeps its heats.
    const int heatNumber = s.CurrentHeat;
    if (Status recorded = recordHeat(context.root, resultsMemory(context).held(ResultsFile::OverallFinal),
            heat, &update.problems, order.position(heatNumber));
        !recorded)
        return heatNotRecorded(recorded.error(), StepShortfall::Kind::OverallHeatNotRecorded, heatNumber);
    order.add(heatNumber);
    update.written << resultsLogPath(context.root) << overallResultsPath(context.root);
    if (context.stepPoint)
        context.stepPoint(StepPoint::HeatRecorded);

    // A heat of the final raced again after its end writes its standings again: no step follows the final.
    update.outcome = moveToHeatLeft(s, order, heatNumber, false);
    if (!update.outcome) {
        update.outcome = outcomeOf(ConsoleOutcome::Kind::OverallFinalComplete);
        s.CurrentHeat = s.HeatCount;
        QStringList notes;
        const Status built = buildOverallStandings(context, &notes);
        update.problems += notes;
        if (!built)
            addProblem(update, built.error());
        else
            update.written << overallTimesPath(context.root) << overallStandingsPath(context.root);
    }
    return update;
}

} // namespace hb
