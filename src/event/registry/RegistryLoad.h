#pragma once

#include "event/registry/Registry.h"
#include "event/registry/Rosters.h"
#include "files/DataRoot.h"
#include "files/Result.h"

#include <QStringList>

namespace hb {

// Everything the set-up window shows after the registry was loaded and the
// rosters and heat schedules rebuilt from it.
struct SetupView {
    Registry registry; // the name selector's list, in registry order
    RosterSummary rosters; // roster boxes, counts, flags, roster check
    int groupHeats = 0; // heats in the Groups 1-4 schedule
    int openHeats = 0; // heats in the Open Class schedule
    QStringList problems; // files that failed and notes on odd entries, in plain words
};

// LoadRegistry: reads the registry at path, then BuildRosters, which ends with
// BuildHeatSchedules. Racers whose car number the heats would carry in another
// form are named among the problems. An unreadable registry is an error and nothing is
// rebuilt (so the rosters are never emptied by a read that failed).
Result<SetupView> LoadRegistry(const DataRoot &root, const QString &path, const QString &dateTimeText);

// SaveRegistry: writes the registry (deleted, "NO CAR" and nameless entries
// dropped, names in upper case) and loads it back. When the write fails
// nothing else is touched and the error comes back.
Result<SetupView> SaveRegistry(
    const DataRoot &root, const QString &path, const Registry &entries, const QString &dateTimeText);

} // namespace hb
