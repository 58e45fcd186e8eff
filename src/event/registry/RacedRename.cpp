#include "event/registry/RacedRename.h"

#include "event/core/DayState.h"
#include "event/heat/HeatList.h"
#include "event/registry/FrozenSchedule.h"
#include "event/registry/HeatSchedule.h"
#include "event/registry/LateChanges.h"
#include "event/registry/TieBreakerRename.h"
#include "files/Archive.h"
#include "files/AtomicFile.h"
#include "files/TextCodec.h"
#include "files/TextFile.h"

#include <QDir>

namespace hb {

namespace {

// The entrant as a field of the heat and results files: "ANNA BELL - 12",
// quotes included, so only whole fields match.
QByteArray quotedField(const QString &entrant)
{
    return '"' + encodeText(entrant) + '"';
}

QList<ProgrammeFiles> programmes()
{
    return { groupProgramme(), openClassProgramme() };
}

Result<QByteArray> readRaw(const QString &path)
{
    Result<TextContent> text = readTextFileOrEmpty(path);
    if (!text)
        return text.error();
    return text->bytes;
}

} // namespace

QStringList frozenProgrammesWith(const DataRoot &root, const QString &entrant)
{
    QStringList out;
    for (const ProgrammeFiles &p : programmes()) {
        Result<QByteArray> heats = readRaw(root.data(p.heatFile));
        if (heats && heats->contains(quotedField(entrant)) && hasRecordedHeat(root, p))
            out << p.name;
    }
    return out;
}

Result<QStringList> renameRacedEntrant(const DataRoot &root, const QString &from, const QString &to,
    const QDateTime &when, const QString &dateTimeText)
{
    QStringList said;
    const QStringList frozen = frozenProgrammesWith(root, from);
    for (const ProgrammeFiles &p : programmes()) {
        if (!frozen.contains(p.name))
            continue;
        const QString heatPath = root.data(p.heatFile);
        const QString resultsPath = root.data(p.resultsFile);
        const QString sheetPath = root.data(p.laneSheet);
        Result<QByteArray> heats = readRaw(heatPath);
        if (!heats)
            return heats.error();
        Result<QByteArray> results = readRaw(resultsPath);
        if (!results)
            return results.error();

        // Copies first: the rename is undone from them by hand if need be.
        QStringList copies;
        const std::pair<QString, QString> archived[] = { { heatPath, p.heatArchive },
            { sheetPath, p.laneSheetArchive }, { resultsPath, p.resultsArchive } };
        for (const auto &[path, base] : archived) {
            if (!fileExists(path))
                continue;
            Result<QString> copy = archiveCopy(root, path, base, when);
            if (!copy)
                return Error { copy.error().subject,
                    copy.error().reason + QStringLiteral("; so %1 was not renamed").arg(from) };
            if (!copy->isEmpty())
                copies << QDir::toNativeSeparators(*copy);
        }

        QByteArray renamedHeats = *heats;
        renamedHeats.replace(quotedField(from), quotedField(to));
        DayState list;
        const HeatListLoad load = parseHeatList(renamedHeats, heatPath, list);
        std::vector<ScheduledHeat> scheduled;
        for (int k = 1; k <= load.count; ++k)
            scheduled.push_back(list.heat(k));
        const ScheduleFiles files = composeScheduleFiles(scheduled, p.title, dateTimeText);
        QByteArray renamedResults = *results;
        renamedResults.replace(quotedField(from), quotedField(to));

        if (Status s = writeFileAtomic(heatPath, renamedHeats); !s)
            return s.error();
        if (Status s = writeFileAtomic(sheetPath, files.laneSheet); !s)
            return s.error();
        if (Status s = writeFileAtomic(resultsPath, renamedResults); !s)
            return s.error();
        // His score, worked out from those heats, keeps its place among the others.
        const QString scoresPath = root.data(p.scoresFile);
        const Result<QByteArray> scores = readRaw(scoresPath);
        if (!scores)
            return scores.error();
        if (scores->contains(quotedField(from))) {
            QByteArray renamedScores = *scores;
            renamedScores.replace(quotedField(from), quotedField(to));
            if (Status s = writeFileAtomic(scoresPath, renamedScores); !s)
                return s.error();
        }
        said << QStringLiteral("%1 is now %2 in the heats of %3, those raced included: his recorded heats "
                               "and their times stay his. The files as they were are kept as %4.")
                    .arg(from, to, p.name, copies.join(QLatin1String(", ")));
    }

    // A tie-breaker or final of Groups 1-4 set up with him races on under the new text.
    if (frozen.contains(groupProgramme().name)) {
        Result<QStringList> later = renameInTieBreakersAndFinal(root, from, to, when);
        if (!later)
            return later.error();
        said += *later;
    }

    // A late change that names him names him by the new text too.
    Result<QList<LateChange>> late = readLateChanges(root);
    if (!late)
        return late.error();
    QList<LateChange> changes = *late;
    bool renamed = false;
    for (LateChange &c : changes) {
        if (c.entrant == from) {
            c.entrant = to;
            renamed = true;
        }
    }
    if (renamed) {
        if (Status s = writeLateChanges(root, changes); !s)
            return s.error();
    }
    return said;
}

} // namespace hb
