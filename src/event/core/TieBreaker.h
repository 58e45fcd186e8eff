#pragma once

#include "event/core/TieFiles.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace hb {

// Which places of a group's top five a tie-breaker settles: every racer of
// them runs once in each lane.
enum class TiePattern {
    Places12,
    Places123,
    Places1234, // also a five-way tie at 1st: the tie-breaker takes places 1-4
    Places23,
    Places234,
    Places2345,
    Places34,
    Places345,
};

// The places taking part, in the order the heats name them (A, B, C, D).
std::vector<int> placesOf(TiePattern pattern);
// The place being settled, which is the first place the merge gives out and names the heat file.
int firstPlaceOf(TiePattern pattern);
TieAt tieAtOf(TiePattern pattern);
// " 1-2 Tie"; the tie label is "Grp" + n + this.
QString labelOf(TiePattern pattern);
// "1-2", "2-3-4-5": the places joined, as the state file keeps the pattern.
QString codeOf(TiePattern pattern);
std::optional<TiePattern> patternFromCode(const QString &code);

// A racer in a tie: the place he holds in the standings and his entrant text.
struct TiedRacer {
    int place = 0;
    QString entrant;

    friend bool operator==(const TiedRacer &, const TiedRacer &) = default;
};

// A tie found by the check and the tie-breaker that settles it.
struct Tie {
    TiePattern pattern = TiePattern::Places12;
    // In the order of the group's tie list: the racers tied with the place
    // being settled, in place order, then the racer holding it.
    std::vector<TiedRacer> racers;

    // 3, or 4 for a four-way tie.
    int heatCount() const;

    friend bool operator==(const Tie &, const Tie &) = default;
};

// The tie-breaking of the Groups 1-4 programme: which group the standings
// pass checks, how often it checked it, the tie whose heats are raced and not
// yet merged, and whether the scores hold a tie-breaker's outcome.
struct TieBreaker {
    int TieCheckGroup = 0; // 1 to 4; 0 before the programme's first pass
    int TieRound = 0; // checks of that group so far: 1 = first, 2 = second
    // A tie-breaker set up, its heats raced or being raced, its results not merged.
    std::optional<Tie> tie;
    // The scores hold the outcome of a tie-breaker (its means and marks), so
    // the standings place marked racers by their marks. For the rest of the
    // day: only a new day or a drawing of new heats forgets it.
    bool TieResultsMerged = false;

    friend bool operator==(const TieBreaker &, const TieBreaker &) = default;
};

} // namespace hb
