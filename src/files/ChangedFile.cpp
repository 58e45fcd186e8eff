#include "files/ChangedFile.h"

#include "files/AtomicFile.h"

#include <QFile>
#include <QFileInfo>

namespace hb {

Status writeFileIfChanged(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // A file that cannot be read back is written: the write says what is wrong with it.
    if (QFileInfo(path).isFile() && QFileInfo(path).size() == bytes.size() && file.open(QIODevice::ReadOnly)
        && file.readAll() == bytes)
        return {};
    return writeFileAtomic(path, bytes);
}

} // namespace hb
