#include "event/day/RecordingCheck.h"

#include <QDir>
#include <QFileInfo>

namespace hb {

Status checkCanRecord(const QStringList &paths)
{
    for (const QString &path : paths) {
        const QFileInfo file(path);
        const QFileInfo folder(file.absolutePath());
        const QString shown = QDir::toNativeSeparators(path);
        if (!folder.isDir())
            return Error { QDir::toNativeSeparators(folder.filePath()),
                QStringLiteral("the folder is missing") };
        if (file.exists() && !file.isFile())
            return Error { shown, QStringLiteral("something that is not a file stands in its place") };
        // A record that replaces an earlier one rewrites the file beside it.
        if (!folder.isWritable())
            return Error { QDir::toNativeSeparators(folder.filePath()),
                QStringLiteral("the folder is read-only, so %1 cannot be written").arg(file.fileName()) };
        if (file.exists() && !file.isWritable())
            return Error { shown, QStringLiteral("the file is read-only") };
    }
    return {};
}

} // namespace hb
