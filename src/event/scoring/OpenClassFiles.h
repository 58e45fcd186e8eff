#pragma once

#include "files/DataRoot.h"

#include <QString>

namespace hb {

// The Open Class files of the scoring, under data/OpenClass.
inline QString ocResultsPath(const DataRoot &root)
{
    return root.data(QStringLiteral("OpenClass/OC_Results.dat"));
}
inline QString ocRaceTimePath(const DataRoot &root)
{
    return root.data(QStringLiteral("OpenClass/OC_RaceTime.dat"));
}
inline QString ocInfoPath(const DataRoot &root)
{
    return root.data(QStringLiteral("OpenClass/OC_Info.dat"));
}
inline QString ocStandPath(const DataRoot &root)
{
    return root.data(QStringLiteral("OpenClass/OC_Stand.dat"));
}

} // namespace hb
