#pragma once

#include "files/DataFiles.h"
#include "files/DataRoot.h"

#include <QString>

namespace hb {

// The Groups 1-4 files the scoring reads and writes, under data/.
inline QString grp14ResultsPath(const DataRoot &root)
{
    return root.data(files::groupsResults);
}
inline QString grp14InfoPath(const DataRoot &root)
{
    return root.data(files::groupsInfo);
}
inline QString grpRaceTimePath(const DataRoot &root)
{
    return root.data(files::groupsRaceTimes);
}
inline QString grp14StandPath(const DataRoot &root)
{
    return root.data(files::groupsStandings);
}
inline QString grp14StandTiePath(const DataRoot &root)
{
    return root.data(files::groupsStandingsTie);
}

// The roster of group code g (1-4 for Groups 1-4, 5 for the Open Class):
// SetUp/Group11.dat, Group22.dat, ... Group55.dat.
inline QString groupRosterPath(const DataRoot &root, int g)
{
    return root.data(files::groupRoster(g));
}

} // namespace hb
