#include "event/scoring/OpenClassResults.h"

#include "event/registry/HeatSchedule.h"
#include "event/registry/LateChanges.h"
#include "event/scoring/GroupFiles.h"
#include "event/scoring/GroupInfoFile.h"
#include "event/scoring/HeatResultsFile.h"
#include "event/scoring/OpenClassFiles.h"
#include "event/scoring/RacerScore.h"
#include "event/scoring/RosterFile.h"
#include "event/scoring/StandingsLines.h"
#include "event/scoring/UnmatchedEntrants.h"
#include "files/PrintedLine.h"
#include "files/TextFile.h"

#include <QSet>

#include <array>

namespace hb {

namespace {

constexpr int OpenClassCode = 5;
constexpr size_t OpenClassBox = 4; // Text1(5)

QString scoresNotUpdated(const Error &e)
{
    return QStringLiteral("The Open Class scores were not brought up to date. ") + e.text();
}

QString standingsNotUpdated(const Error &e)
{
    return QStringLiteral("The Open Class standings were not brought up to date. ") + e.text();
}

bool differsFrom(const QString &name, const std::array<StandingPlace, 5> &places, int count)
{
    for (int i = 0; i < count; ++i) {
        if (places[static_cast<size_t>(i)].name == name)
            return false;
    }
    return true;
}

} // namespace

AggregateOutcome aggregateOpenClassResults(AppContext &context)
{
    AggregateOutcome out;
    const DataRoot &root = context.root;

    Result<HeatResults> results = readHeatResults(ocResultsPath(root));
    if (!results) {
        out.problems.append(scoresNotUpdated(results.error()));
        return out;
    }
    out.problems += results->problems;
    Result<Roster> roster = readRoster(groupRosterPath(root, OpenClassCode));
    if (!roster) {
        out.problems.append(scoresNotUpdated(roster.error()));
        return out;
    }
    out.problems += roster->problems;

    RosterScores scores;
    scoreRoster(roster->names, HeatTimes(results->records), scores);
    out.computed = true;
    out.racerResults[OpenClassBox] = scores.displayText;
    out.problems += unmatchedEntrants(results->records,
        QSet<QString>(roster->names.cbegin(), roster->names.cend())
            + withdrawnEntrants(root, openClassProgramme().name),
        ocResultsPath(root), QStringLiteral("the Open Class roster"));

    if (Status s = writeFileAtomic(ocRaceTimePath(root), scores.raceTimeLines); !s)
        out.problems.append(s.error().text());
    if (Status s = writeScoreFile(ocInfoPath(root), scores.records, ScoreLayout::WithoutMark); !s)
        out.problems.append(scoresNotUpdated(s.error()));
    else
        out.scoresWritten = true;
    return out;
}

Status buildOpenClassStandings(AppContext &context, QStringList *warnings)
{
    QStringList ignored;
    QStringList &warn = warnings ? *warnings : ignored;
    const DataRoot &root = context.root;
    const double speedFactor = context.state.SpeedFactor;

    Result<ScoreRecords> info = readScoreFile(ocInfoPath(root), ScoreLayout::WithoutMark);
    if (!info)
        return Error { QString(), standingsNotUpdated(info.error()) };
    warn += info->problems;
    Result<Roster> roster = readRoster(groupRosterPath(root, OpenClassCode));
    if (!roster)
        return Error { QString(), standingsNotUpdated(roster.error()) };
    warn += roster->problems;
    const QSet<QString> members(roster->names.cbegin(), roster->names.cend());
    const std::vector<ScoreRecord> &entries = info->records;

    // Every place starts empty at 88 seconds with no speed.
    std::array<StandingPlace, 5> places;
    auto take = [&](StandingPlace &p, const ScoreRecord &r) {
        p.name = r.name;
        p.time = r.scoreValue();
        p.speed = speedFor(speedFactor, p.time);
    };
    // Places 1 to 3: an equal score replaces the candidate (the later racer ranks higher).
    for (int p = 0; p < 3; ++p) {
        StandingPlace &place = places[static_cast<size_t>(p)];
        for (const ScoreRecord &r : entries) {
            if (members.contains(r.name) && r.scoreValue() <= place.time && differsFrom(r.name, places, p))
                take(place, r);
        }
    }
    // Place 4: an equal score does not replace; once an entry has been seen an
    // untaken place 4 reads "NoRacer" at 9.99 and place 5 "NoRacer".
    StandingPlace &fourth = places[3];
    for (const ScoreRecord &r : entries) {
        if (members.contains(r.name) && r.scoreValue() < fourth.time && differsFrom(r.name, places, 3))
            take(fourth, r);
        if (fourth.name.isEmpty()) {
            fourth = StandingPlace { QStringLiteral("NoRacer"), 9.99, 0 };
            places[4].name = QStringLiteral("NoRacer");
        }
    }
    if (!fourth.name.isEmpty()) {
        StandingPlace &fifth = places[4];
        fifth.time = 88;
        for (const ScoreRecord &r : entries) {
            if (members.contains(r.name) && r.scoreValue() < fifth.time && differsFrom(r.name, places, 4))
                take(fifth, r);
        }
    }
    // Over all entries; an equal time keeps the earlier entry.
    StandingPlace turtle { QString(), 0, 0 };
    StandingPlace rabbit { QString(), 88, 0 };
    for (const ScoreRecord &r : entries) {
        if (r.slowestValue() > turtle.time)
            turtle = StandingPlace { r.name, r.slowestValue(), speedFor(speedFactor, r.slowestValue()) };
        if (r.fastestValue() < rabbit.time)
            rabbit = StandingPlace { r.name, r.fastestValue(), speedFor(speedFactor, r.fastestValue()) };
    }

    PrintedLine sheet;
    sheet.item(standingsStamp(context.clock->now())).end();
    sheet.item(QStringLiteral("OPEN CLASS: Standings")).end();
    for (int p = 0; p < 5; ++p)
        sheet.item(standingsLine(placeLabel(p + 1), places[static_cast<size_t>(p)])).end();
    sheet.end();
    sheet.item(standingsLine(turtleLabel(), turtle)).end();
    sheet.item(standingsLine(rabbitLabel(), rabbit)).end();
    if (Status s = writeFileAtomic(ocStandPath(root), sheet.take()); !s)
        return Error { QString(), standingsNotUpdated(s.error()) };
    return {};
}

} // namespace hb
