#include "files/ViewedFile.h"

#include "files/TextCodec.h"
#include "files/TextFile.h"
#include "files/TextForm.h"

#include <QDir>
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

} // namespace hb
