#pragma once

#include "files/DataRoot.h"
#include "files/Result.h"

namespace hb {

struct RaceState; // event/RaceState.h

QString noGroupFlagsPath(const DataRoot &root);

// ReadNoGroupFlags: the four empty-group flags of data/SetUp/NoGroup25.dat into
// NoGroup2, NoGroup3, NoGroup4 and NoGroup5, in that order. When the file is
// missing, short or malformed the flags are left as they were and the error
// says which file and why.
Status ReadNoGroupFlags(const DataRoot &root, RaceState &state);

} // namespace hb
