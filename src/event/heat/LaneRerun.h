#pragma once

#include "event/heat/HeatOutcome.h"
#include "files/DataRoot.h"
#include "files/Result.h"

#include <QString>

#include <array>
#include <optional>

namespace hb {

// A heat raced again in some of its lanes only: the lanes kept from its first
// run and the lanes raced again. The kept lanes are out of the second run (an
// empty lane for the track controller, masked or ignored on a timer); the heat
// recorded is the two runs merged, placed on the merged times.
struct LaneRerun {
    QString programme; // the journal's name of the programme ("Groups 1-4", ...)
    int heat = 0;
    std::array<bool, 3> rerun {}; // lanes 1 to 3: raced again
    HeatOutcome firstRun; // the heat as it first ran (or was recorded)

    bool keeps(int lane) const { return !rerun[size_t(lane - 1)]; }
    bool operator==(const LaneRerun &other) const;
};

// "Lane 2 re-run; lanes 1 and 3 kept", for the console and the audience.
QString rerunWords(const std::array<bool, 3> &rerun);

// Why these lanes cannot be raced again, in plain words; empty when they can.
// entrantsNow: the heat's entrants as the console lists them now (a racer
// withdrawn since the first run has an empty lane there).
QString rerunRefusal(
    const HeatOutcome &firstRun, const std::array<QString, 3> &entrantsNow, const std::array<bool, 3> &rerun);

// The heat recorded: the kept lanes from the first run, the re-run lanes from
// the second, places (1 = WINNER; equal times equal places) from the merged
// times among the lanes that finished; a lane without a finish or a racer
// keeps the place the console gives it (NoFinish).
HeatOutcome mergedHeat(const LaneRerun &rerun, const HeatOutcome &secondRun);

// Places of a heat from its lane times: a lane with a racer and a time under
// 9.99 finished; it is placed one behind every finished lane strictly faster.
// Others get noFinishPlace.
std::array<int, 3> placesByTime(const HeatOutcome &heat, int noFinishPlace);

// The journal's note on a heat recorded from a partial re-run: the words and
// both runs' times of every lane ("first run 2.31 9.99 2.45; second run - 2.40 -").
QString rerunJournalNote(const LaneRerun &rerun, const HeatOutcome &secondRun);

// The re-run under way, in data/system/rerun.state (Heatboard's own UTF-8 file,
// written atomically before the second run starts): nothing when there is none.
Status saveLaneRerun(const DataRoot &root, const LaneRerun &rerun);
Status clearLaneRerun(const DataRoot &root);
// A damaged file is an error naming it.
Result<std::optional<LaneRerun>> readLaneRerun(const DataRoot &root);

} // namespace hb
