#pragma once

#include "files/DataRoot.h"

#include <QString>

namespace hb {

// The Open Class files of the scoring, under data/OpenClass.
QString ocResultsPath(const DataRoot &root);
QString ocRaceTimePath(const DataRoot &root);
QString ocInfoPath(const DataRoot &root);
QString ocStandPath(const DataRoot &root);

} // namespace hb
