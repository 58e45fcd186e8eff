#pragma once

#include "event/registry/HeatSchedule.h"
#include "event/registry/Registry.h"
#include "files/DataRoot.h"
#include "files/Result.h"

#include <QString>
#include <QStringList>

class QDateTime;

namespace hb {

// A programme with a recorded heat is frozen until its results are cleared: a
// heat already raced must keep the racers it was raced by. An unreadable
// results file counts as recorded, so a read that failed never redraws.
bool hasRecordedHeat(const DataRoot &root, const ProgrammeFiles &programme);

// The frozen programme's heats brought up to its roster without redrawing
// them: a racer not yet in the heats gets six make-up heats at the end (twice
// in each lane, the other lanes empty); a racer of the heats no longer in the
// roster is withdrawn: his recorded heats stay, his lane is emptied in the
// heats not yet recorded. Both are kept in the late-changes file. The heat file
// and lane sheet are rewritten only when something changed; notes say what, in
// plain words. Returns the number of heats.
Result<int> keepFrozenSchedule(const DataRoot &root, const ProgrammeFiles &programme, const Registry &roster,
    const QString &dateTimeText, QStringList *notes);

// The official's choice to draw a frozen programme's heats anew: its results
// file is archived (the copy's path comes back; empty when it held nothing),
// its result files are emptied, its late changes forgotten and its heats drawn
// from the roster. A failed archive copy stops it before anything is emptied.
struct Redrawn {
    QString archive;
    int heats = 0;
};
Result<Redrawn> redrawProgramme(const DataRoot &root, const ProgrammeFiles &programme, const QDateTime &when,
    const QString &dateTimeText);

} // namespace hb
