#pragma once

#include "files/Result.h"

#include <QStringList>

namespace hb {

// Whether the files a heat is recorded in can be written, looked at before
// the heat starts so a heat that cannot be recorded is never raced. Each file
// must be a file that may be written (appended to, or rewritten whole, so its
// folder too) or, when it is missing, one its folder may take. Only a look: no
// byte is written and nothing is created.
Status checkCanRecord(const QStringList &paths);

} // namespace hb
