/*
 * Builds the paths of the Groups 1-4 files: each function hands a name kept in files:: to
 * root.data, so callers need only the data root, and the group code for a roster.
 */
#include "event/core/GroupFiles.h"

#include "files/DataFiles.h"

namespace hb {

QString grp14ResultsPath(const DataRoot &root)
{
    return root.data(files::groupsResults);
}

QString grp14InfoPath(const DataRoot &root)
{
    return root.data(files::groupsInfo);
}

QString grpRaceTimePath(const DataRoot &root)
{
    return root.data(files::groupsRaceTimes);
}

QString grp14StandPath(const DataRoot &root)
{
    return root.data(files::groupsStandings);
}

QString grp14StandTiePath(const DataRoot &root)
{
    return root.data(files::groupsStandingsTie);
}

QString groupRosterPath(const DataRoot &root, int g)
{
    return root.data(files::groupRoster(g));
}

} // namespace hb
