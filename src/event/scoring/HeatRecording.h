#pragma once

#include "event/core/ConsoleUpdate.h"
#include "event/heat/HeatOutcome.h"
#include "files/DataRoot.h"
#include "files/Result.h"

namespace hb {

class HeldResults;

// Writes a finished heat the way every end-of-heat step does: its row into the
// results log, then its record into resultsPath (replacing the record of the
// same heat raced before). A heat counts only when both are on disk, so:
// on a full disk nothing is written, and a row whose record then fails is taken
// back, so the heat raced again is logged once. An empty resultsPath writes the
// row alone. What the official should be told besides (a file rewritten from
// UTF-8) goes to notices.
// position: which of the file's records is this heat's (see recordHeatResult); -1 appends.
Status recordHeat(const DataRoot &root, const QString &resultsPath, const HeatOutcome &heat,
    QStringList *notices = nullptr, int position = -1);
// The same, the record written through the results file held in memory.
Status recordHeat(
    const DataRoot &root, HeldResults &results, const HeatOutcome &heat, QStringList *notices, int position);

// What the console shows for a tie-breaker or overall heat that recordHeat
// could not write: the reason, "<kind> heat <number> was not recorded; race it
// again.", and the console ready on the same heat.
ConsoleUpdate heatNotRecorded(const Error &error, StepShortfall::Kind kind, int heatNumber);

} // namespace hb
