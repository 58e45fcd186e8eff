#pragma once

#include "event/core/DayState.h"
#include "event/core/ResultsJournal.h"
#include "event/heat/HeatOutcome.h"
#include "event/record/HeatResultsFile.h"
#include "event/record/RecordOrder.h"
#include "files/DataRoot.h"
#include "files/Result.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace hb {

// A heat whose times the official enters by hand (the timer failed, or a
// recorded heat is put right): the heat is recorded exactly as a raced heat
// with the same times would be.

// A typed lane time in hundredths: seconds from 0.01 to 9.98 with at most two
// decimals ("2.5", "2.50", "02.13"); nothing, and why in plain words, otherwise.
std::optional<int> parseHandTime(const QString &text, QString *why = nullptr);

// The heat as the console would hand it to its recording step: an empty lane
// ("" or "none") without entrant and with the no-finish time, a lane without a
// finish (nullopt) at 9.99, every speed worked out from its time.
HeatOutcome handHeatOutcome(const std::array<QString, 3> &entrants,
    const std::array<std::optional<int>, 3> &hundredths, double speedFactor);

// The journal's line for a heat entered by hand at when: places as handHeatOutcome gave them among
// the lanes that finished, the note "entered by hand".
JournalEntry handJournalEntry(const HeatOutcome &heat, const std::array<std::optional<int>, 3> &hundredths,
    const DayState &state, int heatNumber, const QDateTime &when);

// Why the console's heat cannot be entered by hand now, in plain words; empty
// when it can. Once the overall final has a recorded heat only its own heats
// may be corrected: the heats it was drawn from are settled.
QString handEntryRefusal(const DataRoot &root, const DayState &state);

// The times recorded for the heat on the console ("2.53", "9.99" for no
// finish), lane by lane, found by the heat's number in the day's record, so a
// correction starts from them; nothing when the heat has not been recorded or
// its results cannot be read.
std::optional<std::array<QString, 3>> recordedTimesOfHeat(
    const DataRoot &root, const DayState &state, const DayRecord &record);
// The same heat's whole record: its entrants as recorded and its times.
std::optional<HeatResultRecord> recordedHeatRecord(
    const DataRoot &root, const DayState &state, const DayRecord &record);

// A heat entered by hand, worked out before anything is saved.
struct HandEntryPlan {
    // Why the heat may not be entered by hand now (handEntryRefusal); empty
    // when it may. A refused plan holds nothing else.
    QString refused;
    HeatOutcome heat;
    JournalEntry entry;
    // The standings were worked out: the official sees what the heat moves
    // (places, ties, the overall final's entrants) and says yes first.
    bool previewed = false;
    QStringList changes;
    bool finalEntrantsMove = false;
    // The standings are worked out again once the heat is recorded; not while
    // tie-breaker heats wait to be merged (ReCalc would leave them out).
    bool standingsAgain = false;
};

// What recording a hand-entered heat did beyond its recording step.
struct HandEntryDone {
    bool recorded = false;
    std::optional<Error> lastHeatNotWritten; // the console's last-heat record
    std::optional<Error> noteNotKept; // the journal's "entered by hand"
};

} // namespace hb
