#include "event/registry/FrozenSchedule.h"

#include "event/core/DayState.h"
#include "event/heat/HeatList.h"
#include "event/record/DayStand.h"
#include "event/record/HeatResultsFile.h"
#include "event/record/ProgrammeProgress.h"
#include "event/registry/Entrant.h"
#include "event/registry/LateChanges.h"
#include "event/registry/RebuiltFile.h"
#include "files/Archive.h"
#include "files/TextFile.h"

#include <QDir>
#include <QSet>

#include <algorithm>

namespace hb {

namespace {

QString laneKey(const QString &entrant)
{
    return entrant == QLatin1String("none") ? QString() : entrant;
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
    DayState list;
    const HeatListLoad load = parseHeatList(text->bytes, heatPath, list);
    if (!load.problems.isEmpty())
        return Error { heatPath,
            QStringLiteral("cannot be read in full, so no late change was made: ")
                + load.problems.join(u' ') };
    for (int k = 1; k <= load.count; ++k)
        out.heats.push_back(list.heat(k));

    // Which heats are recorded is the day's record by heat number (the
    // results file's order only where the state file cannot say), so a heat
    // drawn twice with the same lanes and raced out of order keeps its racers.
    std::vector<HeatLanes> lanes;
    for (const ScheduledHeat &h : out.heats)
        lanes.push_back(h.lanes);
    const Result<RecordOrder> order = programmeRecord(
        root, programme.name == groupProgramme().name ? Programme::Groups14 : Programme::OpenClass, lanes);
    if (!order)
        return order.error();
    for (size_t k = 0; k < out.heats.size(); ++k)
        out.recorded.push_back(order->contains(int(k) + 1));
    return out;
}

// A racer withdrawn after racing and entered again: off the withdrawn list,
// his emptied lanes given back where their heats are still to race and still
// empty; a lane whose heat was raced without him is made up at the end (in
// that lane, the others empty). An older note that does not say which lanes
// were emptied gives him six make-up heats, as a late racer has. Says what was done.
QString reEnter(std::vector<ScheduledHeat> &heats, const std::vector<bool> &recorded,
    QList<LateChange> &changes, const QString &programme, const QString &entrant, long long position)
{
    QList<EmptiedLane> emptied;
    bool lanesKnown = true;
    for (qsizetype c = changes.size() - 1; c >= 0; --c) {
        const LateChange &change = changes[c];
        if (change.programme != programme || change.kind != LateChange::Kind::Withdrawn
            || change.entrant != entrant)
            continue;
        if (change.firstHeat > 0 && change.emptied.isEmpty())
            lanesKnown = false;
        emptied += change.emptied;
        changes.removeAt(c);
    }
    int givenBack = 0;
    int first = 0;
    QList<int> missed; // lanes 0-2 to make up
    if (!lanesKnown) {
        missed = { 0, 1, 2, 0, 1, 2 };
    } else {
        for (const EmptiedLane &e : std::as_const(emptied)) {
            const size_t k = size_t(e.heat - 1);
            const size_t lane = size_t(e.lane - 1);
            if (k < recorded.size() && !recorded[k] && laneKey(heats[k].lanes[lane]).isEmpty()) {
                heats[k].lanes[lane] = entrant;
                heats[k].positions[lane] = e.position;
                first = first ? std::min(first, e.heat) : e.heat;
                ++givenBack;
            } else {
                missed << int(lane);
            }
        }
    }
    const int firstMakeUp = int(heats.size()) + 1;
    for (int lane : std::as_const(missed)) {
        ScheduledHeat h;
        h.lanes[size_t(lane)] = entrant;
        h.positions[size_t(lane)] = position;
        heats.push_back(h);
    }

    QString said
        = QStringLiteral("%1 is entered in %2 again after being withdrawn, and takes a place again: ")
              .arg(entrant, programme);
    // "the heat" for one, "the N heats" for more.
    const auto counted = [](qsizetype n, const char *one, const char *many) {
        return n == 1 ? QString::fromLatin1(one) : QString::fromLatin1(many).arg(n);
    };
    if (givenBack > 0)
        said += QStringLiteral("he races %1 left empty for him (from heat %2 on) in the lanes drawn for him")
                    .arg(counted(givenBack, "the heat", "the %1 heats"))
                    .arg(first);
    else if (missed.isEmpty())
        said += QStringLiteral("he had no heat left to race");
    if (!missed.isEmpty()) {
        if (givenBack > 0)
            said += QStringLiteral(", and ");
        const int last = firstMakeUp + int(missed.size()) - 1;
        said += lanesKnown
            ? QStringLiteral(
                "%1 raced while he was withdrawn made up at the end (%2), in the lanes he missed, "
                "with the other lanes empty")
                  .arg(counted(missed.size(), "the heat", "the %1 heats"),
                      missed.size() == 1 ? QStringLiteral("heat %1").arg(firstMakeUp)
                                         : QStringLiteral("heats %1 to %2").arg(firstMakeUp).arg(last))
            : QStringLiteral("which heats he left is not known, so he races six make-up heats at "
                             "the end, heats %1 to %2, twice in each lane with the other lanes empty")
                  .arg(firstMakeUp)
                  .arg(firstMakeUp + 5);
    }
    return said + u'.';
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
        rosterEntrants << Entrant::of(e).heatText();
    QStringList scheduled; // in the order the heats first name them
    for (const ScheduledHeat &h : heats) {
        for (const QString &lane : h.lanes) {
            if (!laneKey(lane).isEmpty() && !scheduled.contains(lane))
                scheduled << lane;
        }
    }
    const QSet<QString> known = withdrawnEntrants(*late, programme.name);

    QStringList said;
    bool changed = false;
    for (const QString &entrant : std::as_const(scheduled)) {
        if (rosterEntrants.contains(entrant) || known.contains(entrant))
            continue;
        int first = 0;
        int emptied = 0;
        QList<EmptiedLane> lanes;
        for (size_t k = 0; k < heats.size(); ++k) {
            for (size_t lane = 0; lane < 3; ++lane) {
                if (recorded[k] || heats[k].lanes[lane] != entrant)
                    continue;
                lanes.append({ int(k) + 1, int(lane) + 1, heats[k].positions[lane] });
                heats[k].lanes[lane].clear();
                heats[k].positions[lane] = 0;
                first = first ? first : int(k) + 1;
                ++emptied;
            }
        }
        changes.append({ programme.name, LateChange::Kind::Withdrawn, entrant, first, lanes });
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
        if (!known.contains(entrant))
            continue;
        said << reEnter(heats, recorded, changes, programme.name, entrant, int(i));
        changed = true;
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
        changes.append({ programme.name, LateChange::Kind::Added, entrant, first, {} });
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
    // The day's state file no longer stands in the programme drawn anew.
    if (Status s = forgetProgramme(
            root, programme.name == groupProgramme().name ? Programme::Groups14 : Programme::OpenClass);
        !s)
        return s.error();
    Result<int> heats = buildSchedule(root, programme, dateTimeText);
    if (!heats)
        return heats.error();
    out.heats = *heats;
    return out;
}

} // namespace hb
