#pragma once

#include "files/DataRoot.h"

#include <QString>

namespace hb {

// The Groups 1-4 files the scoring reads and writes, under data/.
QString grp14ResultsPath(const DataRoot &root);
QString grp14InfoPath(const DataRoot &root);
QString grpRaceTimePath(const DataRoot &root);
QString grp14StandPath(const DataRoot &root);
QString grp14StandTiePath(const DataRoot &root);

// The roster of group code g (1-4 for Groups 1-4, 5 for the Open Class):
// SetUp/Group11.dat, Group22.dat, ... Group55.dat.
QString groupRosterPath(const DataRoot &root, int g);

} // namespace hb
