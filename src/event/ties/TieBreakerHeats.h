#pragma once

#include "event/ConsoleUpdate.h"
#include "event/DayWork.h"
#include "event/ties/TieFiles.h"

#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace hb {

// The entrant of a lane left empty in a two-way tie-breaker.
inline QString emptyLaneEntrant()
{
    return QStringLiteral("none");
}

// How a tie is run: every tied racer once in each lane.
struct TieBreakerPlan {
    int pattern = 0; // the places involved as a number: 12, 123, 1234, 23, ...
    QString label; // " 1-2 Tie"; the tie label is "Grp" + n + this
    TieAt at = TieAt::First; // the place being settled, which names the heat file
    std::vector<int> places; // the places taking part, in the order A, B, C, D
    std::vector<std::array<QString, 3>> heats; // lanes 1, 2, 3 of every heat
};

// The tie-breaker for the counts found by the tie check. placeNames holds the
// names of places 1 to 5 at indexes 0 to 4. Nothing when all counts are 0.
std::optional<TieBreakerPlan> planTieBreaker(
    int tiesWithFirst, int tiesWithSecond, int tiesWithThird, const QStringList &placeNames);

// The first place of the merge's ranking for a pattern: 1 for 12, 123, 1234;
// 2 for 23, 234, 2345; 3 for 34, 345; 0 for anything else.
int tieBaseFor(int pattern);

// BuildTieBreakerHeats: from TieCheckGroup, the three tie counts and
// StandingNames 1-5, writes the group's three heat files (the pattern's one
// filled, the others empty), the results-log line, sets TiePattern,
// ExtraHeatCount and the heat list, the tie label, and loads the heats.
ConsoleUpdate buildTieBreakerHeats(DayWork &context);

// LoadTieBreakerHeats: the built list on the console as a freshly loaded
// programme: heat 1 of ExtraHeatCount, ready to race.
ConsoleUpdate loadTieBreakerHeats(DayWork &context);

// "---  Group #n Tie Breaker  ---    " + date, three blanks, time + " : " + tie label.
QByteArray composeTieBreakerLogLine(int group, const QString &tieLabel, const QDateTime &when);

} // namespace hb
