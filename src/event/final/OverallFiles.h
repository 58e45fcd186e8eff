#pragma once

#include "files/DataFiles.h"
#include "files/DataRoot.h"

#include <QString>

namespace hb {

// The overall final's files, in data/OverAll.
inline QString overallEntrantsPath(const DataRoot &root)
{
    return root.data(files::overallEntrants);
}
inline QString overallRacesPath(const DataRoot &root)
{
    return root.data(files::overallRaces);
}
inline QString overallResultsPath(const DataRoot &root)
{
    return root.data(files::overallResults);
}
inline QString overallTimesPath(const DataRoot &root)
{
    return root.data(files::overallTimes);
}
inline QString overallStandingsPath(const DataRoot &root)
{
    return root.data(files::overallStandings);
}

} // namespace hb
