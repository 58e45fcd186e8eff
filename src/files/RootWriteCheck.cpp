#include "files/RootWriteCheck.h"

#include "files/DataFiles.h"

#include <QDir>
#include <QTemporaryFile>

namespace hb {

Status checkRootWritable(const DataRoot &root)
{
    for (const QLatin1StringView folder : { files::systemFolder, files::raceResultsFolder }) {
        const QString dir = root.data(folder);
        const QString shown = QDir::toNativeSeparators(dir);
        if (!QDir().mkpath(dir))
            return Error { shown, QStringLiteral("the folder cannot be made") };
        // A name no one else would choose; the file goes again when the check ends.
        QTemporaryFile probe(dir + QStringLiteral("/.heatboard-write-check-XXXXXX"));
        if (!probe.open()) {
            return Error { shown,
                probe.error() == QFileDevice::PermissionsError ? QStringLiteral("permission denied")
                                                               : probe.errorString() };
        }
        if (probe.write("x", 1) != 1 || !probe.flush())
            return Error { shown, QStringLiteral("nothing can be written there; the disk may be full") };
    }
    return {};
}

QString rootNotWritableMessage(const DataRoot &root, const Error &why)
{
    return QStringLiteral("Heatboard cannot write to its data folder %1 (%2), so no heat can be recorded.\n"
                          "Make the folder writable, or start Heatboard with --root DIR on a folder that is.")
        .arg(QDir::toNativeSeparators(root.root()), why.text());
}

} // namespace hb
