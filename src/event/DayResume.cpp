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

QString heatsRecorded(const DayStand &stand)
{
    const int n = stand.recordedCount();
    if (n <= 0)
        return QStringLiteral("no heat is recorded yet");
    const int gap = stand.firstUnrecorded();
    if (gap != 0 && gap <= n) // not heats 1 to n: one before the last is missing
        return QStringLiteral("%1 heats are recorded, heat %2 is not").arg(n).arg(gap);
    if (n == 1)
        return QStringLiteral("heat 1 is recorded");
    return QStringLiteral("heats 1-%1 are recorded").arg(n);
}

QString heatsHeld(int n)
{
    return n == 1 ? QStringLiteral("1 heat") : QStringLiteral("%1 heats").arg(n);
}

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

QString standListName(const DayStand &stand)
{
    switch (listPhase(stand.mode)) {
    case DayPhase::RegularHeats:
        return stand.mode.programme == Programme::OpenClass ? QStringLiteral("Open Class")
                                                            : QStringLiteral("Groups 1-4");
    case DayPhase::TieBreakers: {
        // The pattern's digits are the tied places: 23 is "2-3".
        QStringList places;
        for (QChar c : QString::number(stand.tiePattern))
            places.append(QString(c));
        return QStringLiteral("Grp%1 %2 Tie").arg(stand.tieCheckGroup).arg(places.join(u'-'));
    }
    case DayPhase::OverallFinal: return QStringLiteral("OVERALL RACING");
    }
    return QString();
}

CorrectedStand correctStand(const DayStand &stand, const std::vector<bool> &recordedInFiles)
{
    CorrectedStand out { stand, QString() };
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
    out.note = QStringLiteral("The results files hold %1 of %2 and the day's state file said %3; "
                              "the results files are right, and Race Control goes on from them.")
                   .arg(heatsHeld(d.recordedCount()), standListName(stand), heatsHeld(stand.recordedCount()));
    return out;
}

QString resumeQuestion(const DayStand &stand)
{
    const QString next = stand.standingsPassDue ? QStringLiteral("the standings pass")
                                                : QStringLiteral("heat %1").arg(stand.currentHeat);
    return QStringLiteral("%1: %2. Go on with %3?").arg(standListName(stand), heatsRecorded(stand), next);
}

ResumeOffer resumeOffer(const DataRoot &root)
{
    ResumeOffer offer;
    const Result<DayStand> read = readDayStand(root);
    if (!read) {
        offer.notes.append(read.error().text()
            + QStringLiteral(". Race Control opens at the start; load the programme to go on."));
        return offer;
    }
    if (!read->underWay || read->heatCount <= 0 || read->finished())
        return offer;
    const Result<std::vector<bool>> files = recordedInFiles(root, *read);
    if (!files) {
        offer.notes.append(files.error().text()
            + QStringLiteral(". How far the day stands cannot be told, so Race Control opens at the start."));
        return offer;
    }
    const CorrectedStand corrected = correctStand(*read, *files);
    if (!corrected.note.isEmpty())
        offer.notes.append(corrected.note);
    offer.stand = corrected.stand;
    if (offer.stand.finished())
        return offer;
    offer.offered = true;
    offer.question = resumeQuestion(offer.stand);
    return offer;
}

} // namespace hb
