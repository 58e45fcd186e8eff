#pragma once

#include "files/DataRoot.h"
#include "files/Result.h"

#include <QList>
#include <QSet>
#include <QString>

namespace hb {

// A lane a withdrawn racer left empty: heat and lane from 1, and his racer
// number there, so the lane can be given back if he is entered again.
struct EmptiedLane {
    int heat = 0;
    int lane = 0;
    long long position = 0;
    bool operator==(const EmptiedLane &) const = default;
};

// A registry change made after a programme had a recorded heat.
struct LateChange {
    enum class Kind { Added, Withdrawn };
    QString programme; // "Groups 1-4", "Open Class"
    Kind kind = Kind::Added;
    QString entrant; // as the heats carry it: "ANNA BELL - 12"
    int firstHeat = 0; // Added: his first make-up heat; Withdrawn: his first heat left empty (0: none)
    QList<EmptiedLane> emptied; // Withdrawn: the lanes left empty
};

// data/system/latechanges.txt, one change a line (programme, "added" or
// "withdrawn", entrant, heat and, for a withdrawal, the lanes left empty as
// "heat:lane:position" separated by blanks; tab-separated, UTF-8; a tab, line
// break or '%' in the entrant written %09, %0D, %0A, %25). A line
// without the lanes (an older file) reads with none. A missing file has none.
Result<QList<LateChange>> readLateChanges(const DataRoot &root);
Status writeLateChanges(const DataRoot &root, const QList<LateChange> &changes);

// The racers of a programme withdrawn after racing: their recorded heats name
// them, but they take no place (from the late changes as readLateChanges gives them).
QSet<QString> withdrawnEntrants(const QList<LateChange> &changes, const QString &programme);
// The same read from the file; none when it cannot be read (callers that
// must tell the official read the file themselves).
QSet<QString> withdrawnEntrants(const DataRoot &root, const QString &programme);

} // namespace hb
