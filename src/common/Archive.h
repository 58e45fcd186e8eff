#pragma once

#include "common/DataRoot.h"
#include "common/Result.h"

class QDateTime;

namespace hb {

// Copies a file into data/RaceResults as base_mmddyy_hhmmss.old, replacing a
// copy of that name. Returns the archive's path.
Result<QString> archiveCopy(const DataRoot &root, const QString &sourcePath, const QString &base,
                            const QDateTime &when);

} // namespace hb
