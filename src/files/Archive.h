#pragma once

#include "files/DataRoot.h"
#include "files/Result.h"

class QDateTime;

namespace hb {

// Copies a file into data/RaceResults as base_mmddyy_hhmmss.old. An archive
// copy never replaces a file: a second copy within the same second is
// base_mmddyy_hhmmss_2.old, then _3, and so on. Returns the archive's path, or
// an empty path when the file is empty and so needs no archive.
Result<QString> archiveCopy(
    const DataRoot &root, const QString &sourcePath, const QString &base, const QDateTime &when);

// As archiveCopy, for a step that may be done again after a crash with the
// stamp it first had: a copy of that stamp holding the same bytes is the
// copy it made then, and no second one is made.
Result<QString> archiveCopyOnce(
    const DataRoot &root, const QString &sourcePath, const QString &base, const QDateTime &when);

} // namespace hb
