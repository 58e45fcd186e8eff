#pragma once

#include "common/Result.h"

#include <QByteArray>
#include <QString>

namespace hb {

// Whole-file rewrite for the files the set-up window derives from the registry
// (rosters, flags, heat schedules, lane sheets). The new content is written
// beside the file and renamed over it, so a reader never sees half a file, but
// it is not synced to disk: a sync per file would make every registry change
// wait on a dozen disk flushes. The registry itself is synced, and every
// program start rebuilds these files from it, so a power cut loses nothing.
// A file that already holds exactly these bytes is left as it is, so a change
// to one racer rewrites only the files that racer is in.
Status writeRebuiltFile(const QString &path, const QByteArray &bytes);

} // namespace hb
