#include "event/scoring/HeatRecording.h"

#include "event/core/ConsoleUpdateMerge.h"
#include "event/record/HeatResultsFile.h"
#include "event/scoring/HeldResults.h"
#include "event/scoring/ResultsLog.h"
#include "files/DiskSpace.h"
#include "files/TextFile.h"

#include <QFileInfo>

#include <functional>

namespace hb {

namespace {

Status recordHeatWith(const DataRoot &root, const HeatOutcome &heat, QStringList *notices, bool withRecord,
    const std::function<Result<Recorded>()> &writeRecord)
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
    if (!withRecord)
        return {};
    if (Result<Recorded> recorded = writeRecord(); !recorded) {
        Error e = recorded.error();
        if (Status undone = truncateFile(logPath, logSize); !undone)
            e.reason += QStringLiteral(" (the results log already has a row for this run: ")
                + undone.error().text() + u')';
        return e;
    }
    return {};
}

} // namespace

Status recordHeat(const DataRoot &root, const QString &resultsPath, const HeatOutcome &heat,
    QStringList *notices, int position)
{
    return recordHeatWith(root, heat, notices, !resultsPath.isEmpty(),
        [&] { return recordHeatResult(resultsPath, heat, notices, position); });
}

Status recordHeat(
    const DataRoot &root, HeldResults &results, const HeatOutcome &heat, QStringList *notices, int position)
{
    return recordHeatWith(root, heat, notices, true, [&] { return results.record(heat, position, notices); });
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
