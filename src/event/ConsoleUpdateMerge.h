#pragma once

#include "event/ConsoleUpdate.h"
#include "files/Result.h"

namespace hb {

// Folds a later step's update into an earlier one: what the later step sets
// wins, requests (standings pass, ReCalc off, ...) add up, problems are kept in
// the order they happened.
void absorb(ConsoleUpdate &into, const ConsoleUpdate &later);

// Adds a failure, in plain words, to the update.
void addProblem(ConsoleUpdate &update, const Error &error);

} // namespace hb
