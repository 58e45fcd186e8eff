#pragma once

#include "files/DataRoot.h"
#include "files/Result.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <array>

namespace hb {

// One lane of a journalled heat.
struct JournalLane {
    QString time; // as measured, full resolution
    int place = 0;
    bool finished = false;
};

// One recorded heat in Heatboard's own journal: where its times came from and
// any note, beside the fixed-form results log that cannot carry them.
struct JournalEntry {
    QDateTime stamp; // when the heat was recorded (local time)
    QString programme; // "Groups 1-4", "Open Class", "Tie-breaker", "Overall"
    int heat = 0; // heat number within the programme
    QString source; // "timer", "clock" (the PC's clock) or "hand"
    std::array<JournalLane, 3> lanes; // track lanes 1..3
    QString note; // e.g. "entered by hand"
};

// Appends one line for the heat and syncs it to disk.
Status appendJournalEntry(const DataRoot &root, const JournalEntry &entry);
// Every entry in the journal, oldest first; a missing journal has none. A line
// that cannot be read is an error naming its line number.
Result<QList<JournalEntry>> readJournal(const DataRoot &root);

// The line of one entry, without its line end (tabs and line breaks in the
// note become spaces).
QByteArray journalLine(const JournalEntry &entry);

} // namespace hb
