#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace hb {

// One lane of a heat as the timer reported it.
struct TimerLaneResult {
    QString time; // the timer's decimal text, e.g. "2.8321"; "0.000" when it gave none
    int place = 0; // 1 for first; 0 when the lane did not finish
    bool finished = false;

    bool operator==(const TimerLaneResult &) const = default;
};

// A heat's result by the timer's own lane numbers (A or 1 is 1).
struct HeatResult {
    QMap<int, TimerLaneResult> lanes;
    // Why the heat cannot be taken as the timer meant it without the
    // official's word, each naming the line it came from.
    QStringList doubts;

    bool operator==(const HeatResult &) const = default;
};

// What a timer's bytes amount to, as its protocol reads them.
struct TimerEvent {
    enum class Kind {
        LaneFinished, // the default controller: a lane's sensor tripped ("1".."3")
        RaceEnded, // the default controller: its race is over ("*")
        Result, // a whole heat's times and places
        Reply, // any other line: an identity, a gate state, "READY", "?"
        Started, // the timer says its heat has started ("Go", "RACE")
        TimerReset, // the timer's reset switch was pressed ("@")
    };
    Kind kind = Kind::Reply;
    int lane = 0; // LaneFinished
    HeatResult result; // Result
    QByteArray text; // Reply, and the line a Result came from
    std::int64_t monotonicNs = 0; // arrival of the byte that completed it

    bool operator==(const TimerEvent &) const = default;
};

} // namespace hb
