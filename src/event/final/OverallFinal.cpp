#include "event/final/OverallFinal.h"

#include "event/core/ConsoleUpdateMerge.h"
#include "event/core/OverallFiles.h"
#include "event/final/OverallHeats.h"
#include "event/scoring/ResultsLog.h"
#include "event/ties/StandTieFile.h"
#include "files/Archive.h"
#include "files/ChangedFile.h"
#include "files/DataFiles.h"
#include "files/RecordWriter.h"
#include "files/TextFile.h"

#include <QDateTime>

namespace hb {

QString overallSectionHeaderText()
{
    return QStringLiteral("---  GROUPS 1-4: OVERALL RACING  ---    ");
}

OverallFinalSetUp setUpOverallFinal(const DayWork &context)
{
    OverallFinalSetUp setUp;
    ConsoleUpdate &update = setUp.update;

    Result<QList<StandTieRecord>> standings = readStandTie(context.root);
    if (!standings) {
        addProblem(update, standings.error());
        update.shortfall = StepShortfall { StepShortfall::Kind::OverallFinalNotSetUp, 0, {} };
        return setUp;
    }
    const int n = static_cast<int>(standings->size());
    // A final needs two groups with racers, five records each.
    if (n < 10) {
        update.outcome = outcomeOf(ConsoleOutcome::Kind::NoOverallFinalForOneGroup);
        return setUp;
    }
    const int k = overallEntrantCount(n);
    QStringList entrants;
    for (int e = 1; e <= k; ++e)
        entrants.append((*standings)[overallEntrantRecord(e) - 1].name);

    // The earlier final's results are kept under their archive name before the
    // file is emptied; without that copy they are not given up.
    const QString resultsPath = overallResultsPath(context.root);
    if (fileExists(resultsPath)) {
        const Result<QString> archived
            = archiveCopyOnce(context.root, resultsPath, files::overallResultsArchive, context.clock->now());
        if (!archived) {
            addProblem(update, archived.error());
            update.shortfall = StepShortfall { StepShortfall::Kind::OverallFinalNotSetUp, 0, {} };
            return setUp;
        }
    }
    if (Status st = createEmpty(resultsPath); !st) {
        addProblem(update, st.error());
        update.shortfall = StepShortfall { StepShortfall::Kind::OverallFinalNotSetUp, 0, {} };
        return setUp;
    }

    // The entrant list is what the final is scored by: exactly the entrants of its heats.
    RecordWriter list;
    for (const QString &e : entrants)
        list.record({ Field::text(e) });
    if (Status st = writeFileIfChanged(overallEntrantsPath(context.root), list.take()); !st) {
        addProblem(update, st.error());
        update.shortfall = StepShortfall { StepShortfall::Kind::OverallFinalNotSetUp, 0, {} };
        return setUp;
    }
    update.written << resultsPath << overallEntrantsPath(context.root);

    RecordWriter races;
    const auto table = overallHeatTable(k);
    for (size_t h = 0; h < table.size(); ++h) {
        const QString &l1 = entrants[table[h][0] - 1];
        const QString &l2 = entrants[table[h][1] - 1];
        const QString &l3 = entrants[table[h][2] - 1];
        setUp.heats.push_back({ l1, l2, l3 });
        races.record({ Field::text(l1), Field::text(l2), Field::text(l3) });
    }
    // The heat list file is a record for the official; the final runs without it.
    if (Status st = writeFileIfChanged(overallRacesPath(context.root), races.take()); !st)
        addProblem(update, st.error());
    else
        update.written << overallRacesPath(context.root);
    setUp.final = OverallFinalState { std::vector<QString>(entrants.cbegin(), entrants.cend()) };

    const QByteArray header
        = QByteArray("\r\n") + composeSectionHeader(overallSectionHeaderText(), context.clock->now());
    if (Status st = appendToFile(resultsLogPath(context.root), header); !st)
        addProblem(update, st.error());
    else
        update.written << resultsLogPath(context.root);

    update.outcome = outcomeOf(ConsoleOutcome::Kind::OverallFinalLoaded);
    return setUp;
}

ConsoleUpdate buildOverallFinal(DayWork &context)
{
    OverallFinalSetUp setUp = setUpOverallFinal(context);
    if (!setUp.final)
        return setUp.update;
    DayState &s = context.state;
    s.stage = DayStage::OverallFinal;
    s.overallFinal = std::move(*setUp.final);
    for (size_t h = 0; h < setUp.heats.size(); ++h)
        s.setHeat(static_cast<int>(h) + 1, setUp.heats[h][0], setUp.heats[h][1], setUp.heats[h][2]);
    s.CurrentHeat = 1;
    s.HeatCount = s.overallFinal.heatCount();
    return setUp.update;
}

} // namespace hb
