#include "event/DayResume.h"

#include "event/ProgrammeProgress.h"
#include "event/RaceState.h"
#include "event/final/OverallFiles.h"
#include "event/heat/HeatList.h"
#include "event/scoring/GroupFiles.h"
#include "event/scoring/OpenClassFiles.h"
#include "event/ties/TieFiles.h"

#include <algorithm>

namespace hb {

namespace {

// Which heats of the stand's list the results files hold.
Result<std::vector<bool>> recordedInFiles(const DataRoot &root, const DayStand &stand)
{
    switch (listPhase(stand.mode)) {
    case DayPhase::RegularHeats: {
        const bool open = stand.mode.programme == Programme::OpenClass;
        RaceState schedule;
        const HeatListLoad heats = loadHeatList(heatFilePath(root, stand.mode.programme), schedule);
        if (!heats.problems.isEmpty())
            return Error { QString(), heats.problems.join(QLatin1Char(' ')) };
        std::vector<std::array<QString, 3>> list;
        for (int k = 1; k <= stand.heatCount; ++k)
            list.push_back({ schedule.heatLane(1, k), schedule.heatLane(2, k), schedule.heatLane(3, k) });
        return recordedHeatFlags(list, open ? ocResultsPath(root) : grp14ResultsPath(root));
    }
    case DayPhase::TieBreakers: return recordedHeatFlags(stand.heats, tiesResultsPath(root));
    case DayPhase::OverallFinal: return recordedHeatFlags(stand.heats, overallResultsPath(root));
    }
    return std::vector<bool> {};
}

} // namespace

CorrectedStand correctStand(const DayStand &stand, const std::vector<bool> &recordedInFiles)
{
    CorrectedStand out { stand, std::nullopt };
    std::vector<bool> files = recordedInFiles;
    files.resize(size_t(stand.heatCount), false);
    std::vector<bool> said = stand.recorded;
    said.resize(size_t(stand.heatCount), false);
    if (files == said)
        return out;

    DayStand &d = out.stand;
    const DayPhase phase = listPhase(stand.mode);
    d.recorded = files;
    const int next = d.firstUnrecorded();
    if (next == 0) {
        // The files hold the whole list: it is over, and its pass follows
        // where one does (Groups 1-4 and its tie-breakers).
        d.currentHeat = d.heatCount;
        const bool groups = stand.mode.programme == Programme::Groups14;
        if (phase == DayPhase::RegularHeats && groups) {
            d.mode.regularHeatsDone = true;
            d.mode.archivePending = true;
            d.standingsPassDue = true;
        } else {
            d.standingsPassDue = phase == DayPhase::TieBreakers;
        }
    } else {
        d.currentHeat = next;
        d.standingsPassDue = false;
        if (phase == DayPhase::RegularHeats) {
            d.mode.regularHeatsDone = false;
            d.mode.archivePending = false;
        }
    }
    out.mend = StandMend { d.recordedCount(), stand.recordedCount() };
    return out;
}

ResumeOffer resumeOffer(const DataRoot &root)
{
    ResumeOffer offer;
    const Result<DayStand> read = readDayStand(root);
    if (!read) {
        offer.problem = ResumeOffer::Problem { ResumeOffer::Unreadable::StateFile, read.error() };
        return offer;
    }
    if (!read->underWay || read->heatCount <= 0 || read->finished())
        return offer;
    const Result<std::vector<bool>> files = recordedInFiles(root, *read);
    if (!files) {
        offer.problem = ResumeOffer::Problem { ResumeOffer::Unreadable::ResultsFiles, files.error() };
        return offer;
    }
    const CorrectedStand corrected = correctStand(*read, *files);
    offer.mend = corrected.mend;
    offer.stand = corrected.stand;
    offer.offered = !offer.stand.finished();
    return offer;
}

} // namespace hb
