#pragma once

#include "event/core/Programme.h"
#include "files/Result.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <variant>

namespace hb {

// The programme's heats are on the console at its first heat not raced yet (heat 1 of a new day).
struct ProgrammeLoaded {
    Programme programme = Programme::Groups14;
    int count = 0; // heats in the list (0: nothing to race)
    std::optional<Error> logProblem; // the results log's section header was not written
    QStringList heatProblems; // what was wrong with the heat file, in plain words
    // The results file did not hold what the day's state file says, or the
    // state file said nothing of it: what differs, and the order taken from the file.
    QStringList recordNotes;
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

// Nothing was loaded: a racer's name in the registry holds a tab or a line
// break, which the day's files cannot carry; why says who, and the mend.
struct NamesToMend {
    Programme programme = Programme::Groups14;
    QString why;
};

using ProgrammeLoad
    = std::variant<ProgrammeLoaded, RosterWarning, RegistryUnreadable, NoHeatsToRace, NamesToMend>;

} // namespace hb
