/*
 * Carries a racer's new entrant text through the tie-breaker and overall final files and the day's
 * state. The work has three stages: the new contents are prepared in memory, the results files are
 * archived, and only then is anything rewritten. A failure to read or to copy therefore returns
 * while these files still hold the old text. The files are changed as bytes, whole quoted fields
 * at a time, while the state is read into a DayStand and its entrants are compared one by one.
 */
#include "event/registry/TieBreakerRename.h"

#include "event/core/OverallFiles.h"
#include "event/core/TieFiles.h"
#include "event/record/DayStand.h"
#include "files/Archive.h"
#include "files/AtomicFile.h"
#include "files/DataFiles.h"
#include "files/TextCodec.h"
#include "files/TextFile.h"

#include <QDir>

namespace hb {

namespace {

// The entrant as a quoted field, so only whole fields match.
QByteArray quotedField(const QString &entrant)
{
    // The closing quote matters: "ANNA BELL - 12" must not match the start of "ANNA BELL - 123".
    // The text is encoded first because it is compared with the raw bytes of the file.
    return '"' + encodeText(entrant) + '"';
}

struct NamingFile {
    QString path;
    QString archiveBase; // empty: a record written from the state, not archived
};

QList<NamingFile> namingFiles(const DataRoot &root)
{
    QList<NamingFile> files { { tiesResultsPath(root), QString(files::tiesResultsArchive) },
        { overallResultsPath(root), QString(files::overallResultsArchive) },
        { overallEntrantsPath(root), {} }, { overallRacesPath(root), {} } };
    for (int g = 1; g <= 4; ++g) {
        files.append({ tieListPath(root, g), {} });
        for (TieAt at : { TieAt::First, TieAt::Second, TieAt::Third })
            files.append({ tieRacesPath(root, g, at), {} });
    }
    return files;
}

// Sets the flag but never clears it, so one flag can gather the result of many calls.
void rename(QString &entrant, const QString &from, const QString &to, bool &changed)
{
    if (entrant == from) {
        entrant = to;
        changed = true;
    }
}

} // namespace

Result<QStringList> renameInTieBreakersAndFinal(
    const DataRoot &root, const QString &from, const QString &to, const QDateTime &when)
{
    // What names him, read before anything is written.
    struct Renamed {
        NamingFile file;
        QByteArray bytes;
    };
    QList<Renamed> renamed;
    for (const NamingFile &f : namingFiles(root)) {
        // A file that is not there is passed over, so a day without a tie-breaker or final is no
        // error.
        if (!fileExists(f.path))
            continue;
        Result<TextContent> text = readTextFileOrEmpty(f.path);
        if (!text)
            return text.error();
        if (!text->bytes.contains(quotedField(from)))
            continue;
        // Replaces every occurrence in a copy of the bytes; the file itself is not touched until
        // the copies are made.
        renamed.append({ f, QByteArray(text->bytes).replace(quotedField(from), quotedField(to)) });
    }
    // Read before the first write, so an unreadable state stops the rename with the files
    // unchanged.
    const Result<DayStand> read = readDayStand(root);
    if (!read)
        return read.error();
    DayStand stand = *read;
    bool standChanged = false;
    if (stand.tieBreaker.tie) {
        for (TiedRacer &r : stand.tieBreaker.tie->racers)
            rename(r.entrant, from, to, standChanged);
    }
    for (DayStand::Heat &h : stand.heats) {
        for (QString &lane : h)
            rename(lane, from, to, standChanged);
    }
    for (QString &e : stand.overallFinal.entrants)
        rename(e, from, to, standChanged);
    if (stand.pendingHeat) {
        for (LaneOutcome &l : stand.pendingHeat->outcome.lanes)
            rename(l.entrant, from, to, standChanged);
    }

    // Copies first: the rename is undone from them by hand if need be.
    QStringList copies;
    for (const Renamed &r : renamed) {
        if (r.file.archiveBase.isEmpty())
            continue;
        Result<QString> copy = archiveCopy(root, r.file.path, r.file.archiveBase, when);
        if (!copy)
            return Error { copy.error().subject,
                copy.error().reason + QStringLiteral("; so %1 was not renamed").arg(from) };
        // An empty path means there is no copy to name in the message.
        if (!copy->isEmpty())
            copies << QDir::toNativeSeparators(*copy);
    }
    // Each file is replaced on its own, and the day's state follows last. When a failed rename is
    // repeated, files already done no longer hold the old text and are skipped.
    for (const Renamed &r : renamed) {
        if (Status s = writeFileAtomic(r.file.path, r.bytes); !s)
            return s.error();
    }
    if (standChanged) {
        if (Status s = writeDayStand(root, stand); !s)
            return s.error();
    }
    if (renamed.isEmpty() && !standChanged)
        return QStringList {};
    QString said = QStringLiteral("%1 is now %2 in the tie-breaker and the overall final too: the heats "
                                  "still to race name him so, and his times stay his.")
                       .arg(from, to);
    if (!copies.isEmpty())
        said += QStringLiteral(" The results as they were are kept as %1.")
                    .arg(copies.join(QLatin1String(", ")));
    return QStringList { said };
}

} // namespace hb
