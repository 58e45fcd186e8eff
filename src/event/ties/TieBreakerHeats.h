#pragma once

#include "event/core/ConsoleUpdate.h"
#include "event/core/DayWork.h"
#include "event/core/TieBreaker.h"
#include "event/core/TieFiles.h"

#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace hb {

struct TieFinding; // event/ties/TieDetection.h

// The entrant of a lane left empty in a two-way tie-breaker.
inline QString emptyLaneEntrant()
{
    return QStringLiteral("none");
}

using TieHeat = std::array<QString, 3>; // lanes 1, 2, 3

// How a tie is run: every tied racer once in each lane.
struct TieBreakerPlan {
    TiePattern pattern = TiePattern::Places12;
    std::vector<TieHeat> heats;
};

// The tie-breaker for the counts found by the tie check (the first row of the
// table that holds: 1st place, else 2nd, else 3rd). placeNames holds the
// names of places 1 to 5 at indexes 0 to 4. Nothing when all counts are 0.
std::optional<TieBreakerPlan> planTieBreaker(
    int tiesWithFirst, int tiesWithSecond, int tiesWithThird, const QStringList &placeNames);

// What setting a tie-breaker up gives the standings pass.
struct TieBreakerSetUp {
    ConsoleUpdate update; // its outcome names the tie; problems with the files
    std::optional<Tie> tie; // none when the finding holds no tie
    std::vector<TieHeat> heats; // to be loaded as the console's heat list
};

// BuildTieBreakerHeats for group n: from what the check found and the names
// of places 1 to 5, writes the group's three heat files (the pattern's one
// filled, the others empty) and the results-log line, and gives back the tie
// and its heats. The heat list itself is left to loadTieBreakerHeats.
TieBreakerSetUp buildTieBreakerHeats(
    const DayWork &context, int group, const TieFinding &found, const QStringList &placeNames);

// LoadTieBreakerHeats: the built list on the console as a freshly loaded
// programme: heat 1 of its 3 or 4, ready to race.
void loadTieBreakerHeats(DayState &state, const std::vector<TieHeat> &heats);

// "---  Group #n Tie Breaker  ---    " + date, three blanks, time + " : " + tie label.
QByteArray composeTieBreakerLogLine(int group, const QString &tieLabel, const QDateTime &when);

} // namespace hb
