#pragma once

#include "event/record/HeatResultsFile.h"
#include "event/scoring/GroupInfoFile.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

namespace hb {

// A racer's score: the mean of his heat times once the first slowest and the
// first fastest are set aside, given only when exactly four times remain.
struct RacerScore {
    bool scored = false;
    double score = 0;
    double slowest = 0;
    double fastest = 0;
};

RacerScore scoreHeatTimes(const std::vector<double> &times);

// Every racer's times in results-file order. In one heat an entrant takes the
// time of the first lane that names him (lane 1, then 2, then 3).
class HeatTimes {
public:
    explicit HeatTimes(const std::vector<HeatResultRecord> &records);
    // Times of the entrant (exact, case-sensitive text); empty when he has none.
    const std::vector<double> &of(const QString &entrant) const;

private:
    QHash<QString, std::vector<double>> m_times;
};

// What scoring one roster gives.
struct RosterScores {
    QByteArray raceTimeLines; // GrpRaceTime.dat / OC_RaceTime.dat lines
    std::vector<ScoreRecord> records; // the scored racers, mark 0, in roster order
    QString displayText; // the Racer Results box lines
};

// One line per roster racer - his name left in 20 (never cut), then each time
// "0.00", every field quoted and followed by a comma - and, for every scored
// racer, a score record and a display line (name, score, slowest, fastest
// separated by two blanks, CR LF).
void scoreRoster(const QStringList &roster, const HeatTimes &times, RosterScores &into);

} // namespace hb
