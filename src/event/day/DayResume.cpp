/*
 * Works out whether an interrupted list of heats can go on, and from which heat. resumeOffer reads
 * the stand from the state file and passes it to checkStand, which sets its heats and recorded
 * order against the results file and brings a copy of it up to date. The findings then become an
 * offer or a problem. A stand of the previous version takes its order from recordFromFiles
 * instead, and a standings pass cut short is recognised through mergedTiesArchive.
 */
#include "event/day/DayResume.h"

#include "event/heat/HeatList.h"
#include "event/heat/RaceHeat.h"
#include "event/record/ProgrammeProgress.h"
#include "event/registry/Entrant.h"
#include "event/registry/HeatSchedule.h"
#include "event/registry/LateChanges.h"
#include "event/registry/NameCharacters.h"
#include "event/registry/Registry.h"
#include "files/DataFiles.h"
#include "files/TextFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <algorithm>

namespace hb {

namespace {

// The heats of the stand's list: a regular programme's from its heat file.
Result<std::vector<HeatLanes>> heatsOfStand(const DataRoot &root, const DayStand &stand)
{
    if (listPhase(stand.stage, stand.archivePending) == DayPhase::RegularHeats) {
        const Result<std::vector<HeatLanes>> heats = scheduledHeats(root, programmeOf(stand.stage));
        if (!heats)
            return heats.error();
        // Heats beyond the stand's count are dropped: with 12 scheduled and a heatCount of 10, the
        // first 10 remain. A shorter schedule is returned as it is.
        std::vector<HeatLanes> list = *heats;
        if (int(list.size()) > stand.heatCount)
            list.resize(size_t(stand.heatCount));
        return list;
    }
    return std::vector<HeatLanes>(stand.heats.begin(), stand.heats.end());
}

// The entrants a tie-breaker's or the final's heats may name: the Groups 1-4
// racers of the registry, and those withdrawn after racing.
Result<QSet<QString>> registeredEntrants(const DataRoot &root)
{
    const Result<RegistryRead> registry = readRegistry(registryPath(root));
    if (!registry)
        return registry.error();
    QSet<QString> entrants;
    // The names are kept in heatText form because checkStand compares them directly with the lane
    // texts.
    for (const RegistryEntry &e : registry->entries) {
        if (e.groupCode >= 1 && e.groupCode <= 4)
            entrants.insert(Entrant::of(e).heatText());
    }
    entrants.unite(withdrawnEntrants(root, groupProgramme().name));
    return entrants;
}

} // namespace

QString dayDigest(const DataRoot &root)
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (const QString &path : { registryPath(root), heatFilePath(root, Programme::Groups14),
             heatFilePath(root, Programme::OpenClass) }) {
        const Result<QByteArray> bytes = readFileOrEmpty(path);
        // A failed read feeds a fixed marker instead, so a digest comes out either way.
        hash.addData(bytes ? *bytes : QByteArray("<unreadable>"));
        // The zero byte closes each file's bytes: without it "ab" then "c" would hash the same as
        // "a" then "bc".
        hash.addData(QByteArrayView("\0", 1));
    }
    return QString::fromLatin1(hash.result().toHex());
}

QString mergedTiesArchive(const DataRoot &root, const RecordOrder &order, const std::vector<HeatLanes> &heats)
{
    if (order.count() == 0)
        return {};
    const Result<QStringList> live
        = recordDifferences(order, heats, resultsFilePath(root, ResultsList::TieBreaker));
    // When the live results cannot be read or already agree with the order, no archive copy is
    // looked for.
    if (!live || live->isEmpty())
        return {};
    QDir folder(root.data(files::raceResultsFolder));
    // QDir::Time puts the latest modified copy first, which front() below relies on. Older copies
    // are not tried when the newest differs.
    const QFileInfoList copies = folder.entryInfoList(
        { QString(files::tiesResultsArchive) + QStringLiteral("_*.old") }, QDir::Files, QDir::Time);
    if (copies.isEmpty())
        return {};
    const QString newest = copies.front().filePath();
    const Result<QStringList> archived = recordDifferences(order, heats, newest);
    return archived && archived->isEmpty() ? newest : QString();
}

TakenRecord recordFromFiles(const DataRoot &root, const DayStand *stand)
{
    TakenRecord out;
    for (ResultsList list : AllResultsLists) {
        // Starts as an empty list, so a tie-breaker or final that is not the stand's own list, or
        // has no stand at all, is skipped below.
        Result<std::vector<HeatLanes>> heats = std::vector<HeatLanes> {};
        if (list == ResultsList::Groups14 || list == ResultsList::OpenClass)
            heats = scheduledHeats(
                root, list == ResultsList::OpenClass ? Programme::OpenClass : Programme::Groups14);
        else if (stand && stand->list() == list)
            heats = heatsOfStand(root, *stand);
        if (!heats || heats->empty())
            continue;
        const Result<OrderFromFile> taken = orderFromFile(*heats, resultsFilePath(root, list));
        if (!taken)
            continue;
        out.record.of(list) = taken->order;
        if (const QString words = assumedOrderWords(*taken); !words.isEmpty())
            out.notes.append(words);
    }
    return out;
}

Result<CheckedStand> checkStand(const DataRoot &root, const DayStand &stand)
{
    // Changes go into d, the copy inside out, while stand keeps what was read. left stays false on
    // the returns for strangers and differences.
    CheckedStand out { stand, false, {}, {}, {}, false };
    DayStand &d = out.stand;
    // A stand without a digest is not counted as another day's.
    out.otherDay = !stand.day.isEmpty() && stand.day != dayDigest(root);
    const Result<std::vector<HeatLanes>> heats = heatsOfStand(root, stand);
    if (!heats)
        return heats.error();
    if (listPhase(stand.stage, stand.archivePending) != DayPhase::RegularHeats) {
        // A tie-breaker's or the final's heats come from the state file alone:
        // each racer in them must be one of this day's.
        const Result<QSet<QString>> registered = registeredEntrants(root);
        if (!registered)
            return registered.error();
        for (const HeatLanes &h : *heats) {
            for (const QString &lane : h) {
                if (!RaceHeat::isEmptyLane(lane) && !registered->contains(lane)
                    && !out.strangers.contains(lane))
                    out.strangers.append(lane);
            }
        }
        if (!out.strangers.isEmpty())
            return out;
    }
    const QString results = resultsFilePath(root, stand.list());
    if (stand.previousVersion) {
        // The order comes from the results file itself here, so there is nothing to compare and
        // differences stays empty.
        const TakenRecord taken = recordFromFiles(root, &stand);
        d.record = taken.record;
        out.notes = taken.notes;
    } else {
        const Result<QStringList> differs = recordDifferences(stand.order(), *heats, results);
        if (!differs)
            return differs.error();
        // A pass that merged the tie-breaker and emptied its results is done again from their copy.
        const bool mergedBefore = stand.list() == ResultsList::TieBreaker && stand.standingsPassDue
            && !mergedTiesArchive(root, stand.order(), *heats).isEmpty();
        // With mergedBefore set, the emptied file is expected to differ; without this exception a
        // crash in the middle of the pass would keep the day from going on.
        if (!differs->isEmpty() && !mergedBefore) {
            out.differences = *differs;
            return out;
        }
    }

    // Uses d.order() and not stand.order(), since the record may just have been replaced from the
    // files.
    const std::vector<int> left = heatsLeft(d.order(), *heats);
    if (left.empty()) {
        const DayPhase phase = listPhase(d.stage, d.archivePending);
        if (phase == DayPhase::RegularHeats && d.stage == DayStage::GroupHeats) {
            // Every heat is recorded and the programme's end was never reached: its pass follows.
            d.stage = DayStage::TieBreakers;
            d.archivePending = true;
            d.standingsPassDue = true;
        } else if (phase == DayPhase::TieBreakers && stand.previousVersion) {
            d.standingsPassDue = true;
        }
        // Nothing is left to race, so the console rests on the last heat, and on 1 at the least.
        d.currentHeat = std::max(1, d.heatCount);
        out.left = d.standingsPassDue;
        return out;
    }
    // The pass follows the last heat, so a flag still set is cleared while heats remain.
    d.standingsPassDue = false;
    // The heat on the console, unless it is recorded: then the next heat left.
    if (std::find(left.begin(), left.end(), d.currentHeat) == left.end())
        d.currentHeat = nextHeatLeft(left, d.currentHeat);
    out.left = true;
    return out;
}

ResumeOffer resumeOffer(const DataRoot &root)
{
    ResumeOffer offer;
    const Result<DayStand> read = readDayStand(root);
    if (!read) {
        offer.problem = ResumeOffer::Problem { ResumeOffer::Unreadable::StateFile, read.error(), {} };
        return offer;
    }
    // No list under way is not a problem: the offer goes back empty.
    if (!read->underWay || read->heatCount <= 0)
        return offer;
    const Result<CheckedStand> checked = checkStand(root, *read);
    if (!checked) {
        offer.problem = ResumeOffer::Problem { ResumeOffer::Unreadable::ResultsFiles, checked.error(), {} };
        return offer;
    }
    // Another digest alone is tolerated, since a late change alters it too; only together with
    // differences does it mean another day. Strangers are enough by themselves. This test has to
    // come before the next one, which would report the same differences as RecordDiffers.
    if (!checked->strangers.isEmpty() || (checked->otherDay && !checked->differences.isEmpty())) {
        offer.problem = ResumeOffer::Problem { ResumeOffer::Unreadable::AnotherDay,
            Error { QString(files::raceDayState), QStringLiteral("is of another day") },
            checked->strangers.isEmpty()
                ? checked->differences
                : QStringList { QStringLiteral("it names %1, whom nobody registered")
                                    .arg(checked->strangers.join(QStringLiteral(", "))) } };
        return offer;
    }
    if (!checked->differences.isEmpty()) {
        offer.problem = ResumeOffer::Problem { ResumeOffer::Unreadable::RecordDiffers,
            Error {
                QString(files::raceDayState), QStringLiteral("does not say what the results files hold") },
            checked->differences };
        return offer;
    }
    offer.stand = checked->stand;
    offer.notes = checked->notes;
    offer.offered = checked->left;
    if (offer.offered) {
        // Asked only when something is left. A hold-up withdraws the offer but leaves the stand
        // and notes filled in.
        offer.heldUp = namesHoldingUpRacing(root, programmeOf(offer.stand.stage));
        offer.offered = offer.heldUp.isEmpty();
    }
    return offer;
}

} // namespace hb
