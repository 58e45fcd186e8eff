#include "event/registry/FrozenSchedule.h"

#include "event/RaceState.h"
#include "event/heat/HeatList.h"
#include "event/registry/LateChanges.h"
#include "event/registry/RebuiltFile.h"
#include "event/scoring/HeatResultsFile.h"
#include "files/Archive.h"
#include "files/TextFile.h"

#include <QDir>
#include <QHash>
#include <QSet>

namespace hb {

namespace {

QString laneKey(const QString &entrant)
{
    return entrant == QLatin1String("none") ? QString() : entrant;
}

QString tripleKey(const std::array<QString, 3> &lanes)
{
    return laneKey(lanes[0]) + u'\n' + laneKey(lanes[1]) + u'\n' + laneKey(lanes[2]);
}

struct FrozenHeats {
    std::vector<ScheduledHeat> heats;
    std::vector<bool> recorded;
};

Result<FrozenHeats> readFrozenHeats(const DataRoot &root, const ProgrammeFiles &programme)
{
    FrozenHeats out;
    const QString heatPath = root.data(programme.heatFile);
    Result<TextContent> text = readTextFileOrEmpty(heatPath);
    if (!text)
        return text.error();
    RaceState list;
    const HeatListLoad load = parseHeatList(text->bytes, heatPath, list);
    if (!load.problems.isEmpty())
        return Error { heatPath,
            QStringLiteral("cannot be read in full, so no late change was made: ")
                + load.problems.join(u' ') };
    for (int k = 1; k <= load.count; ++k)
        out.heats.push_back({ { list.heatLane(1, k), list.heatLane(2, k), list.heatLane(3, k) },
            { list.HeatRacer1[size_t(k)], list.HeatRacer2[size_t(k)], list.HeatRacer3[size_t(k)] } });

    Result<HeatResults> results = readHeatResults(root.data(programme.resultsFile));
    if (!results)
        return results.error();
    // A heat drawn twice with the same lanes is recorded as often as its records say.
    QHash<QString, int> records;
    for (const HeatResultRecord &r : results->records)
        records[tripleKey(r.entrants)] += 1;
    QHash<QString, int> seen;
    for (const ScheduledHeat &h : out.heats) {
        const QString key = tripleKey(h.lanes);
        const int occurrence = ++seen[key];
        out.recorded.push_back(records.value(key) >= occurrence);
    }
    return out;
}

} // namespace

bool hasRecordedHeat(const DataRoot &root, const ProgrammeFiles &programme)
{
    Result<HeatResults> results = readHeatResults(root.data(programme.resultsFile));
    return !results || !results->records.empty();
}

Result<int> keepFrozenSchedule(const DataRoot &root, const ProgrammeFiles &programme, const Registry &roster,
    const QString &dateTimeText, QStringList *notes)
{
    Result<FrozenHeats> frozen = readFrozenHeats(root, programme);
    if (!frozen)
        return frozen.error();
    std::vector<ScheduledHeat> &heats = frozen.value().heats;
    if (heats.empty()) {
        // The schedule the heats were recorded from is gone: the draw from the
        // same racers gives it again, and the official is told.
        const ScheduleFiles files = composeSchedule(roster, programme.title, dateTimeText);
        if (Status s = writeRebuiltFile(root.data(programme.heatFile), files.heatFile); !s)
            return s.error();
        if (Status s = writeRebuiltFile(root.data(programme.laneSheet), files.laneSheet); !s)
            return s.error();
        if (notes && files.heatCount > 0)
            *notes << QStringLiteral("%1 held no heats although %2 has recorded heats: its heats were drawn "
                                     "again from the racers entered. If racers changed since the heats were "
                                     "raced, check the heats against the printed lane sheet.")
                          .arg(QDir::toNativeSeparators(root.data(programme.heatFile)), programme.name);
        return files.heatCount;
    }
    const std::vector<bool> &recorded = frozen->recorded;
    Result<QList<LateChange>> late = readLateChanges(root);
    if (!late)
        return late.error();
    QList<LateChange> changes = *late;

    QStringList rosterEntrants;
    for (const RegistryEntry &e : roster)
        rosterEntrants << entrantText(e.name, e.carNumber);
    QStringList scheduled; // in the order the heats first name them
    for (const ScheduledHeat &h : heats) {
        for (const QString &lane : h.lanes) {
            if (!laneKey(lane).isEmpty() && !scheduled.contains(lane))
                scheduled << lane;
        }
    }
    const QSet<QString> known = withdrawnEntrants(root, programme.name);

    QStringList said;
    bool changed = false;
    for (const QString &entrant : std::as_const(scheduled)) {
        if (rosterEntrants.contains(entrant) || known.contains(entrant))
            continue;
        int first = 0;
        int emptied = 0;
        for (size_t k = 0; k < heats.size(); ++k) {
            for (size_t lane = 0; lane < 3; ++lane) {
                if (recorded[k] || heats[k].lanes[lane] != entrant)
                    continue;
                heats[k].lanes[lane].clear();
                heats[k].positions[lane] = 0;
                first = first ? first : int(k) + 1;
                ++emptied;
            }
        }
        changes.append({ programme.name, LateChange::Kind::Withdrawn, entrant, first });
        changed = true;
        said << (emptied == 0
                ? QStringLiteral("%1 was withdrawn from %2 after racing: the heats recorded with him are "
                                 "kept, he had no heat left to race, and he takes no place or award.")
                      .arg(entrant, programme.name)
                : QStringLiteral("%1 was withdrawn from %2 after racing: the heats recorded with him are "
                                 "kept, his lane is empty in the %3 heats he had still to race (from heat %4 "
                                 "on), and he takes no place or award.")
                      .arg(entrant, programme.name)
                      .arg(emptied)
                      .arg(first));
    }
    for (qsizetype i = 0; i < rosterEntrants.size(); ++i) {
        const QString &entrant = rosterEntrants[i];
        if (scheduled.contains(entrant))
            continue;
        const int first = int(heats.size()) + 1;
        for (int pass = 0; pass < 2; ++pass) {
            for (size_t lane = 0; lane < 3; ++lane) {
                ScheduledHeat h;
                h.lanes[lane] = entrant;
                h.positions[lane] = i;
                heats.push_back(h);
            }
        }
        changes.append({ programme.name, LateChange::Kind::Added, entrant, first });
        changed = true;
        said << QStringLiteral("%1 came to %2 after heats were recorded: the heats drawn stay as they are, "
                               "and he races six make-up heats at the end, heats %3 to %4, twice in each "
                               "lane with the other lanes empty.")
                    .arg(entrant, programme.name)
                    .arg(first)
                    .arg(first + 5);
    }
    if (!changed)
        return int(heats.size());

    // The heats first: a failed note of the change is made again at the next
    // rebuild, as the heats then still differ from what the notes know.
    const ScheduleFiles files = composeScheduleFiles(heats, programme.title, dateTimeText);
    if (Status s = writeRebuiltFile(root.data(programme.heatFile), files.heatFile); !s)
        return s.error();
    if (Status s = writeRebuiltFile(root.data(programme.laneSheet), files.laneSheet); !s)
        return s.error();
    if (Status s = writeLateChanges(root, changes); !s)
        return s.error();
    if (notes)
        *notes += said;
    return files.heatCount;
}

Result<Redrawn> redrawProgramme(
    const DataRoot &root, const ProgrammeFiles &programme, const QDateTime &when, const QString &dateTimeText)
{
    Redrawn out;
    const QString results = root.data(programme.resultsFile);
    if (fileExists(results)) {
        Result<QString> copy = archiveCopy(root, results, programme.resultsArchive, when);
        if (!copy)
            return Error { copy.error().subject,
                copy.error().reason
                    + QStringLiteral("; the results were not archived, so nothing was redrawn") };
        out.archive = *copy;
    }
    for (const QString &f : programme.resultFiles) {
        if (Status s = createEmpty(root.data(f)); !s)
            return s.error();
    }
    Result<QList<LateChange>> late = readLateChanges(root);
    if (late) {
        QList<LateChange> kept = *late;
        kept.removeIf([&](const LateChange &c) { return c.programme == programme.name; });
        if (kept.size() != late->size()) {
            if (Status s = writeLateChanges(root, kept); !s)
                return s.error();
        }
    }
    Result<int> heats = buildSchedule(root, programme, dateTimeText);
    if (!heats)
        return heats.error();
    out.heats = *heats;
    return out;
}

} // namespace hb
