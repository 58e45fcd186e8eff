#include "event/scoring/GroupResults.h"

#include "event/core/GroupFiles.h"
#include "event/record/HeatResultsFile.h"
#include "event/registry/EmptyGroups.h"
#include "event/registry/HeatSchedule.h"
#include "event/registry/LateChanges.h"
#include "event/scoring/GroupInfoFile.h"
#include "event/scoring/RacerScore.h"
#include "event/scoring/ResultsMemory.h"
#include "event/scoring/RosterFile.h"
#include "event/scoring/UnmatchedEntrants.h"
#include "files/ChangedFile.h"
#include "files/TextFile.h"

#include <vector>

namespace hb {

void AggregateOutcome::applyTo(ConsoleUpdate &update) const
{
    if (computed) {
        for (size_t i = 0; i < racerResults.size(); ++i)
            update.racerResults[i] = racerResults[i];
    }
    update.problems += problems;
}

namespace {

QString notUpdated(const Error &e)
{
    return QStringLiteral("The group scores were not brought up to date. ") + e.text();
}

// "the Groups 1-4 rosters", "the Group 1 roster", "the rosters of Groups 1, 2 and 4".
QString rostersWords(const std::vector<int> &groups)
{
    if (groups.size() == 4)
        return QStringLiteral("the Groups 1-4 rosters");
    if (groups.size() == 1)
        return QStringLiteral("the Group %1 roster").arg(groups[0]);
    QString list;
    for (size_t i = 0; i < groups.size(); ++i) {
        if (i > 0)
            list += i + 1 == groups.size() ? QStringLiteral(" and ") : QStringLiteral(", ");
        list += QString::number(groups[i]);
    }
    return QStringLiteral("the rosters of Groups ") + list;
}

} // namespace

AggregateOutcome aggregateGroupResults(DayWork &context)
{
    AggregateOutcome out;
    const DataRoot &root = context.root;

    ResultsMemory &memory = resultsMemory(context);
    const Result<const HeatResults *> results = memory.heats(ResultsFile::Groups);
    if (!results) {
        out.problems.append(notUpdated(results.error()));
        return out;
    }
    out.problems += memory.takeHandEdits();
    out.problems += (*results)->problems;
    HeldResults &held = memory.held(ResultsFile::Groups);
    const HeatTimes &times = held.times();
    ScoreCache &cache = held.scoreCache(ScoreLayout::WithMark);

    const EmptyGroups empty = emptyGroupsOrNone(root);
    RosterScores scores;
    std::array<QString, 5> boxes;
    QSet<QString> racers;
    std::vector<int> groups;
    for (int g = 1; g <= 4; ++g) {
        if (empty.empty(g))
            continue;
        Result<Roster> roster = readRoster(groupRosterPath(root, g));
        if (!roster) {
            out.problems.append(notUpdated(roster.error()));
            return out;
        }
        out.problems += roster->problems;
        racers.unite(QSet<QString>(roster->names.cbegin(), roster->names.cend()));
        groups.push_back(g);
        scores.displayText.clear();
        scoreRoster(roster->names, times, scores, &cache);
        boxes[static_cast<size_t>(g - 1)] = scores.displayText;
    }
    out.computed = true;
    out.racerResults = boxes;
    // A racer withdrawn after racing is in the heats recorded with him, though in no roster.
    if (const Result<QList<LateChange>> late = readLateChanges(root))
        racers.unite(withdrawnEntrants(*late, groupProgramme().name));
    else
        out.problems.append(late.error().text());
    out.problems += held.unmatched(racers, rostersWords(groups));

    if (Status s = writeFileIfChanged(grpRaceTimePath(root), scores.raceTimeLines); !s)
        out.problems.append(s.error().text());
    if (Status s = writeFileIfChanged(grp14InfoPath(root), scores.scoreFile); !s)
        out.problems.append(notUpdated(s.error()));
    else
        out.scoresWritten = true;
    out.scores = std::move(scores.records);
    out.figures = std::move(scores.figures);
    return out;
}

} // namespace hb
