#include "event/scoring/OpenClassResults.h"

#include "event/core/GroupFiles.h"
#include "event/core/OpenClassFiles.h"
#include "event/heat/TrackSpeed.h"
#include "event/record/HeatResultsFile.h"
#include "event/registry/HeatSchedule.h"
#include "event/registry/LateChanges.h"
#include "event/scoring/GroupInfoFile.h"
#include "event/scoring/RacerScore.h"
#include "event/scoring/ResultsMemory.h"
#include "event/scoring/RosterFile.h"
#include "event/scoring/StandingsLines.h"
#include "event/scoring/StandingsPlacing.h"
#include "event/scoring/UnmatchedEntrants.h"
#include "files/ChangedFile.h"
#include "files/PrintedLine.h"
#include "files/TextFile.h"

#include <QSet>

#include <array>

namespace hb {

namespace {

constexpr int OpenClassCode = 5;
constexpr size_t OpenClassBox = 4; // the Open Class's racer results box, after Groups 1-4

QString scoresNotUpdated(const Error &e)
{
    return QStringLiteral("The Open Class scores were not brought up to date. ") + e.text();
}

QString standingsNotUpdated(const Error &e)
{
    return QStringLiteral("The Open Class standings were not brought up to date. ") + e.text();
}

// The standings sheet from scores of members (every score a member's without them).
Status writeOpenClassStandings(DayWork &context, const std::vector<ScoreRecord> &entries,
    const std::vector<ScoreFigures> &figures, const QSet<QString> *members);

} // namespace

AggregateOutcome aggregateOpenClassResults(DayWork &context)
{
    AggregateOutcome out;
    const DataRoot &root = context.root;

    ResultsMemory &memory = resultsMemory(context);
    const Result<const HeatResults *> results = memory.heats(ResultsFile::OpenClass);
    if (!results) {
        out.problems.append(scoresNotUpdated(results.error()));
        return out;
    }
    out.problems += memory.takeHandEdits();
    out.problems += (*results)->problems;
    HeldResults &held = memory.held(ResultsFile::OpenClass);
    Result<Roster> roster = readRoster(groupRosterPath(root, OpenClassCode));
    if (!roster) {
        out.problems.append(scoresNotUpdated(roster.error()));
        return out;
    }
    out.problems += roster->problems;

    RosterScores scores;
    scoreRoster(roster->names, held.times(), scores, &held.scoreCache(ScoreLayout::WithoutMark));
    out.computed = true;
    out.racerResults[OpenClassBox] = scores.displayText;
    // A racer withdrawn after racing is in the heats recorded with him, though in no roster.
    QSet<QString> racers(roster->names.cbegin(), roster->names.cend());
    if (const Result<QList<LateChange>> late = readLateChanges(root))
        racers.unite(withdrawnEntrants(*late, openClassProgramme().name));
    else
        out.problems.append(late.error().text());
    out.problems += held.unmatched(racers, QStringLiteral("the Open Class roster"));

    if (Status s = writeFileIfChanged(ocRaceTimePath(root), scores.raceTimeLines); !s)
        out.problems.append(s.error().text());
    if (Status s = writeFileIfChanged(ocInfoPath(root), scores.scoreFile); !s)
        out.problems.append(scoresNotUpdated(s.error()));
    else
        out.scoresWritten = true;
    out.scores = std::move(scores.records);
    out.figures = std::move(scores.figures);
    return out;
}

Status buildOpenClassStandings(DayWork &context, QStringList *warnings)
{
    QStringList ignored;
    QStringList &warn = warnings ? *warnings : ignored;
    const DataRoot &root = context.root;

    Result<ScoreRecords> info = readScoreFile(ocInfoPath(root), ScoreLayout::WithoutMark);
    if (!info)
        return Error { QString(), standingsNotUpdated(info.error()) };
    warn += info->problems;
    Result<Roster> roster = readRoster(groupRosterPath(root, OpenClassCode));
    if (!roster)
        return Error { QString(), standingsNotUpdated(roster.error()) };
    warn += roster->problems;
    const QSet<QString> members(roster->names.cbegin(), roster->names.cend());
    return writeOpenClassStandings(context, info->records, figuresOf(info->records), &members);
}

Status buildOpenClassStandings(
    DayWork &context, const std::vector<ScoreRecord> &scores, const std::vector<ScoreFigures> &figures)
{
    return writeOpenClassStandings(context, scores, figures, nullptr);
}

namespace {

Status writeOpenClassStandings(DayWork &context, const std::vector<ScoreRecord> &entries,
    const std::vector<ScoreFigures> &figures, const QSet<QString> *members)
{
    const DataRoot &root = context.root;
    const double speedFactor = SpeedFactor;

    const std::array<StandingPlace, 5> places = placeOpenClass(entries, figures, members, speedFactor);
    const auto [turtle, rabbit] = findTurtleAndRabbit(entries, figures, speedFactor);

    PrintedLine sheet;
    sheet.item(standingsStamp(context.clock->now())).end();
    sheet.item(QStringLiteral("OPEN CLASS: Standings")).end();
    for (int p = 0; p < 5; ++p)
        sheet.item(standingsLine(placeLabel(p + 1), places[static_cast<size_t>(p)])).end();
    sheet.end();
    sheet.item(standingsLine(turtleLabel(), turtle)).end();
    sheet.item(standingsLine(rabbitLabel(), rabbit)).end();
    if (Status s = writeFileIfChanged(ocStandPath(root), sheet.take()); !s)
        return Error { QString(), standingsNotUpdated(s.error()) };
    return {};
}

} // namespace

} // namespace hb
