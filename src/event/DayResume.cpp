#include "event/DayResume.h"

#include "event/ProgrammeProgress.h"
#include "files/DataFiles.h"

#include <algorithm>

namespace hb {

namespace {

// The heats of the stand's list: a regular programme's from its heat file.
Result<std::vector<HeatLanes>> heatsOfStand(const DataRoot &root, const DayStand &stand)
{
    if (listPhase(stand.mode) == DayPhase::RegularHeats) {
        const Result<std::vector<HeatLanes>> heats = scheduledHeats(root, stand.mode.programme);
        if (!heats)
            return heats.error();
        std::vector<HeatLanes> list = *heats;
        if (int(list.size()) > stand.heatCount)
            list.resize(size_t(stand.heatCount));
        return list;
    }
    return std::vector<HeatLanes>(stand.heats.begin(), stand.heats.end());
}

} // namespace

TakenRecord recordFromFiles(const DataRoot &root, const DayStand *stand)
{
    TakenRecord out;
    for (ResultsList list : AllResultsLists) {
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
    CheckedStand out { stand, false, {}, {} };
    DayStand &d = out.stand;
    const Result<std::vector<HeatLanes>> heats = heatsOfStand(root, stand);
    if (!heats)
        return heats.error();
    const QString results = resultsFilePath(root, stand.list());
    if (stand.previousVersion) {
        const TakenRecord taken = recordFromFiles(root, &stand);
        d.record = taken.record;
        out.notes = taken.notes;
    } else {
        Result<QStringList> differs = recordDifferences(stand.order(), *heats, results);
        if (!differs)
            return differs.error();
        if (!differs->isEmpty()) {
            out.differences = *differs;
            return out;
        }
    }

    const std::vector<int> left = heatsLeft(d.order(), *heats);
    if (left.empty()) {
        const DayPhase phase = listPhase(d.mode);
        if (phase == DayPhase::RegularHeats && d.mode.programme == Programme::Groups14
            && !d.mode.regularHeatsDone) {
            // Every heat is recorded and the programme's end was never reached: its pass follows.
            d.mode.regularHeatsDone = true;
            d.mode.archivePending = true;
            d.standingsPassDue = true;
        } else if (phase == DayPhase::TieBreakers && stand.previousVersion) {
            d.standingsPassDue = true;
        }
        d.currentHeat = std::max(1, d.heatCount);
        out.left = d.standingsPassDue;
        return out;
    }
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
    if (!read->underWay || read->heatCount <= 0)
        return offer;
    const Result<CheckedStand> checked = checkStand(root, *read);
    if (!checked) {
        offer.problem = ResumeOffer::Problem { ResumeOffer::Unreadable::ResultsFiles, checked.error(), {} };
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
    return offer;
}

} // namespace hb
