#pragma once

#include "files/DataRoot.h"
#include "files/Result.h"

namespace hb {

// Whether the data folder can be written: a file is made and removed again in
// data/system and data/RaceResults (made first when missing). A heat cannot be
// recorded without both.
Status checkRootWritable(const DataRoot &root);

// The words the main menu shows for a data folder that cannot be written.
QString rootNotWritableMessage(const DataRoot &root, const Error &why);

} // namespace hb
