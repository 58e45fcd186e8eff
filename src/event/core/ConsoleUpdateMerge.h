#pragma once

#include "event/core/ConsoleUpdate.h"
#include "files/Result.h"

namespace hb {

// Folds a later step's update into an earlier one: the later step's outcome
// and results boxes win, a tie-breaker merge begun is kept, problems are kept
// in the order they happened, and a shortfall of the later step wins.
void absorb(ConsoleUpdate &into, const ConsoleUpdate &later);

// Adds a failure, in plain words, to the update.
void addProblem(ConsoleUpdate &update, const Error &error);

} // namespace hb
