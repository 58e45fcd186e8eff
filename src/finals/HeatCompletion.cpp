#include "finals/HeatCompletion.h"

#include "common/DiskSpace.h"
#include "common/TextFile.h"
#include "finals/OpenClassFiles.h"
#include "finals/OpenClassResults.h"
#include "race/ResultsLog.h"
#include "standings/GroupFiles.h"
#include "standings/GroupResults.h"
#include "standings/HeatResultsFile.h"

#include <QFileInfo>

namespace hb {

namespace {

QString readyText() { return QStringLiteral("Ready to Race - Click on START RACE button..."); }

ConsoleUpdate notRecorded(const Error &e)
{
    ConsoleUpdate u;
    u.status = readyText();
    u.console = ConsoleUpdate::Console::ShowHeat;
    u.problems.append(QStringLiteral("This heat was NOT recorded. ") + e.text()
                      + QStringLiteral(". Put this right, then race the heat again."));
    return u;
}

} // namespace

ConsoleUpdate completeRegularHeat(AppContext &context, const HeatOutcome &heat)
{
    RaceState &s = context.state;
    const bool openClass = s.OpenClassMode != 0;

    // On a full disk nothing is written: a log row whose record then failed
    // would be half a heat.
    if (Status room = checkRoomToWrite(context.root); !room)
        return notRecorded(room.error());
    const QString logPath = resultsLogPath(context.root);
    const qint64 logSize = QFileInfo(logPath).size();
    if (Status logged = appendHeatRow(context.root, heat); !logged)
        return notRecorded(logged.error());
    const QString resultsPath = openClass ? ocResultsPath(context.root) : grp14ResultsPath(context.root);
    if (Result<Recorded> recorded = recordHeatResult(resultsPath, heat); !recorded) {
        // The row is taken back, so the heat raced again is logged once.
        ConsoleUpdate u = notRecorded(recorded.error());
        if (Status undone = truncateFile(logPath, logSize); !undone)
            u.problems.last() += QStringLiteral(" (The results log already has a row for this run: ")
                + undone.error().text() + u')';
        return u;
    }

    ConsoleUpdate u;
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
        u.status = QStringLiteral("RACING COMPLETE...");
        u.console = ConsoleUpdate::Console::Complete;
        s.CurrentHeat = s.HeatCount;
        s.ArchivePending = 1;
        s.TieBreakerMode = 1;
        u.startStandingsPass = !openClass;
    } else {
        u.status = readyText();
        u.console = ConsoleUpdate::Console::ShowHeat;
    }
    return u;
}

} // namespace hb
