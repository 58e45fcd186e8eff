/*
 * Copies a file into the race results folder under a time-stamped name that must still be free.
 * Both public functions go through copyInto and differ only in whether an existing file with the
 * same bytes is accepted as the copy.
 */
#include "files/Archive.h"

#include "files/DataFiles.h"
#include "files/TextFile.h"

#include <QDateTime>

namespace hb {

namespace {

// Far more copies than one second could see; a bound, so a folder full of
// names taken cannot keep the loop going.
constexpr int MaxCopiesPerSecond = 1000;

Result<QString> copyInto(const DataRoot &root, const QString &sourcePath, const QString &base,
    const QDateTime &when, bool sameIsMade)
{
    Result<QByteArray> content = readFile(sourcePath);
    if (!content)
        return content.error();
    if (content->isEmpty())
        return QString();
    const QString folder = root.data(files::raceResultsFolder + u'/');
    // A false from writeNewFile means the name is taken and the next number is tried; an error
    // ends the loop at once.
    for (int copy = 1; copy <= MaxCopiesPerSecond; ++copy) {
        const QString target = folder + archiveFileName(base, when, copy);
        Result<bool> made = writeNewFile(target, *content);
        if (!made)
            return made.error();
        if (*made)
            return target;
        // Compared only after the name proved taken. A file that differs or cannot be read is
        // passed over, and the copy gets the next number.
        if (sameIsMade) {
            const Result<QByteArray> there = readFile(target);
            if (there && *there == *content)
                return target;
        }
    }
    return fileError(folder + archiveFileName(base, when),
        QStringLiteral("has %1 copies made within the same second already; no further copy was made")
            .arg(MaxCopiesPerSecond));
}

} // namespace

Result<QString> archiveCopy(
    const DataRoot &root, const QString &sourcePath, const QString &base, const QDateTime &when)
{
    return copyInto(root, sourcePath, base, when, false);
}

Result<QString> archiveCopyOnce(
    const DataRoot &root, const QString &sourcePath, const QString &base, const QDateTime &when)
{
    return copyInto(root, sourcePath, base, when, true);
}

} // namespace hb
