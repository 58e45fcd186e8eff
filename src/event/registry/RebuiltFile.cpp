#include "event/registry/RebuiltFile.h"

#include "files/TextFile.h"

#include <QFile>

namespace hb {

Status writeRebuiltFile(const QString &path, const QByteArray &bytes)
{
    if (QFile current(path);
        current.size() == bytes.size() && current.open(QIODevice::ReadOnly) && current.readAll() == bytes)
        return {};
    return writeFileAtomic(path, bytes);
}

} // namespace hb
