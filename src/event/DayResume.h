#pragma once

#include "event/DayStand.h"
#include "files/DataRoot.h"
#include "files/Result.h"

#include <optional>
#include <vector>

namespace hb {

// The state file said one count of recorded heats, the results files hold another.
struct StandMend {
    int held = 0; // recorded heats of the list in the results files
    int said = 0; // in the state file
};

// A stand checked against the results files, which are the truth.
struct CorrectedStand {
    DayStand stand;
    std::optional<StandMend> mend; // set when the stand was mended
};

// Mends a stand whose recorded heats the files do not bear out (a heat
// recorded after the state was written, files cleared by hand): the list
// goes on at the first heat the files do not hold, and a list they hold
// whole is complete, its standings pass due where one follows.
// recordedInFiles: heat k at index k - 1.
CorrectedStand correctStand(const DayStand &stand, const std::vector<bool> &recordedInFiles);

// What Race Control offers on opening, after a restart or a crash.
struct ResumeOffer {
    enum class Unreadable { StateFile, ResultsFiles };
    struct Problem {
        Unreadable what;
        Error error;
    };

    bool offered = false; // a list is under way and has something left to race
    DayStand stand; // where to go on, mended from the files
    std::optional<StandMend> mend;
    std::optional<Problem> problem; // nothing is offered then
};

// Reads the state file and the list's results file.
ResumeOffer resumeOffer(const DataRoot &root);

} // namespace hb
