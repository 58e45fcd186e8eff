#include "event/DayResume.h"

#include "event/ProgrammeProgress.h"
#include "event/final/OverallFiles.h"
#include "event/heat/HeatList.h"
#include "event/scoring/GroupFiles.h"
#include "event/scoring/OpenClassFiles.h"
#include "event/ties/TieFiles.h"

#include <algorithm>

namespace hb {

namespace {

QString heatsRecorded(int recorded)
{
    if (recorded <= 0)
        return QStringLiteral("no heat is recorded yet");
    if (recorded == 1)
        return QStringLiteral("heat 1 is recorded");
    return QStringLiteral("heats 1-%1 are recorded").arg(recorded);
}

QString heatsHeld(int n)
{
    return n == 1 ? QStringLiteral("1 heat") : QStringLiteral("%1 heats").arg(n);
}

// How many heats of the stand's list the results files hold.
Result<int> recordedInFiles(const DataRoot &root, const DayStand &stand)
{
    switch (listPhase(stand.mode)) {
    case DayPhase::RegularHeats: {
        const bool open = stand.mode.programme == Programme::OpenClass;
        const Result<ProgrammeProgress> progress = programmeProgress(
            heatFilePath(root, stand.mode.programme), open ? ocResultsPath(root) : grp14ResultsPath(root));
        if (!progress)
            return progress.error();
        return progress->raced;
    }
    case DayPhase::TieBreakers: return recordedHeatCount(stand.heats, tiesResultsPath(root));
    case DayPhase::OverallFinal: return recordedHeatCount(stand.heats, overallResultsPath(root));
    }
    return 0;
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

CorrectedStand correctStand(const DayStand &stand, int recordedInFiles)
{
    CorrectedStand out { stand, QString() };
    const int files = std::clamp(recordedInFiles, 0, stand.heatCount);
    if (files == std::min(stand.recorded, stand.heatCount))
        return out;

    DayStand &d = out.stand;
    const DayPhase phase = listPhase(stand.mode);
    d.recorded = files;
    if (files >= d.heatCount) {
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
        d.currentHeat = files + 1;
        d.standingsPassDue = false;
        if (phase == DayPhase::RegularHeats) {
            d.mode.regularHeatsDone = false;
            d.mode.archivePending = false;
        }
    }
    out.note = QStringLiteral("The results files hold %1 of %2 and the day's state file said %3; "
                              "the results files are right, and Race Control goes on from them.")
                   .arg(heatsHeld(files), standListName(stand), heatsHeld(stand.recorded));
    return out;
}

QString resumeQuestion(const DayStand &stand)
{
    const QString next = stand.standingsPassDue ? QStringLiteral("the standings pass")
                                                : QStringLiteral("heat %1").arg(stand.currentHeat);
    return QStringLiteral("%1: %2. Go on with %3?")
        .arg(standListName(stand), heatsRecorded(stand.recorded), next);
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
    const Result<int> files = recordedInFiles(root, *read);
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
