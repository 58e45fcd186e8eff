#pragma once

#include "files/DataRoot.h"

#include <QString>
#include <QStringList>

#include <array>

namespace hb {

// How a heat's lanes ended, as the check before recording looks at them.
struct LaneEnd {
    bool hasRacer = false; // an empty lane's no-finish is normal and not looked at
    bool finished = false;
    int hundredths = 0; // the lane's time as recorded
    // The time was shown a hundredth ahead of a lane that stopped on the same clock value.
    bool shownAhead = false;
    QString entrant; // as the console shows it, to name the lane
};

// The checks' one setting, in data/system/heatchecks.ini ([HeatChecks]
// MinimumLaneTime=1.00): a lane faster than this is taken for a false trip.
struct HeatCheckSettings {
    int minimumHundredths = 100;
    QString problem; // why the file was not used, in plain words; empty when it was (or is absent)
};
HeatCheckSettings readHeatCheckSettings(const DataRoot &root);

// Why a finished heat looks implausible, one reason a line, in plain words;
// empty when it looks like a heat that was raced. Only lanes with a racer count:
// none of them finished; one of them finished faster than the minimum; all of
// them (two or more) stopped on the same time; or some finished and others not
// (each lane without a finish is named).
QStringList implausibleHeat(const std::array<LaneEnd, 3> &lanes, int minimumHundredths);

} // namespace hb
