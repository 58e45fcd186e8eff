#pragma once

#include "event/core/DayWork.h"
#include "event/core/TieBreaker.h"
#include "files/Result.h"

#include <QStringList>

#include <vector>

namespace hb {

// The places won by the tied racers, from their mean tie-breaker times (in
// tie-list order), compared as shown ("0.000"). When the lowest mean is shared
// nobody gets a place. Otherwise the fastest gets `base` and every other racer
// base plus the number of racers with a lower mean, except that racers sharing
// their mean with another get no place (0), so their tie stays visible.
std::vector<int> rankTiedRacers(const std::vector<double> &means, int base);

// What a merge did, for the official.
struct MergeReport {
    QStringList notes; // racers without a tie-breaker time, damaged result lines, ...
    // The place won by each name of the tie list, in its order (0 = none).
    std::vector<int> places;
    // The files it wrote: the archive copy, the scores, the emptied results.
    QStringList written;
};

// MergeTieBreakerResults of the tie of group `group`: the mean tie-breaker
// time of every name in the group's tie list, from GrpTiesResults.dat; ranks
// them by the rule above from the tie's first place; rewrites Grp14Info.dat
// with each tied racer's mean as his score and the place he won as his mark
// (all other records as they were); empties GrpTiesResults.dat, archived
// first as RaceResults/GrpTiesResults_mmddyy_hhmmss.old. A tied racer with
// no recorded tie-breaker time counts as 9.99, so he is never the fastest.
// On an error nothing is rewritten and the results stay for a later merge.
// resultsFrom: a merge done again after a crash reads the archive copy the
// first one made (GrpTiesResults.dat is empty then), and archives and empties nothing.
Status mergeTieBreakerResults(const DayWork &context, int group, const Tie &tie,
    MergeReport *report = nullptr, const QString &resultsFrom = {});

} // namespace hb
