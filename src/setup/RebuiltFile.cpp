#include "setup/RebuiltFile.h"

#include "common/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace hb {

namespace {

QString reasonFor(const QFile &f)
{
    if (!QFileInfo(f.fileName()).absoluteDir().exists())
        return QStringLiteral("its folder does not exist");
    if (f.error() == QFileDevice::PermissionsError)
        return QStringLiteral("permission denied");
    return f.errorString();
}

} // namespace

Status writeRebuiltFile(const QString &path, const QByteArray &bytes)
{
    if (QFile current(path); current.size() == bytes.size() && current.open(QIODevice::ReadOnly)
        && current.readAll() == bytes)
        return {};
    const QString temp = path + QStringLiteral(".new");
    QFile f(temp);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return fileError(path, QStringLiteral("cannot be written (") + reasonFor(f) + u')');
    const bool written = f.write(bytes) == bytes.size() && f.flush();
    const QString why = written ? QString() : reasonFor(f);
    f.close();
    if (!written) {
        QFile::remove(temp);
        return fileError(path, QStringLiteral("could not be written in full (") + why + u')');
    }
    // rename(2) replaces the old file in one step, which QFile::rename does not.
    if (std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(path).constData()) != 0) {
        const QString reason = QString::fromLocal8Bit(std::strerror(errno));
        QFile::remove(temp);
        return fileError(path, QStringLiteral("could not be replaced (") + reason + u')');
    }
    return {};
}

} // namespace hb
