#pragma once

#include "files/DataRoot.h"
#include "files/Result.h"

#include <QtGlobal>

namespace hb {

// Free space a recording step wants before it writes anything. A heat's
// records are a few hundred bytes, but the scores and standings it rewrites
// next are whole files; this leaves them room, with a margin for the system.
constexpr qint64 MinFreeBytesToRecord = 256 * 1024;

// Refuses with "the disk is full" when the disk holding the data root has less
// than minFreeBytes free, so a step that needs several files never writes the
// first and then fails on the second. When the free space cannot be told, the
// writes themselves say what went wrong.
Status checkRoomToWrite(const DataRoot &root, qint64 minFreeBytes = MinFreeBytesToRecord);

} // namespace hb
