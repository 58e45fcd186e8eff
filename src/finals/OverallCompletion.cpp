#include "finals/OverallCompletion.h"

#include "finals/OverallFiles.h"
#include "finals/OverallStandings.h"
#include "race/ResultsLog.h"
#include "standings/ConsoleUpdateMerge.h"
#include "standings/HeatResultsFile.h"

namespace hb {

ConsoleUpdate completeOverallHeat(AppContext &context, const HeatOutcome &heat)
{
    RaceState &s = context.state;
    ConsoleUpdate update;

    if (Status st = appendHeatRow(context.root, heat); !st)
        addProblem(update, st.error());

    // Recorded whatever TieBreakerMode is, so a final set up again after a
    // restart keeps its heats.
    Result<Recorded> recorded = recordHeatResult(overallResultsPath(context.root), heat);
    if (!recorded) {
        addProblem(update, recorded.error());
        update.problems.append(
            QStringLiteral("Overall heat %1 was not recorded; race it again.").arg(s.CurrentHeat));
        update.status = QStringLiteral("Ready to Race - Click on START RACE button...");
        update.console = ConsoleUpdate::Console::ShowHeat;
        return update;
    }

    s.CurrentHeat += 1;
    if (s.CurrentHeat > s.HeatCount) {
        update.status = QStringLiteral("OVERALL - RACING COMPLETE...");
        s.CurrentHeat = s.HeatCount;
        update.console = ConsoleUpdate::Console::Complete;
        update.clearHeatNumbers = true;
        update.programmeTitle = QString();
        QStringList notes;
        const Status built = buildOverallStandings(context, &notes);
        update.problems += notes;
        if (!built)
            addProblem(update, built.error());
    } else {
        update.status = QStringLiteral("Ready to Race - Click on START RACE button...");
        update.console = ConsoleUpdate::Console::ShowHeat;
    }
    return update;
}

} // namespace hb
