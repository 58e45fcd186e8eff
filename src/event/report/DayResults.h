#pragma once

#include "event/core/DayWork.h"
#include "event/report/ProvisionalStandings.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace hb {

// The racing day as the printed reports and the standings tables show it:
// every recorded heat with its lanes, every racer's heats, score and place,
// the standings and the heats still to race. Filled from the typed readers of
// the data files (never from their printed text), so that a day kept in
// memory can fill it the same way.

// One lane of a recorded heat.
struct ResultLane {
    QString entrant; // "NAME - CAR" as the heat names him; empty for an empty lane
    QString name;
    QString car;
    QString time; // "0.00" as recorded; 9.99 is a lane without a finish
    QString speed; // "000.0"
    int place = 0; // 1-3 among the lanes that finished, by time; 0: no finish or empty
    bool finished() const { return place > 0; }
};

// One recorded heat of a programme.
struct ResultHeat {
    QString programme; // "Groups 1-4", "Tie-breaker", "Overall", "Open Class"
    int heat = 0; // its number in the programme, from 1
    std::array<ResultLane, 3> lanes; // lanes 1, 2, 3
    bool byHand = false; // its times were entered by hand
    QString note; // how the heat journal says it was recorded: "entered by hand", "raced again"; or empty

    // Lane 1-3 that won (place 1), 0 when no lane finished.
    int winnerLane() const;
};

// One heat of a racer's day.
struct RacerHeat {
    QString programme;
    int heat = 0;
    int lane = 0; // 1-3
    QString time;
    QString speed;
    int place = 0;
    bool byHand = false;
};

// A racer's day: his heats, his score and where he stands in his group.
struct RacerDay {
    QString entrant; // "NAME - CAR"
    QString name;
    QString car;
    QString group; // the group's name or "Open Class"
    std::vector<RacerHeat> heats; // in the order raced
    QString score; // "0.000", empty until he has six heats
    int place = 0; // his place in the group's standings, 0 when he took none
    bool byTieBreaker = false; // his place was decided by a tie-breaker
    QStringList awards; // "Turtle", "Rabbit", "Overall 2nd"
};

// A heat of a schedule, for the lane sheets.
struct LaneSheetHeat {
    QString programme; // "Groups 1-4" or "Open Class"
    int heat = 0;
    std::array<QString, 3> lanes; // entrant texts; empty for an empty lane
    bool raced = false;
};

struct DayResults {
    std::vector<ResultHeat> heats; // Groups 1-4, tie-breakers, Overall, Open Class
    std::vector<RacerDay> racers; // registry order
    Standings standings;
    std::vector<LaneSheetHeat> schedule; // Groups 1-4, then the Open Class
    QStringList problems; // files that could not be read, in plain words

    const RacerDay *racer(const QString &entrant) const;
};

// The day as the files hold it now. groupsFinal: the standings pass has run
// on the Groups 1-4 results as they stand.
DayResults readDayResults(const DayWork &context, bool groupsFinal);

// The standings of the day as readDayResults places them.
Standings dayStandings(const DayWork &context, bool groupsFinal);

// The places of a heat's three lanes by their times: the lowest time is 1st;
// equal times share a place; an empty lane or one without a finish (9.99) gets 0.
std::array<int, 3> lanePlaces(const std::array<QString, 3> &entrants, const std::array<QString, 3> &times);

// "1st", "2nd", ... for any place from 1.
QString placeWord(int place);

} // namespace hb
