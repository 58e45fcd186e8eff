#pragma once

#include "files/Result.h"

#include <QByteArray>
#include <QString>

namespace hb {

// Whole-file rewrite for the files the set-up window derives from the registry
// (rosters, flags, heat schedules, lane sheets), through the one atomic writer.
// A file that already holds exactly these bytes is left as it is, so a change
// to one racer rewrites (and waits on the disk for) only the files that racer
// is in.
Status writeRebuiltFile(const QString &path, const QByteArray &bytes);

} // namespace hb
