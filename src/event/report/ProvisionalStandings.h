#pragma once

#include "event/core/DayWork.h"
#include "event/core/ResultsJournal.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace hb {

// One line of the standings on screen: a place or an award.
struct StandingsRow {
    int place = 0; // 1-5; 0 for the Turtle and the Rabbit
    QString award; // "Turtle", "Rabbit"
    QString entrant; // as the heats name him ("NAME - CAR"); empty or "NoRacer" when nobody took it
    QString name;
    QString carNumber;
    QString score; // "0.000"
    QString speed; // "000.0"
    bool byTieBreaker = false; // a tie-breaker decided this place

    bool taken() const;
    friend bool operator==(const StandingsRow &, const StandingsRow &) = default;
};

// The places of one group, the Open Class or the overall final.
struct StandingsTable {
    QString title; // the group's name, "Open Class", "Overall"
    std::vector<StandingsRow> places; // 1st to 5th
    std::vector<StandingsRow> awards; // the Turtle and the Rabbit, where the sheet gives them
    bool provisional = true; // until the standings are final

    bool anyTaken() const;
};

// The standings of the day as the standings steps place them, computed in
// memory from the registry, the rosters and the results recorded so far. Nothing
// is written: the data files stay exactly as they are.
struct Standings {
    std::vector<StandingsTable> groups; // Groups 1-4 that have racers
    std::vector<StandingsRow> groupAwards; // Turtle and Rabbit over Groups 1-4
    bool groupsProvisional = true;
    std::optional<StandingsTable> openClass; // when the Open Class has racers
    std::optional<StandingsTable> overall; // once the overall final has entrants
    QStringList problems; // files that could not be read, in plain words
    // The heats whose times were entered by hand, as the heat journal keeps them.
    QList<JournalEntry> handEntered;

    // "Group 2: 1st place decided by a tie-breaker", one per such place.
    QStringList tieBreakerNotes() const;
};

// The name of group g (1-4) as the standings show it: the official's, else "Group g".
QString groupTitle(const SiteConfig &site, int g);

// groupsFinal: the standings pass has run on the results as they stand (the
// Groups 1-4 standings are then no longer provisional). The Open Class and the
// overall final are final once every heat of their schedule is recorded.
Standings computeStandings(const DayWork &context, bool groupsFinal);

// Whether the Groups 1-4 standings sheet was written after the last recorded
// heat of a complete programme: at start, before this opening's first pass.
bool groupStandingsSheetIsCurrent(const DataRoot &root);

} // namespace hb
