#pragma once

#include "files/DataRoot.h"
#include "files/Result.h"

#include <QList>
#include <QSet>
#include <QString>

namespace hb {

// A registry change made after a programme had a recorded heat.
struct LateChange {
    enum class Kind { Added, Withdrawn };
    QString programme; // "Groups 1-4", "Open Class"
    Kind kind = Kind::Added;
    QString entrant; // as the heats carry it: "ANNA BELL - 12"
    int firstHeat = 0; // Added: his first make-up heat; Withdrawn: his first heat left empty (0: none)
};

// data/system/latechanges.txt, one change a line (programme, "added" or
// "withdrawn", entrant, heat; tab-separated, UTF-8). A missing file has none.
Result<QList<LateChange>> readLateChanges(const DataRoot &root);
Status writeLateChanges(const DataRoot &root, const QList<LateChange> &changes);

// The racers of a programme withdrawn after racing: their recorded heats name
// them, but they take no place.
QSet<QString> withdrawnEntrants(const DataRoot &root, const QString &programme);

} // namespace hb
