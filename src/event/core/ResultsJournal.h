#pragma once

#include "files/DataRoot.h"
#include "files/Result.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

#include <array>

namespace hb {

struct DayState; // event/core/DayState.h

// One track lane of a heat as it was measured.
struct JournalLane {
    QString time; // full resolution, e.g. "2.8321"
    int place = 0;
    bool finished = false;

    bool operator==(const JournalLane &) const = default;
};

// One heat in the results journal, data/RaceResults/heatjournal.txt: the
// times as measured, before rounding, for reference and for the viewer.
struct JournalEntry {
    QDateTime stamp; // when the heat was recorded (local time)
    QString programme; // "Groups 1-4", "Open Class", "Tie-breaker", "Overall"
    int heat = 0; // heat number within the programme
    QString source; // "timer", "clock" (the PC's clock) or "hand"
    std::array<JournalLane, 3> lanes; // track lanes 1..3
    QString note; // e.g. "entered by hand"

    bool operator==(const JournalEntry &) const = default;
};

// The day's journal entries, oldest first, with the last entry of each heat at hand.
class JournalEntries {
public:
    JournalEntries() = default;
    explicit JournalEntries(QList<JournalEntry> entries);

    const QList<JournalEntry> &all() const { return m_all; }
    void add(JournalEntry entry);
    // The last entry for the heat of the programme ("Groups 1-4", ...); nullptr when none.
    const JournalEntry *last(const QString &programme, int heat) const;

    bool operator==(const JournalEntries &other) const { return m_all == other.m_all; }

private:
    QList<JournalEntry> m_all;
    QHash<QString, qsizetype> m_lastOf; // "programme/heat" -> index in m_all
};

// The entry as its line: UTF-8, tab-separated (stamp, programme, heat, source,
// then per lane time, place, finished 1/0, then the note), ending LF; tabs and
// line ends inside a field become spaces.
QByteArray journalLine(const JournalEntry &entry);
// Appends the entry's line and syncs it to disk.
Status appendJournalEntry(const DataRoot &root, const JournalEntry &entry);
// Every entry, oldest first; a missing journal has none. A damaged line is an
// error naming it.
Result<QList<JournalEntry>> readJournal(const DataRoot &root);
// The entries of lines read from path, the first of them being line firstLine.
Result<QList<JournalEntry>> parseJournal(
    const QByteArray &bytes, const QString &path, qsizetype firstLine = 1);

// The journal's name for the programme on the console: "Groups 1-4",
// "Open Class", "Tie-breaker" or "Overall".
QString journalProgramme(const DayState &state);

} // namespace hb
