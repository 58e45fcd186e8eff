/*
 * Folds the updates of successive recording steps into one, and adds an error's text to an
 * update's problems.
 */
#include "event/core/ConsoleUpdateMerge.h"

namespace hb {

void absorb(ConsoleUpdate &into, const ConsoleUpdate &later)
{
    if (later.outcome)
        into.outcome = later.outcome;
    for (size_t i = 0; i < into.racerResults.size(); ++i) {
        // A box the later update leaves unset keeps the earlier result, so absorb the updates in
        // the order they happened.
        if (later.racerResults[i])
            into.racerResults[i] = later.racerResults[i];
    }
    into.tieBreakerMergeBegun = into.tieBreakerMergeBegun || later.tieBreakerMergeBegun;
    into.problems += later.problems;
    into.written += later.written;
    if (later.shortfall)
        into.shortfall = later.shortfall;
}

void addProblem(ConsoleUpdate &update, const Error &error)
{
    update.problems.append(error.text());
}

} // namespace hb
