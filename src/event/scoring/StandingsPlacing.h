#pragma once

#include "event/scoring/GroupInfoFile.h"
#include "event/scoring/StandingsLines.h"

#include <QSet>
#include <QString>

#include <array>
#include <vector>

namespace hb {

// A racer the group standings may place: his score record and whether he is
// on the roster of the group being placed.
struct PlacingCandidate {
    QString name;
    double score = 0;
    long long mark = 0;
    bool member = false;
};

// Places 1 to 5 of a group, and which of them a tie-breaker's mark decided.
struct GroupPlaces {
    std::array<StandingPlace, 5> places;
    std::array<bool, 5> byTieBreaker {};
};

// Places 1 to 5 of one group, as its standings sheet gives them (a racer
// marked 1 to 5 takes that place outright once tie-breaker results are merged).
GroupPlaces placeGroup(const std::vector<PlacingCandidate> &all, bool tieResultsMerged, double speedFactor);

// Places 1 to 5 of the Open Class, by score alone.
std::array<StandingPlace, 5> placeOpenClass(
    const std::vector<ScoreRecord> &entries, const QSet<QString> &members, double speedFactor);
// The same with each entry's figures already read (figures[i] of entries[i]);
// without members, every entry is one (entries scored from the roster itself).
std::array<StandingPlace, 5> placeOpenClass(const std::vector<ScoreRecord> &entries,
    const std::vector<ScoreFigures> &figures, const QSet<QString> *members, double speedFactor);

// The slowest and the fastest single time over all records; an equal time
// keeps the earlier record.
struct TurtleAndRabbit {
    StandingPlace turtle { QString(), 0, 0 };
    StandingPlace rabbit { QString(), 88, 0 };
};
TurtleAndRabbit findTurtleAndRabbit(const std::vector<ScoreRecord> &records, double speedFactor);
TurtleAndRabbit findTurtleAndRabbit(
    const std::vector<ScoreRecord> &records, const std::vector<ScoreFigures> &figures, double speedFactor);

} // namespace hb
