#pragma once

#include "files/DataRoot.h"

#include <QString>

namespace hb {

// The overall final's files, in data/OverAll.
QString overallEntrantsPath(const DataRoot &root);
QString overallRacesPath(const DataRoot &root);
QString overallResultsPath(const DataRoot &root);
QString overallTimesPath(const DataRoot &root);
QString overallStandingsPath(const DataRoot &root);

} // namespace hb
