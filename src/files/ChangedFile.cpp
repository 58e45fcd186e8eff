#include "files/ChangedFile.h"

#include "files/AtomicFile.h"
#include "files/OwnWrites.h"

#include <QFile>
#include <QFileInfo>

namespace hb {

Status writeFileIfChanged(const QString &path, const QByteArray &bytes)
{
    // A file as our own last rewrite left it is compared in memory, not read back.
    if (const std::optional<OwnWrite> own = ownWriteStillThere(path); own && own->bytes)
        return *own->bytes == bytes ? Status {} : writeFileAtomic(path, bytes);
    QFile file(path);
    // A file that cannot be read back is written: the write says what is wrong with it.
    if (QFileInfo(path).isFile() && QFileInfo(path).size() == bytes.size() && file.open(QIODevice::ReadOnly)
        && file.readAll() == bytes)
        return {};
    return writeFileAtomic(path, bytes);
}

} // namespace hb
