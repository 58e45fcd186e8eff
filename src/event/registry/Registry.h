#pragma once

#include "files/DataRoot.h"
#include "files/Result.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace hb {

// One racer of the registry, in the order the racers were entered.
struct RegistryEntry {
    QString name; // upper case once saved
    QString carNumber; // exactly as typed
    long long groupCode = 1; // 1-4 = Groups 1-4, 5 = Open Class
};

using Registry = std::vector<RegistryEntry>;

// The registry takes new racers up to this many; a file holding more is still
// read whole, but no racer can be added.
constexpr int RegistryCapacity = 501;

// Name given to a deleted entry; it and "NO CAR" and empty names are never saved.
QString deletedMark();
bool isDroppedOnSave(const QString &name);

QString registryPath(const DataRoot &root);

// The registry as it is saved: dropped entries left out, names in upper case.
Registry savedForm(const Registry &entries);
// The registry file's bytes: "NAME","CAR",G per racer.
QByteArray composeRegistry(const Registry &entries);

struct RegistryRead {
    Registry entries;
    QStringList notes; // what the official should know about the file (plain words)
};

// Reads "NAME","CAR",G records until the end; the roster files of the heat
// schedules have the same form.
RegistryRead parseRegistry(const QByteArray &bytes, const QString &pathForMessages);
// A missing file is an empty registry; an unreadable one is an error.
Result<RegistryRead> readRegistry(const QString &path);
// A text the files' character set cannot hold is refused in words, and the
// file is left as it was.
Status writeRegistry(const QString &path, const Registry &entries);

} // namespace hb
