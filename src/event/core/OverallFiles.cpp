/*
 * Builds the paths of the overall final's files, from entrants to standings, by handing each one's
 * name in files:: to the given root's data().
 */
#include "event/core/OverallFiles.h"

#include "files/DataFiles.h"

namespace hb {

QString overallEntrantsPath(const DataRoot &root)
{
    return root.data(files::overallEntrants);
}

QString overallRacesPath(const DataRoot &root)
{
    return root.data(files::overallRaces);
}

QString overallResultsPath(const DataRoot &root)
{
    return root.data(files::overallResults);
}

QString overallTimesPath(const DataRoot &root)
{
    return root.data(files::overallTimes);
}

QString overallStandingsPath(const DataRoot &root)
{
    return root.data(files::overallStandings);
}

} // namespace hb
