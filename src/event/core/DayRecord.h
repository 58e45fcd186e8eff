#pragma once

#include "event/core/DayPhase.h"

#include <array>
#include <cstddef>
#include <vector>

namespace hb {

// Which heats of a heat list are recorded, by heat number, in the order their
// records stand in the list's results file: the k-th record of the file is
// heat heats[k]. A heat raced again keeps its place; a heat recorded for the
// first time is added at the end, where its record is appended.
struct RecordOrder {
    std::vector<int> heats;

    // Where heat's record stands among the file's records, from 0; -1 when it has none.
    int position(int heat) const;
    bool contains(int heat) const { return position(heat) >= 0; }
    int count() const { return int(heats.size()); }
    void add(int heat);

    friend bool operator==(const RecordOrder &, const RecordOrder &) = default;
};

// The results files a racing day records heats in, one order each.
enum class ResultsList {
    Groups14, // Grp14Results.dat
    OpenClass, // OC_Results.dat
    TieBreaker, // GrpTiesResults.dat: the tie-breaker on the console
    OverallFinal, // Grp_Overall_Results.dat
};
constexpr std::array<ResultsList, 4> AllResultsLists { ResultsList::Groups14, ResultsList::OpenClass,
    ResultsList::TieBreaker, ResultsList::OverallFinal };

// The list a day's mode records in.
ResultsList resultsListOf(DayStage stage);

// The order of every results file of the day.
struct DayRecord {
    std::array<RecordOrder, 4> orders;

    RecordOrder &of(ResultsList list) { return orders[size_t(list)]; }
    const RecordOrder &of(ResultsList list) const { return orders[size_t(list)]; }

    friend bool operator==(const DayRecord &, const DayRecord &) = default;
};

} // namespace hb
