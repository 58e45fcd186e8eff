/*
 * Builds the paths of the Open Class scoring files by handing each one's name in files:: to the
 * given root's data().
 */
#include "event/core/OpenClassFiles.h"

#include "files/DataFiles.h"

namespace hb {

QString ocResultsPath(const DataRoot &root)
{
    return root.data(files::openClassResults);
}

QString ocRaceTimePath(const DataRoot &root)
{
    return root.data(files::openClassRaceTimes);
}

QString ocInfoPath(const DataRoot &root)
{
    return root.data(files::openClassInfo);
}

QString ocStandPath(const DataRoot &root)
{
    return root.data(files::openClassStandings);
}

} // namespace hb
