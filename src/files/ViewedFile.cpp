#include "files/ViewedFile.h"

#include "files/TextCodec.h"
#include "files/TextFile.h"
#include "files/TextForm.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace hb {

QStringList viewedLines(const QByteArray &raw)
{
    const SingleByteForm form = singleByteForm(raw);
    // A character the files cannot hold is still shown as the editor saved it.
    QString text = form.found == SingleByteForm::Found::Unstorable
        ? QString::fromUtf8(form.hadMark ? raw.mid(3) : raw)
        : decodeText(form.bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    QStringList lines = text.split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast(); // the end of the last line, not a line of its own
    return lines;
}

ViewedFile readForViewing(const QString &path)
{
    ViewedFile viewed;
    viewed.path = path;
    const QFileInfo info(path);
    if (!info.isFile()) {
        viewed.missing = true;
        viewed.problem = QStringLiteral("The file \"%1\" was not found.\nIt is expected at %2")
                             .arg(info.fileName(), QDir::toNativeSeparators(path));
        return viewed;
    }
    if (info.size() > MaxReadBytes) {
        viewed.problem = QStringLiteral("%1 is too large to show (%2 MB).")
                             .arg(QDir::toNativeSeparators(path))
                             .arg(info.size() / (1024 * 1024));
        return viewed;
    }
    const Result<QByteArray> raw = readFile(path);
    if (!raw) {
        viewed.problem = raw.error().text();
        return viewed;
    }
    viewed.lines = viewedLines(*raw);
    return viewed;
}

namespace {
QString megabytes(qint64 bytes)
{
    return QString::number(double(bytes) / (1024.0 * 1024.0), 'f', 1);
}
} // namespace

ViewedFile readStartForViewing(const QString &path)
{
    ViewedFile viewed;
    viewed.path = path;
    const QFileInfo info(path);
    if (!info.isFile()) {
        viewed = readForViewing(path); // its words for a missing file
        return viewed;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        viewed.problem = QStringLiteral("%1 could not be opened: %2.")
                             .arg(QDir::toNativeSeparators(path), file.errorString());
        return viewed;
    }
    QByteArray raw = file.read(ViewerBytes);
    const bool whole = file.atEnd();
    if (!whole) {
        // Cut at a line end near the limit, or at least not inside a character.
        if (const qsizetype lineEnd = raw.lastIndexOf('\n'); lineEnd > raw.size() - 64 * 1024)
            raw.truncate(lineEnd + 1);
        else
            while (!raw.isEmpty() && (static_cast<unsigned char>(raw.back()) & 0xC0) == 0x80)
                raw.chop(1);
    }
    QStringList notes;
    if (raw.isEmpty() && whole)
        notes << QStringLiteral("This file is empty: nothing has been written to it yet.");
    if (!whole)
        notes << QStringLiteral(
            "This file is %1 MB: only its first %2 MB are shown. Open it in another program "
            "to see all of it.")
                     .arg(megabytes(info.size()), megabytes(raw.size()));
    viewed.lines = viewedLines(raw);
    bool cut = false;
    for (QString &line : viewed.lines) {
        if (line.size() > ViewerLineChars) {
            line.truncate(ViewerLineChars);
            line += QStringLiteral(" ...");
            cut = true;
        }
    }
    if (cut)
        notes << QStringLiteral("Lines longer than %1 characters are shown cut short (\" ...\").")
                     .arg(ViewerLineChars);
    viewed.note = notes.join(u' ');
    return viewed;
}

} // namespace hb
