/*
 * Gathers the racing day from the registry, the journal, the heat schedules and the results files
 * into one DayResults. readDayResults first fills a Reader with the registry and the journal, then
 * adds the heats of each programme, then the schedules, which look up the heats already added,
 * then the standings, and last the racers, assembled from all of these. The entrant text is what
 * ties heats, standings and racers together. A file that cannot be read leaves its part empty
 * while the rest is still filled.
 */
#include "event/report/DayResults.h"

#include "event/core/GroupFiles.h"
#include "event/core/OpenClassFiles.h"
#include "event/core/OverallFiles.h"
#include "event/core/ResultsJournal.h"
#include "event/heat/HeatList.h"
#include "event/heat/TrackSpeed.h"
#include "event/record/DayStand.h"
#include "event/record/HeatResultsFile.h"
#include "event/record/ProgrammeProgress.h"
#include "event/registry/Entrant.h"
#include "event/registry/Registry.h"
#include "event/scoring/RacerScore.h"
#include "event/scoring/RecordLines.h"
#include "event/scoring/ResultsMemory.h"
#include "files/DataFiles.h"
#include "files/Formats.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace hb {

namespace {

constexpr double NoFinish = 9.99;
constexpr int OpenClassCode = 5;

// These names are also part of the journal keys, so they have to equal the programme text in the
// journal's entries, or a heat loses its hand and raced again marks.
const QString GroupsName = QStringLiteral("Groups 1-4");
const QString TiesName = QStringLiteral("Tie-breaker");
const QString OverallName = QStringLiteral("Overall");
// Also serves as an Open Class racer's group, by which tableTitled finds his table, so it must
// equal the title computeStandings gives that table.
const QString OpenClassName = QStringLiteral("Open Class");

bool isEntrant(const QString &text)
{
    return !text.trimmed().isEmpty() && text != QLatin1String("NoRacer");
}

// Name and car of an entrant text: the registry's racer, else the text split at its last " - ".
void nameAndCar(
    const QString &entrant, const QHash<QString, RegistryEntry> &registry, QString &name, QString &car)
{
    if (const auto it = registry.constFind(entrant); it != registry.cend()) {
        name = it->name;
        car = it->carNumber;
        return;
    }
    const Entrant parts = Entrant::parse(entrant);
    name = parts.name;
    car = parts.car;
}

// A programme's schedule: its heats' three lanes, or none when the file is missing.
std::vector<std::array<QString, 3>> scheduleOf(const QString &path, QStringList &problems)
{
    std::vector<std::array<QString, 3>> heats;
    const Result<QList<QStringList>> lines = readRecordLinesOrNone(path, 6);
    if (!lines) {
        problems << lines.error().text();
        return heats;
    }
    for (const QStringList &f : *lines)
        heats.push_back({ f[0], f[1], f[2] });
    return heats;
}

// Works on references to the caller's context and result, which must outlive it. registry, journal
// and times have to be filled before addHeats, which looks up names and marks in them.
struct Reader {
    const DayWork &context;
    DayResults &out;
    QHash<QString, RegistryEntry> registry;
    QHash<QString, JournalEntry> journal; // the last entry of each "programme/heat"
    QHash<QString, int> times; // how many times each was recorded

    static QString key(const QString &programme, int heat)
    {
        return programme + u'/' + QString::number(heat);
    }

    std::vector<HeatResultRecord> records(const QString &path)
    {
        const Result<HeatResults> read = heldHeatResults(context, path);
        if (!read) {
            out.problems << read.error().text();
            return {};
        }
        out.problems << read->problems;
        return read->records;
    }

    void addHeats(const QString &programme, ResultsList list, const std::vector<HeatResultRecord> &records,
        const std::vector<HeatLanes> &schedule = {})
    {
        // Indexed by record below, so it must hold one number for each record.
        const std::vector<int> numbers = recordHeatNumbers(context.root, list, schedule, records);
        for (size_t r = 0; r < records.size(); ++r) {
            const HeatResultRecord &record = records[r];
            ResultHeat heat;
            heat.programme = programme;
            heat.heat = numbers[r];
            const std::array<int, 3> places = lanePlaces(record.entrants, record.times);
            for (size_t l = 0; l < 3; ++l) {
                ResultLane &lane = heat.lanes[l];
                if (!isEntrant(record.entrants[l]))
                    continue;
                lane.entrant = record.entrants[l];
                nameAndCar(lane.entrant, registry, lane.name, lane.car);
                lane.time = format0_00(textToNumber(record.times[l]));
                const double seconds = textToNumber(record.times[l]);
                // A time of 0 would divide by zero, so it gives the speed 0.0.
                lane.speed = format000_0(seconds > 0 ? SpeedFactor / seconds : 0.0);
                lane.place = places[l];
            }
            // The journal says how the heat was recorded: by hand, and whether
            // it was raced again (its times corrected by a second run). Its
            // note of a timer heat (the timer's name) is no mark of the heat.
            const QString k = key(programme, heat.heat);
            QStringList marks;
            // The last journal entry decides: a heat entered by hand and then recorded again from
            // another source is no longer by hand, but with two entries it still reads "raced
            // again".
            if (const auto it = journal.constFind(k);
                it != journal.cend() && it->source == QLatin1String("hand")) {
                heat.byHand = true;
                marks << (it->note.isEmpty() ? QStringLiteral("entered by hand") : it->note);
            }
            if (times.value(k) > 1)
                marks << QStringLiteral("raced again");
            heat.note = marks.join(QStringLiteral(", "));
            out.heats.push_back(heat);
        }
    }

    // Needs the programme's heats in out.heats already, since a heat counts as raced when its
    // number is found there. Scheduled heats are numbered by position plus 1, so the first line is
    // heat 1.
    void addSchedule(const QString &programme, const std::vector<std::array<QString, 3>> &heats)
    {
        QSet<int> raced;
        for (const ResultHeat &h : out.heats) {
            if (h.programme == programme)
                raced.insert(h.heat);
        }
        for (size_t h = 0; h < heats.size(); ++h) {
            LaneSheetHeat s { programme, int(h) + 1, {}, raced.contains(int(h) + 1) };
            for (size_t l = 0; l < 3; ++l)
                s.lanes[l] = isEntrant(heats[h][l]) ? heats[h][l] : QString();
            out.schedule.push_back(s);
        }
    }
};

// Searches the groups and the Open Class but not the overall, whose places reach a racer as
// awards. The pointer leads into s and holds only while its tables are unchanged.
const StandingsTable *tableTitled(const Standings &s, const QString &title)
{
    for (const StandingsTable &t : s.groups) {
        if (t.title == title)
            return &t;
    }
    if (s.openClass && s.openClass->title == title)
        return &*s.openClass;
    return nullptr;
}

void addAwards(RacerDay &racer, const std::vector<StandingsRow> &rows, const QString &prefix = QString())
{
    for (const StandingsRow &r : rows) {
        // Placed rows and award rows share this: place 2 with the overall prefix gives "Overall
        // 2nd", while a row with place 0 gives its award, such as "Turtle".
        if (r.taken() && r.entrant == racer.entrant)
            racer.awards << prefix + (r.place > 0 ? placeWord(r.place) : r.award);
    }
}

} // namespace

Standings dayStandings(const DayWork &context, bool groupsFinal)
{
    return computeStandings(context, groupsFinal);
}

// When two lanes share first place this gives the lower lane number.
int ResultHeat::winnerLane() const
{
    for (size_t l = 0; l < 3; ++l) {
        if (lanes[l].place == 1)
            return int(l) + 1;
    }
    return 0;
}

// Null when no racer has this text. The pointer leads into racers and may dangle once the vector
// changes.
const RacerDay *DayResults::racer(const QString &entrant) const
{
    for (const RacerDay &r : racers) {
        if (r.entrant == entrant)
            return &r;
    }
    return nullptr;
}

QString placeWord(int place)
{
    // 11, 12 and 13 take "th" in every hundred: 112 % 100 is 12, which gives 112th, while 22 goes
    // on to its last digit and gives 22nd.
    const int tens = place % 100;
    const char *suffix = "th";
    if (tens < 11 || tens > 13) {
        switch (place % 10) {
        case 1: suffix = "st"; break;
        case 2: suffix = "nd"; break;
        case 3: suffix = "rd"; break;
        default: break;
        }
    }
    return QString::number(place) + QLatin1String(suffix);
}

// A lane's place is 1 plus the number of valid lanes that were faster, so after a tie the next
// place is skipped: 3.05, 3.05 and 3.10 give 1, 1 and 3.
std::array<int, 3> lanePlaces(const std::array<QString, 3> &entrants, const std::array<QString, 3> &times)
{
    std::array<int, 3> places {};
    std::array<double, 3> seconds {};
    for (size_t l = 0; l < 3; ++l)
        seconds[l] = isEntrant(entrants[l]) ? textToNumber(times[l]) : NoFinish;
    for (size_t l = 0; l < 3; ++l) {
        if (!isEntrant(entrants[l]) || seconds[l] >= NoFinish || seconds[l] <= 0)
            continue;
        int place = 1;
        for (size_t o = 0; o < 3; ++o) {
            // Without the check for above 0, a lane with time 0 would push the others down a place
            // though it gets none itself.
            if (o != l && isEntrant(entrants[o]) && seconds[o] > 0 && seconds[o] < seconds[l])
                ++place;
        }
        places[l] = place;
    }
    return places;
}

DayResults readDayResults(const DayWork &context, bool groupsFinal)
{
    DayResults out;
    const DataRoot &root = context.root;
    Reader reader { context, out, {}, {}, {} };

    const Result<RegistryRead> registry = readRegistry(registryPath(root));
    if (!registry)
        out.problems << registry.error().text();
    const Registry entries = registry ? registry->entries : Registry();
    for (const RegistryEntry &e : entries)
        reader.registry.insert(Entrant::of(e).heatText(), e);

    // A failed read adds no problem here; computeStandings adds one when it asks for the journal
    // itself.
    if (const Result<QList<JournalEntry>> journal = readJournal(root); journal) {
        for (const JournalEntry &e : *journal) {
            const QString k = Reader::key(e.programme, e.heat);
            reader.journal.insert(k, e);
            ++reader.times[k];
        }
    }

    // Schedules and records are kept in variables because each is used twice: for the heats, and
    // again for the lane sheets or the scores.
    const auto groupSchedule = scheduleOf(heatFilePath(root, Programme::Groups14), out.problems);
    const auto openSchedule = scheduleOf(heatFilePath(root, Programme::OpenClass), out.problems);
    const std::vector<HeatResultRecord> groupRecords = reader.records(grp14ResultsPath(root));
    const std::vector<HeatResultRecord> openRecords = reader.records(ocResultsPath(root));
    reader.addHeats(GroupsName, ResultsList::Groups14, groupRecords, groupSchedule);
    reader.addHeats(TiesName, ResultsList::TieBreaker, reader.records(root.data(files::tiesResults)));
    reader.addHeats(OverallName, ResultsList::OverallFinal, reader.records(overallResultsPath(root)));
    reader.addHeats(OpenClassName, ResultsList::OpenClass, openRecords, openSchedule);
    reader.addSchedule(GroupsName, groupSchedule);
    reader.addSchedule(OpenClassName, openSchedule);

    out.standings = dayStandings(context, groupsFinal);
    out.problems << out.standings.problems;

    // Built from these two programmes alone, so tie-breaker and overall runs do not enter a
    // racer's score.
    const HeatTimes groupTimes(groupRecords);
    const HeatTimes openTimes(openRecords);
    for (const RegistryEntry &e : entries) {
        RacerDay racer;
        racer.entrant = Entrant::of(e).heatText();
        racer.name = e.name;
        racer.car = e.carNumber;
        const bool open = e.groupCode == OpenClassCode;
        racer.group = open ? OpenClassName : groupTitle(context.site, int(e.groupCode));
        for (const ResultHeat &h : out.heats) {
            for (size_t l = 0; l < 3; ++l) {
                const ResultLane &lane = h.lanes[l];
                if (lane.entrant == racer.entrant)
                    racer.heats.push_back(
                        { h.programme, h.heat, int(l) + 1, lane.time, lane.speed, lane.place, h.byHand });
            }
        }
        const RacerScore score = scoreHeatTimes((open ? openTimes : groupTimes).of(racer.entrant));
        if (score.scored)
            racer.score = format0_000(score.score);
        // A group racer's racer.group comes from groupTitle, as do the titles of the group tables,
        // so the two match.
        if (const StandingsTable *t = tableTitled(out.standings, racer.group)) {
            for (const StandingsRow &r : t->places) {
                if (r.taken() && r.entrant == racer.entrant) {
                    racer.place = r.place;
                    racer.byTieBreaker = r.byTieBreaker;
                }
            }
            // computeStandings fills these for the Open Class table only; the groups share
            // groupAwards, added below.
            addAwards(racer, t->awards);
        }
        if (!open) {
            addAwards(racer, out.standings.groupAwards);
            if (out.standings.overall)
                addAwards(racer, out.standings.overall->places, QStringLiteral("Overall "));
        }
        out.racers.push_back(racer);
    }
    // computeStandings goes to some of the same results files again, so one fault can be reported
    // twice.
    out.problems.removeDuplicates();
    return out;
}

} // namespace hb
