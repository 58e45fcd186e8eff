#pragma once

#include "files/Result.h"

#include <QString>

#include <array>
#include <vector>

namespace hb {

// How far a programme has been raced: the heats of its schedule, and how many
// of them have a record in its results file (a heat raced again replaces its
// record, so each heat counts once).
struct ProgrammeProgress {
    int heats = 0;
    int raced = 0;
    bool complete() const { return heats > 0 && raced >= heats; }
};

// Reads the heat file and the results file of a programme. A missing results
// file means nothing has been raced yet; a heat file that cannot be read is an
// error, since then no one can tell.
Result<ProgrammeProgress> programmeProgress(const QString &heatFile, const QString &resultsFile);

// Which of these heats (lanes 1 to 3 each) have a record in the results file.
Result<std::vector<bool>> recordedHeatFlags(
    const std::vector<std::array<QString, 3>> &heats, const QString &resultsFile);

} // namespace hb
