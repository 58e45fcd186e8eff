/*
 * Computes the standings from the recorded heats as they stand, without waiting for a programme to
 * be finished. computeStandings fills one Standings in steps: the groups, the Open Class, the
 * overall, then the journal's hand entries. The placing steps take entrants and results, let the
 * placing functions choose five places, and turn those into rows through rowOf and the shared
 * Racers lookup. A step that lacks its data leaves its table out and the next one goes on. Places
 * nobody took stay in as rows, so users of the tables have to ask taken().
 */
#include "event/report/ProvisionalStandings.h"

#include "event/core/GroupFiles.h"
#include "event/core/OpenClassFiles.h"
#include "event/core/OverallFiles.h"
#include "event/final/OverallPlacing.h"
#include "event/heat/HeatList.h"
#include "event/heat/TrackSpeed.h"
#include "event/record/HeatResultsFile.h"
#include "event/record/ProgrammeProgress.h"
#include "event/registry/EmptyGroups.h"
#include "event/registry/Entrant.h"
#include "event/registry/Registry.h"
#include "event/scoring/GroupInfoFile.h"
#include "event/scoring/RacerScore.h"
#include "event/scoring/RecordLines.h"
#include "event/scoring/ResultsMemory.h"
#include "event/scoring/RosterFile.h"
#include "event/scoring/StandingsPlacing.h"
#include "files/Formats.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>

namespace hb {

namespace {

constexpr int OpenClassCode = 5;

const char *const PlaceWords[] = { "1st", "2nd", "3rd", "4th", "5th" };

// Name and car of an entrant text: the registry's racer whose roster text it
// is, else the text split at its last " - ".
class Racers {
public:
    explicit Racers(const DataRoot &root)
    {
        // If the registry cannot be read the map stays empty and fill() splits the entrant text
        // instead, so the standings still come out.
        const Result<RegistryRead> registry = readRegistry(registryPath(root));
        if (!registry)
            return;
        for (const RegistryEntry &e : registry->entries)
            m_byEntrant.insert(Entrant::of(e).rosterText(), e);
    }
    void fill(StandingsRow &row) const
    {
        if (const auto it = m_byEntrant.constFind(row.entrant); it != m_byEntrant.cend()) {
            row.name = it->name;
            row.carNumber = it->carNumber;
            return;
        }
        const Entrant parts = Entrant::parse(row.entrant);
        row.name = parts.name;
        row.carNumber = parts.car;
    }

private:
    QHash<QString, RegistryEntry> m_byEntrant;
};

// row.entrant must be set before taken() and fill(), which both go by it. An untaken place skips
// fill(), so its name and car stay empty instead of being made from the "NoRacer" text.
StandingsRow rowOf(int place, const StandingPlace &p, const Racers &racers)
{
    StandingsRow row;
    row.place = place;
    row.entrant = p.name;
    row.score = format0_000(p.time);
    row.speed = format000_0(p.speed);
    if (row.taken())
        racers.fill(row);
    return row;
}

// Place 0 marks an award row: addAwards then shows the award's name instead of a place.
std::vector<StandingsRow> awardRows(const TurtleAndRabbit &tr, const Racers &racers)
{
    StandingsRow turtle = rowOf(0, tr.turtle, racers);
    turtle.award = QStringLiteral("Turtle");
    StandingsRow rabbit = rowOf(0, tr.rabbit, racers);
    rabbit.award = QStringLiteral("Rabbit");
    return { turtle, rabbit };
}

bool programmeComplete(const DataRoot &root, Programme programme)
{
    // Progress that cannot be read counts as not complete, so the standings are then provisional
    // rather than final.
    const Result<ProgrammeProgress> p = programmeProgress(root, programme);
    return p && p->complete();
}

// The Groups 1-4 score records as the recording step writes them: each group's
// roster in turn scored from all recorded heats. Once tie-breaker results are
// merged the score file holds their marks and scores, and is taken as it is.
std::optional<std::vector<ScoreRecord>> groupRecords(
    const DayWork &context, QStringList &problems, std::vector<int> &groups, QList<QStringList> &rosters)
{
    const DataRoot &root = context.root;
    const DayState &state = context.state;
    const EmptyGroups empty = emptyGroupsOrNone(root);
    const Result<HeatResults> results = heldHeatResults(context, grp14ResultsPath(root));
    if (!results) {
        problems << results.error().text();
        return std::nullopt;
    }
    problems << results->problems;
    const HeatTimes times(results->records);
    RosterScores scores;
    // groups and rosters grow together, so entry i of one belongs to entry i of the other; with
    // only Group 2 marked empty, groups becomes 1, 3, 4. scores gathers the records of these
    // groups in one list.
    for (int g = 1; g <= 4; ++g) {
        if (empty.empty(g))
            continue;
        const Result<Roster> roster = readRoster(groupRosterPath(root, g));
        if (!roster) {
            problems << roster.error().text();
            return std::nullopt;
        }
        // Group 1 goes on even without names, while a later group without names ends the loop: an
        // empty roster in Group 3 keeps Group 4 out as well.
        if (g != 1 && roster->names.isEmpty())
            break; // the sheets stop before such a group, as the standings pass's do
        groups.push_back(g);
        rosters.append(roster->names);
        scoreRoster(roster->names, times, scores);
    }
    // Comes after the loop because the caller needs groups and rosters either way. If the score
    // file cannot be read, the problem is noted and the scores made from the heats are used.
    if (state.tieBreaker.TieResultsMerged) {
        const Result<ScoreRecords> info = readGroupInfo(grp14InfoPath(root));
        if (info)
            return info->records;
        problems << info.error().text();
    }
    return scores.records;
}

void addGroups(const DayWork &context, const Racers &racers, Standings &out)
{
    std::vector<int> groups;
    QList<QStringList> rosters;
    const auto records = groupRecords(context, out.problems, groups, rosters);
    if (!records)
        return;
    const DayState &state = context.state;
    std::vector<PlacingCandidate> all;
    all.reserve(records->size());
    for (const ScoreRecord &r : *records)
        all.push_back(PlacingCandidate { r.name, r.scoreValue(), r.mark, false });
    for (size_t i = 0; i < groups.size(); ++i) {
        const QSet<QString> members(rosters[qsizetype(i)].cbegin(), rosters[qsizetype(i)].cend());
        // The list holds the candidates of all groups, so each pass has to set the flag anew for
        // every one; a flag left from the previous group would count its racers as members here.
        for (PlacingCandidate &c : all)
            c.member = members.contains(c.name);
        const GroupPlaces placed = placeGroup(all, state.tieBreaker.TieResultsMerged, SpeedFactor);
        StandingsTable table;
        table.title = groupTitle(context.site, groups[i]);
        table.provisional = out.groupsProvisional;
        for (int p = 0; p < 5; ++p) {
            StandingsRow row = rowOf(p + 1, placed.places[size_t(p)], racers);
            row.byTieBreaker = placed.byTieBreaker[size_t(p)];
            table.places.push_back(row);
        }
        out.groups.push_back(table);
    }
    // Taken over the groups' records together, so the groups share one Turtle and one Rabbit.
    out.groupAwards = awardRows(findTurtleAndRabbit(*records, SpeedFactor), racers);
}

// Leaves out.openClass unset when the class is marked empty, or its roster cannot be read or has
// no names; the reports then have no Open Class table.
void addOpenClass(const DayWork &context, const Racers &racers, Standings &out)
{
    const DataRoot &root = context.root;
    if (emptyGroupsOrNone(root).openClass)
        return;
    const Result<Roster> roster = readRoster(groupRosterPath(root, OpenClassCode));
    if (!roster || roster->names.isEmpty())
        return;
    const Result<HeatResults> results = heldHeatResults(context, ocResultsPath(root));
    if (!results) {
        out.problems << results.error().text();
        return;
    }
    out.problems << results->problems;
    RosterScores scores;
    scoreRoster(roster->names, HeatTimes(results->records), scores);
    const QSet<QString> members(roster->names.cbegin(), roster->names.cend());
    const double speedFactor = SpeedFactor;
    StandingsTable table;
    table.title = QStringLiteral("Open Class");
    // Judged by the programme's own progress, not by groupsFinal, so the Open Class can be final
    // while the groups are not.
    table.provisional = !programmeComplete(root, Programme::OpenClass);
    const auto places = placeOpenClass(scores.records, members, speedFactor);
    for (int p = 0; p < 5; ++p)
        table.places.push_back(rowOf(p + 1, places[size_t(p)], racers));
    table.awards = awardRows(findTurtleAndRabbit(scores.records, speedFactor), racers);
    out.openClass = table;
}

void addOverall(const DayWork &context, const Racers &racers, Standings &out)
{
    const DataRoot &root = context.root;
    const Result<QList<QStringList>> list = readRecordLinesOrNone(overallEntrantsPath(root), 1);
    if (!list || list->isEmpty())
        return;
    const Result<HeatResults> results = heldHeatResults(context, overallResultsPath(root));
    if (!results) {
        out.problems << results.error().text();
        return;
    }
    out.problems << results->problems;
    QStringList names;
    for (const QStringList &f : *list)
        names << f[0];
    const auto places = placeOverall(overallEntrantTimes(results->records, names, SpeedFactor));
    StandingsTable table;
    table.title = QStringLiteral("Overall");
    // The final's heat file names the three entrants of each heat only.
    const Result<QList<QStringList>> races = readRecordLinesOrNone(overallRacesPath(root), 3);
    // Final only when there are at least as many results as heats in the file: 5 results for 6
    // heats stay provisional, and so does a heat file that is empty or cannot be read.
    table.provisional = !races || races->isEmpty() || qsizetype(results->records.size()) < races->size();
    for (int p = 0; p < 5; ++p)
        table.places.push_back(rowOf(p + 1, places[size_t(p)], racers));
    out.overall = table;
}

} // namespace

QString groupTitle(const SiteConfig &site, int g)
{
    // The range check comes before the index, since Groups 1 to 4 sit at indexes 0 to 3. A name of
    // spaces only counts as blank, so g = 2 then gives "Group 2".
    const QString name = g >= 1 && g <= 4 ? site.groupNames[g - 1].trimmed() : QString();
    return name.isEmpty() ? QStringLiteral("Group %1").arg(g) : name;
}

bool StandingsRow::taken() const
{
    return !entrant.isEmpty() && entrant != QLatin1String("NoRacer");
}

bool StandingsTable::anyTaken() const
{
    for (const StandingsRow &r : places) {
        if (r.taken())
            return true;
    }
    return false;
}

QStringList Standings::tieBreakerNotes() const
{
    QStringList notes;
    for (const StandingsTable &t : groups) {
        for (const StandingsRow &r : t.places) {
            // PlaceWords has five entries, indexed by place - 1, so the range is checked before
            // the lookup.
            if (r.byTieBreaker && r.place >= 1 && r.place <= 5)
                notes << QStringLiteral("%1: %2 place decided by a tie-breaker")
                             .arg(t.title, QLatin1String(PlaceWords[r.place - 1]));
        }
    }
    return notes;
}

Standings computeStandings(const DayWork &context, bool groupsFinal)
{
    Standings out;
    // Set before addGroups, which copies it into each group's table.
    out.groupsProvisional = !groupsFinal;
    const Racers racers(context.root);
    addGroups(context, racers, out);
    addOpenClass(context, racers, out);
    addOverall(context, racers, out);
    // A journal that cannot be read takes nothing from the standings
    // themselves, but the official hears of it with the standings.
    const Result<const JournalEntries *> journal = resultsMemory(context).journal();
    if (!journal) {
        out.problems << journal.error().text();
        return out;
    }
    // Hand entries are kept in journal order, and a heat entered by hand twice is listed twice.
    for (const JournalEntry &e : (*journal)->all()) {
        if (e.source == QLatin1String("hand"))
            out.handEntered.append(e);
    }
    return out;
}

// True only if the programme is complete and the sheet was written no earlier than the results;
// equal file times count as current.
bool groupStandingsSheetIsCurrent(const DataRoot &root)
{
    if (!programmeComplete(root, Programme::Groups14))
        return false;
    const QFileInfo sheet(grp14StandPath(root));
    return sheet.exists() && sheet.lastModified() >= QFileInfo(grp14ResultsPath(root)).lastModified();
}

} // namespace hb
