#pragma once

#include "event/Programme.h"
#include "files/Result.h"

#include <QStringList>

#include <optional>
#include <variant>

namespace hb {

// The programme's heats are on the console at heat 1.
struct ProgrammeLoaded {
    Programme programme = Programme::Groups14;
    int count = 0; // heats in the list (0: nothing to race)
    std::optional<Error> logProblem; // the results log's section header was not written
    QStringList heatProblems; // what was wrong with the heat file, in plain words
};

// GROUPS 1-4 was not loaded: a group is skipped or too small, and the scoring
// would mix the groups up.
struct RosterWarning { };

// GROUPS 1-4 was not loaded: the registry could not be read to check the groups.
struct RegistryUnreadable {
    Error error;
};

// Nothing was loaded: the programme's heat file holds no heats. The programme
// buttons stay as they were, so the other programme can still be raced.
struct NoHeatsToRace {
    Programme programme = Programme::Groups14;
    QString tooFewRacers; // why, when the programme has too few racers to draw heats
    QStringList heatProblems; // what was wrong with the heat file, in plain words
};

using ProgrammeLoad = std::variant<ProgrammeLoaded, RosterWarning, RegistryUnreadable, NoHeatsToRace>;

} // namespace hb
