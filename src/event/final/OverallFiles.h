#pragma once

#include "files/DataRoot.h"

#include <QString>

namespace hb {

// The overall final's files, in data/OverAll.
inline QString overallEntrantsPath(const DataRoot &root)
{
    return root.data(QStringLiteral("OverAll/Grp_Overall.dat"));
}
inline QString overallRacesPath(const DataRoot &root)
{
    return root.data(QStringLiteral("OverAll/Grp_Overall_Races.dat"));
}
inline QString overallResultsPath(const DataRoot &root)
{
    return root.data(QStringLiteral("OverAll/Grp_Overall_Results.dat"));
}
inline QString overallTimesPath(const DataRoot &root)
{
    return root.data(QStringLiteral("OverAll/OverallTimes.dat"));
}
inline QString overallStandingsPath(const DataRoot &root)
{
    return root.data(QStringLiteral("OverAll/Grp_Overall_Standings.dat"));
}

} // namespace hb
