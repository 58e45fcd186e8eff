#include "event/day/StandingsPass.h"

#include "event/scoring/ResultsMemory.h"

#include "event/core/ConsoleUpdateMerge.h"
#include "event/core/GroupFiles.h"
#include "event/final/OverallFinal.h"
#include "event/scoring/GroupStandings.h"
#include "event/ties/TieBreakerMerge.h"
#include "event/ties/TieDetection.h"
#include "files/Archive.h"
#include "files/DataFiles.h"

namespace hb {

namespace {

void archiveGroupFiles(DayWork &context, ConsoleUpdate &update)
{
    // Date and time are read for each copy; a pass done again after a crash
    // has its first run's stamp and makes no second copy.
    const Result<QString> stand = archiveCopyOnce(
        context.root, grp14StandPath(context.root), files::groupsStandingsArchive, context.clock->now());
    if (!stand)
        addProblem(update, stand.error());
    const Result<QString> results = archiveCopyOnce(
        context.root, grp14ResultsPath(context.root), files::groupsResultsArchive, context.clock->now());
    if (!results)
        addProblem(update, results.error());
}

ConsoleUpdate passOn(DayWork &context, const QString &mergeFrom)
{
    DayState &s = context.state;
    TieBreaker &ties = s.tieBreaker;
    ConsoleUpdate update;
    if (!regularHeatsDone(s.stage))
        return update;

    if (ties.tie) {
        update.tieBreakerMergeBegun = true;
        // A pass cut short after the merge emptied the results (so its scores
        // hold the means) merges nothing again: the tie lists it reads may be
        // the later groups' checks' by now.
        MergeReport report;
        const Status merged = mergeFrom.isEmpty()
            ? mergeTieBreakerResults(context, ties.TieCheckGroup, *ties.tie, &report)
            : Status {};
        update.problems += report.notes;
        update.written += report.written;
        if (!merged) {
            // The results stay where they are (the tie too), so a later pass
            // can merge them once the file is mended.
            addProblem(update, merged.error());
            update.shortfall = StepShortfall { StepShortfall::Kind::StandingsNotRewritten, 0, {} };
            return update;
        }
        ties.TieResultsMerged = true;
        // These results are merged; nothing of them may be merged again.
        ties.tie.reset();
        if (context.stepPoint)
            context.stepPoint(StepPoint::TieBreakerMerged);
    }

    QStringList warnings;
    const Status built = buildGroupStandings(context, &warnings);
    update.problems += warnings;
    if (!built) {
        addProblem(update, built.error());
        update.shortfall = StepShortfall { StepShortfall::Kind::TiesNotChecked, 0, {} };
        return update;
    }

    if (s.archivePending) {
        archiveGroupFiles(context, update);
        s.archivePending = false;
        ties.TieCheckGroup = 1;
        ties.TieRound = 0;
        if (context.stepPoint)
            context.stepPoint(StepPoint::GroupFilesArchived);
    }

    for (int g = 1; g <= 4; ++g) {
        if (ties.TieCheckGroup != g)
            continue;
        if (ties.TieRound >= 2) {
            // This group's second tie-breaker has been merged: its checks are
            // done, the later groups are still examined.
            if (g < 4) {
                ties.TieCheckGroup = g + 1;
                ties.TieRound = 0;
            }
            continue;
        }
        TieCheck check = detectGroupTies(context, ties);
        absorb(update, check.update);
        ties = check.tieBreaker;
        if (check.tieFound())
            loadTieBreakerHeats(s, check.heats);
        if (check.halted || check.tieFound())
            return update;
        if (g < 4) {
            ties.TieCheckGroup = g + 1;
            ties.TieRound = 0;
        }
    }

    if (s.stage != DayStage::OverallFinal)
        absorb(update, buildOverallFinal(context));
    return update;
}

} // namespace

PassOutcome runStandingsPass(const DayWork &context, const QString &mergeFrom)
{
    // The results in memory are the day's, shared with the copy.
    resultsMemory(context);
    DayWork work = context;
    ConsoleUpdate update = passOn(work, mergeFrom);
    return { std::move(update), std::move(work.state) };
}

} // namespace hb
