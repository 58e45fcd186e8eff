#include "finals/OverallCompletion.h"

#include "common/DiskSpace.h"
#include "common/TextFile.h"
#include "finals/OverallFiles.h"
#include "finals/OverallStandings.h"
#include "race/ResultsLog.h"
#include "standings/ConsoleUpdateMerge.h"
#include "standings/HeatResultsFile.h"

#include <QFileInfo>

namespace hb
{

ConsoleUpdate completeOverallHeat(AppContext &context, const HeatOutcome &heat)
{
    RaceState &s = context.state;
    ConsoleUpdate update;

    // As with regular heats, a heat counts only once its row and its record
    // are both on disk; otherwise it stays on the console to be raced again.
    auto notRecorded = [&](const Error &e) {
        addProblem(update, e);
        update.problems.append(
            QStringLiteral("Overall heat %1 was not recorded; race it again.").arg(s.CurrentHeat));
        update.status = QStringLiteral("Ready to Race - Click on START RACE button...");
        update.console = ConsoleUpdate::Console::ShowHeat;
        return update;
    };
    // On a full disk nothing is written: a log row whose record then failed
    // would be half a heat.
    if (Status room = checkRoomToWrite(context.root); !room)
        return notRecorded(room.error());
    const QString logPath = resultsLogPath(context.root);
    const qint64 logSize = QFileInfo(logPath).size();
    // A row whose record then fails is taken back, so the heat raced again is logged once.
    auto notRecordedAfterRow = [&](const Error &e) {
        if (Status undone = truncateFile(logPath, logSize); !undone)
            addProblem(update, undone.error());
        return notRecorded(e);
    };
    if (Status st = appendHeatRow(context.root, heat); !st)
        return notRecorded(st.error());
    // Recorded whatever TieBreakerMode is, so a final set up again after a
    // restart keeps its heats.
    if (Result<Recorded> recorded = recordHeatResult(overallResultsPath(context.root), heat); !recorded)
        return notRecordedAfterRow(recorded.error());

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
