#pragma once

#include "files/DataRoot.h"

#include <QString>

namespace hb {

// The Groups 1-4 files the scoring reads and writes, under data/.
inline QString grp14ResultsPath(const DataRoot &root)
{
    return root.data(QStringLiteral("Groups1-4/Grp14Results.dat"));
}
inline QString grp14InfoPath(const DataRoot &root)
{
    return root.data(QStringLiteral("Groups1-4/Grp14Info.dat"));
}
inline QString grpRaceTimePath(const DataRoot &root)
{
    return root.data(QStringLiteral("Groups1-4/GrpRaceTime.dat"));
}
inline QString grp14StandPath(const DataRoot &root)
{
    return root.data(QStringLiteral("Groups1-4/Grp14Stand.dat"));
}
inline QString grp14StandTiePath(const DataRoot &root)
{
    return root.data(QStringLiteral("Groups1-4/Grp14StandTie.dat"));
}

// The roster of group code g (1-4 for Groups 1-4, 5 for the Open Class):
// SetUp/Group11.dat, Group22.dat, ... Group55.dat.
inline QString groupRosterPath(const DataRoot &root, int g)
{
    return root.data(QStringLiteral("SetUp/Group%1%1.dat").arg(g));
}

} // namespace hb
