#pragma once

#include "files/DataRoot.h"

#include <QString>

namespace hb {

// The files of the Groups 1-4 tie-breakers, all in data/Groups1-4.
// (Grp14StandTie.dat and Grp14Info.dat are named in GroupFiles.h.)
QString tiesResultsPath(const DataRoot &root); // GrpTiesResults.dat: raced tie-breaker heats
// "Grp" + n + "Tie.dat": the tied racers of group n.
QString tieListPath(const DataRoot &root, int group);

// Which place a tie-breaker settles; it names the heat file.
enum class TieAt { First, Second, Third };
// "Grp" + n + "TieRaces.dat", "2ndTieRaces.dat" or "3rdTieRaces.dat".
QString tieRacesFileName(int group, TieAt at);
QString tieRacesPath(const DataRoot &root, int group, TieAt at);

} // namespace hb
