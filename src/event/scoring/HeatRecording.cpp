#include "event/scoring/HeatRecording.h"

#include "event/core/ConsoleUpdateMerge.h"
#include "event/record/HeatResultsFile.h"
#include "event/scoring/ResultsLog.h"
#include "files/DiskSpace.h"
#include "files/TextFile.h"

#include <QFileInfo>

namespace hb {

Status recordHeat(const DataRoot &root, const QString &resultsPath, const HeatOutcome &heat,
    QStringList *notices, int position)
{
    if (Status room = checkRoomToWrite(root); !room)
        return room;
    const QString logPath = resultsLogPath(root);
    // A log a text editor saved as UTF-8 is rewritten before its size is taken,
    // so a take-back cuts where the row began. (When it cannot be, the row's
    // own append says why, if the row would mix the two.)
    putInSingleByteForm(logPath, notices);
    const qint64 logSize = QFileInfo(logPath).size();
    if (Status logged = appendHeatRow(root, heat); !logged)
        return logged;
    if (resultsPath.isEmpty())
        return {};
    if (Result<Recorded> recorded = recordHeatResult(resultsPath, heat, notices, position); !recorded) {
        Error e = recorded.error();
        if (Status undone = truncateFile(logPath, logSize); !undone)
            e.reason += QStringLiteral(" (the results log already has a row for this run: ")
                + undone.error().text() + u')';
        return e;
    }
    return {};
}

ConsoleUpdate heatNotRecorded(const Error &error, StepShortfall::Kind kind, int heatNumber)
{
    ConsoleUpdate update;
    addProblem(update, error);
    update.shortfall = StepShortfall { kind, heatNumber, {} };
    update.outcome = outcomeOf(ConsoleOutcome::Kind::HeatNotRecorded);
    return update;
}

} // namespace hb
