#include "event/day/CorrectionPreview.h"
#include "event/core/TieFiles.h"

#include "event/core/GroupFiles.h"
#include "event/core/OverallFiles.h"
#include "event/final/OverallHeats.h"
#include "event/heat/TrackSpeed.h"
#include "event/record/HeatResultsFile.h"
#include "event/registry/EmptyGroups.h"
#include "event/scoring/RacerScore.h"
#include "event/scoring/RecordLines.h"
#include "event/scoring/ResultsMemory.h"
#include "event/scoring/RosterFile.h"
#include "event/scoring/StandingsLines.h"
#include "event/scoring/StandingsPlacing.h"
#include "event/ties/StandTieFile.h"
#include "event/ties/TieDetection.h"
#include "files/DataFiles.h"
#include "files/Formats.h"
#include "files/TextFile.h"

#include <QDir>
#include <QSet>

#include <algorithm>

namespace hb {

namespace {

// The place lines of a standings file, each with the heading of its group.
QStringList placeLines(const QByteArray &standings)
{
    QStringList out;
    QString heading;
    for (const QByteArray &raw : standings.split('\n')) {
        const QString line = QString::fromLatin1(raw).trimmed();
        if (line.endsWith(QLatin1String(": Standings")))
            heading = line.chopped(int(qstrlen(": Standings"))).trimmed();
        else if (line.contains(QLatin1String("Place:")))
            out << heading + u' ' + line;
    }
    return out;
}

// The places of every group with racers, as ReCalc would work them out from
// these heat records (the scores from the records, the standings from the
// scores), and the top-five list the standings pass reads, in memory.
struct PlacesShown {
    QStringList places; // "Cubs 1st Place: AMY - 11" (nobody: "Cubs 4th Place: ")
    QList<StandTieRecord> topFive;
};

Result<PlacesShown> groupPlaces(const DayWork &context, const std::vector<HeatResultRecord> &records)
{
    const DataRoot &root = context.root;
    const EmptyGroups empty = emptyGroupsOrNone(root);
    const HeatTimes times(records);
    RosterScores scores;
    std::vector<int> groups;
    QList<QStringList> rosters;
    bool sheetsEnd = false;
    for (int g = 1; g <= 4; ++g) {
        if (empty.empty(g))
            continue;
        Result<Roster> roster = readRoster(groupRosterPath(root, g));
        if (!roster)
            return roster.error();
        scoreRoster(roster->names, times, scores);
        // The sheets end before a group said to have racers whose roster is empty.
        sheetsEnd = sheetsEnd || (g != 1 && roster->names.isEmpty());
        if (!sheetsEnd) {
            groups.push_back(g);
            rosters.append(roster->names);
        }
    }
    std::vector<PlacingCandidate> all;
    all.reserve(scores.records.size());
    for (size_t i = 0; i < scores.records.size(); ++i)
        all.push_back(PlacingCandidate { scores.records[i].name, scores.figures[i].score, 0, false });
    PlacesShown out;
    for (size_t i = 0; i < groups.size(); ++i) {
        const QSet<QString> members(rosters[qsizetype(i)].cbegin(), rosters[qsizetype(i)].cend());
        for (PlacingCandidate &c : all)
            c.member = members.contains(c.name);
        const auto places = placeGroup(all, context.state.tieBreaker.TieResultsMerged, SpeedFactor).places;
        const QString heading = context.site.groupNames[groups[i] - 1].trimmed();
        for (int p = 0; p < 5; ++p) {
            const StandingPlace &place = places[size_t(p)];
            out.places << heading + u' ' + placeLabel(p + 1) + place.name;
            out.topFive.append(StandTieRecord { place.name, format0_000(place.time) });
        }
    }
    return out;
}

QString placeName(int p)
{
    static const char *const names[] = { "1st", "2nd", "3rd", "4th", "5th" };
    return QString::fromLatin1(names[p - 1]);
}

// "Cubs: 1st place tied: AMY - 11, BOB - 12" for every group whose top five
// the standings pass would send to a tie-breaker (its first check).
QStringList tieLines(const SiteConfig &site, const EmptyGroups &empty, const QList<StandTieRecord> &standings)
{
    QStringList out;
    qsizetype block = 0;
    for (int g = 1; g <= 4 && 5 * (block + 1) <= standings.size(); ++g) {
        if (empty.empty(g))
            continue;
        std::array<StandTieRecord, 5> places;
        for (int p = 0; p < 5; ++p)
            places[static_cast<size_t>(p)] = standings[5 * block + p];
        ++block;
        const TieFinding found = findTies(places, 1);
        if (!found.any())
            continue;
        std::vector<int> listed = found.listed;
        std::sort(listed.begin(), listed.end());
        QStringList names;
        for (int p : listed)
            names << places[static_cast<size_t>(p - 1)].name;
        const int settled = found.tiesWithFirst > 0 ? 1 : found.tiesWithSecond > 0 ? 2 : 3;
        out << QStringLiteral("%1: %2 place|%3")
                   .arg(site.groupNames[g - 1], placeName(settled), names.join(QLatin1String(", ")));
    }
    return out;
}

// The entrants the overall final would have from these standings.
QStringList finalEntrants(const QList<StandTieRecord> &standings)
{
    QStringList out;
    const int n = static_cast<int>(standings.size());
    if (n < 10)
        return out;
    for (int e = 1; e <= overallEntrantCount(n); ++e)
        out << standings[overallEntrantRecord(e) - 1].name;
    return out;
}

} // namespace

bool standingsHaveBeenWorkedOut(const DayWork &context)
{
    const DayState &s = context.state;
    if (s.stage != DayStage::GroupHeats)
        return false;
    Result<QByteArray> standings = readFileOrEmpty(grp14StandPath(context.root));
    if (!standings || placeLines(*standings).isEmpty())
        return false;
    return true;
}

bool tieBreakerResultsCounted(const DayWork &context)
{
    Result<QByteArray> ties = readFileOrEmpty(tiesResultsPath(context.root));
    return !ties || !ties->trimmed().isEmpty();
}

Result<QStringList> previewCorrection(const DayWork &context, const HeatOutcome &heat, RecordOrder order)
{
    // The day's heats in memory, and the same with the corrected heat's record
    // in its place (or added, as a heat recorded for the first time is).
    const Result<HeatResults> held = heldHeatResults(context, grp14ResultsPath(context.root));
    if (!held)
        return held.error();
    const std::vector<HeatResultRecord> &records = held->records;
    std::vector<HeatResultRecord> corrected = records;
    const HeatResults record
        = parseHeatResults(composeHeatResultRecord(heat), grp14ResultsPath(context.root));
    if (record.records.size() != 1)
        return Error { {}, record.problems.join(u' ') };
    const int position = order.position(context.state.CurrentHeat);
    if (position >= 0 && size_t(position) < corrected.size())
        corrected[size_t(position)] = record.records.front();
    else
        corrected.push_back(record.records.front());

    // The standings as ReCalc gives them before the correction, so only what it changes shows.
    const Result<PlacesShown> before = groupPlaces(context, records);
    if (!before)
        return before.error();
    const Result<PlacesShown> after = groupPlaces(context, corrected);
    if (!after)
        return after.error();
    const QStringList &was = before->places;
    const QStringList &now = after->places;
    const QList<StandTieRecord> *tiesBefore = &before->topFive;
    const QList<StandTieRecord> *tiesAfter = &after->topFive;
    QStringList changes;
    for (qsizetype i = 0; i < now.size(); ++i) {
        const QString &nowPlace = now[i];
        const QString wasPlace = i < was.size() ? was[i] : QString();
        if (nowPlace == wasPlace)
            continue;
        const QString wasRacer = wasPlace.mid(wasPlace.indexOf(QLatin1String("Place: ")) + 7);
        changes << QStringLiteral("%1 (was %2)")
                       .arg(nowPlace, wasRacer.isEmpty() ? QStringLiteral("nobody") : wasRacer);
    }

    // Ties that come or go, by group and place.
    const EmptyGroups empty = emptyGroupsOrNone(context.root);
    const QStringList tiedBefore = tieLines(context.site, empty, *tiesBefore);
    const QStringList tiedAfter = tieLines(context.site, empty, *tiesAfter);
    for (const QString &t : tiedAfter) {
        if (!tiedBefore.contains(t))
            changes << QString(t).replace(u'|', QLatin1String(" now tied: "));
    }
    for (const QString &t : tiedBefore) {
        if (!tiedAfter.contains(t))
            changes << QString(t).replace(u'|', QLatin1String(" no longer tied: "));
    }

    // The overall final's entrants, where it has been set up.
    Result<QList<QStringList>> entrantFile = readRecordLinesOrNone(overallEntrantsPath(context.root), 1);
    if (entrantFile && !entrantFile->isEmpty()) {
        QStringList was;
        for (const QStringList &record : *entrantFile)
            was << record.value(0);
        const QStringList now = finalEntrants(*tiesAfter);
        for (const QString &name : now) {
            if (!was.contains(name))
                changes << QStringLiteral("Overall final: %1 now races in it").arg(name);
        }
        for (const QString &name : was) {
            if (!now.contains(name))
                changes << QStringLiteral("Overall final: %1 no longer races in it").arg(name);
        }
    }
    return changes;
}

} // namespace hb
