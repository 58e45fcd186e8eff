#include "files/TextFile.h"

#include "files/Formats.h"
#include "files/OwnWrites.h"
#include "files/TextForm.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace hb {

namespace {

QString plainReason(const QFileDevice &f)
{
    switch (f.error()) {
    case QFileDevice::NoError:
        // A short write sets no error of its own: the disk is full or the file too large.
        return QStringLiteral("not everything could be written; the disk may be full");
    case QFileDevice::OpenError:
        if (!QFileInfo(f.fileName()).absoluteDir().exists())
            return QStringLiteral("its folder does not exist");
        break;
    case QFileDevice::PermissionsError: return QStringLiteral("permission denied");
    case QFileDevice::ResizeError:
    case QFileDevice::WriteError:
        if (f.errorString().contains(QLatin1String("space"), Qt::CaseInsensitive))
            return QStringLiteral("the disk is full");
        break;
    default: break;
    }
    return f.errorString();
}

QString unstorableReason(const SingleByteForm &form)
{
    return QStringLiteral("is in UTF-8 and holds the character \"%1\" on line %2, which is not in the files' "
                          "character set (Latin-1)")
        .arg(form.character)
        .arg(form.line);
}

QString convertedNotice(const QString &path)
{
    return QStringLiteral("%1 had been saved in UTF-8 (by a text editor, perhaps); it was rewritten in "
                          "Heatboard's own character set (Latin-1), with the same text.")
        .arg(QDir::toNativeSeparators(path));
}

// Rewrites a UTF-8 file in the files' own form. Returns the notice for the
// official, or why the file could not be rewritten.
Result<QString> rewriteInSingleByteForm(const QString &path, const QByteArray &bytes)
{
    if (Status s = writeFileAtomic(path, bytes); !s)
        return fileError(path,
            QStringLiteral("is in UTF-8 and could not be rewritten in Heatboard's own "
                           "character set (")
                + s.error().reason + u')');
    return convertedNotice(path);
}

} // namespace

Status createEmpty(const QString &path)
{
    return writeFileAtomic(path, QByteArray());
}

Status putInSingleByteForm(const QString &path, QStringList *notices)
{
    // A file all ASCII as our own last write left it is in that form already:
    // a growing log is not read whole at every heat.
    if (const std::optional<OwnWrite> own = ownWriteStillThere(path); own && own->isAscii())
        return {};
    if (!QFileInfo::exists(path))
        return {};
    Result<QByteArray> raw = readFile(path);
    if (!raw)
        return {}; // the write that follows says what is wrong with the file
    const SingleByteForm form = singleByteForm(*raw);
    if (form.found == SingleByteForm::Found::Unstorable)
        return fileError(path, unstorableReason(form));
    if (form.found == SingleByteForm::Found::Utf8) {
        Result<QString> converted = rewriteInSingleByteForm(path, form.bytes);
        if (!converted)
            return converted.error();
        if (notices)
            notices->append(*converted);
    }
    return {};
}

Status appendToFile(const QString &path, const QByteArray &bytes, QStringList *notices)
{
    // Nothing beyond ASCII goes into a file in UTF-8: it would mix two character sets.
    if (QFileInfo::exists(path) && beyondAscii(bytes)) {
        if (Status s = putInSingleByteForm(path, notices); !s)
            return fileError(path, s.error().reason + QStringLiteral("; nothing was added to it"));
    }
    return appendUtf8ToFile(path, bytes);
}

Status appendUtf8ToFile(const QString &path, const QByteArray &bytes)
{
    const FileStamp stampBefore = fileStamp(path);
    const bool existed = stampBefore.exists;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return fileError(path, QStringLiteral("cannot be opened to add to it (") + plainReason(f) + u')');
    const qint64 before = f.size();
    const qint64 written = f.write(bytes);
    bool ok = written == bytes.size();
    if (ok && ::fsync(f.handle()) != 0)
        ok = false;
    if (!ok) {
        // Take back a partial record so the file never holds half a line.
        const QString why = written == bytes.size()
            ? QString::fromLocal8Bit(std::strerror(errno)) // fsync failed
            : plainReason(f);
        f.resize(before);
        ::fsync(f.handle());
        f.close();
        return fileError(path, QStringLiteral("could not be added to (") + why + u')');
    }
    f.close();
    noteAppended(path, stampBefore, bytes);
    // A new file lasts only once its folder holds it on disk too.
    if (!existed)
        return syncFolderOf(path);
    return {};
}

Status truncateFile(const QString &path, qint64 size)
{
    if (!QFileInfo::exists(path))
        return {}; // nothing was added to take back
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite | QIODevice::ExistingOnly))
        return fileError(
            path, QStringLiteral("cannot be opened to take back its last lines (") + plainReason(f) + u')');
    if (f.size() > size && (!f.resize(size) || ::fsync(f.handle()) != 0))
        return fileError(
            path, QStringLiteral("its last lines could not be taken back (") + plainReason(f) + u')');
    f.close();
    noteChangedByUs(path);
    return {};
}

Result<QByteArray> readFile(const QString &path)
{
    QFile f(path);
    if (!f.exists())
        return fileError(path, QStringLiteral("is missing"));
    if (!f.open(QIODevice::ReadOnly))
        return fileError(path, QStringLiteral("cannot be read (") + plainReason(f) + u')');
    if (f.size() > MaxReadBytes)
        return fileError(path, QStringLiteral("is far too large to be a Heatboard file"));
    QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return fileError(path, QStringLiteral("could not be read (") + plainReason(f) + u')');
    return bytes;
}

Result<QByteArray> readFileOrEmpty(const QString &path)
{
    if (!QFileInfo::exists(path))
        return QByteArray();
    return readFile(path);
}

bool fileExists(const QString &path)
{
    return QFileInfo(path).isFile();
}

Status copyFile(const QString &src, const QString &dst)
{
    Result<QByteArray> content = readFile(src);
    if (!content)
        return content.error();
    return writeFileAtomic(dst, *content);
}

Result<TextContent> textContent(const QString &path, const QByteArray &raw)
{
    SingleByteForm form = singleByteForm(raw);
    switch (form.found) {
    case SingleByteForm::Found::SingleByte: break;
    case SingleByteForm::Found::Unstorable:
        return fileError(path,
            unstorableReason(form)
                + QStringLiteral("; it was not read. Replace that character in a text "
                                 "editor and save the file again"));
    case SingleByteForm::Found::Utf8: {
        Result<QString> converted = rewriteInSingleByteForm(path, form.bytes);
        // Read either way; a file left in UTF-8 takes nothing
        // beyond ASCII until it can be rewritten (see appendToFile).
        const QString notice = converted
            ? *converted
            : converted.error().text() + QStringLiteral("; it was read all the same.");
        return TextContent { std::move(form.bytes), notice };
    }
    }
    return TextContent { std::move(form.bytes), QString() };
}

Result<TextContent> readTextFile(const QString &path)
{
    Result<QByteArray> raw = readFile(path);
    if (!raw)
        return raw.error();
    return textContent(path, *raw);
}

Result<TextContent> readTextFileOrEmpty(const QString &path)
{
    if (!QFileInfo::exists(path))
        return TextContent {};
    return readTextFile(path);
}

QString archiveFileName(const QString &base, const QDateTime &when, int copy)
{
    const QString stamp = base + u'_' + formatMmDdYy(when) + u'_' + formatHhMmSs(when);
    return copy <= 1 ? stamp + QStringLiteral(".old")
                     : stamp + u'_' + QString::number(copy) + QStringLiteral(".old");
}

} // namespace hb
