#pragma once

#include "files/Result.h"

#include <QByteArray>
#include <QString>

namespace hb {

// A whole-file rewrite that leaves a file alone when it already holds these
// bytes: a step done again after a crash changes no file it had written, and
// an unchanged sheet keeps its time on disk. Otherwise as writeFileAtomic.
Status writeFileIfChanged(const QString &path, const QByteArray &bytes);

} // namespace hb
