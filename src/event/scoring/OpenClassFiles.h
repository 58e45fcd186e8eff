#pragma once

#include "files/DataFiles.h"
#include "files/DataRoot.h"

#include <QString>

namespace hb {

// The Open Class files of the scoring, under data/OpenClass.
inline QString ocResultsPath(const DataRoot &root)
{
    return root.data(files::openClassResults);
}
inline QString ocRaceTimePath(const DataRoot &root)
{
    return root.data(files::openClassRaceTimes);
}
inline QString ocInfoPath(const DataRoot &root)
{
    return root.data(files::openClassInfo);
}
inline QString ocStandPath(const DataRoot &root)
{
    return root.data(files::openClassStandings);
}

} // namespace hb
