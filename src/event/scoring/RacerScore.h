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
    HeatTimes() = default;
    explicit HeatTimes(const std::vector<HeatResultRecord> &records);
    // The times of a heat recorded after all the others.
    void add(const HeatResultRecord &record);
    // Times of the entrant (exact, case-sensitive text); empty when he has none.
    const std::vector<double> &of(const QString &entrant) const;
    // Changes whenever the entrant's times change (never the same for two
    // different lists of times, in any HeatTimes of the program); 0 for none.
    quint64 version(const QString &entrant) const;
    // Gives every entrant whose times are the same in `before` the version he
    // had there (a file read again after a change to other racers' heats).
    void keepVersionsOf(const HeatTimes &before);

private:
    struct Entrant {
        std::vector<double> times;
        quint64 version = 0;
    };
    QHash<QString, Entrant> m_times;
};

// What scoring one roster gives.
struct RosterScores {
    QByteArray raceTimeLines; // GrpRaceTime.dat / OC_RaceTime.dat lines
    std::vector<ScoreRecord> records; // the scored racers, mark 0, in roster order
    std::vector<ScoreFigures> figures; // of each record, as read from its texts
    QByteArray scoreFile; // the records as the score file holds them (with the cache only)
    QString displayText; // the Racer Results box lines
};

// What scoring gave each racer, kept from one heat to the next so that only
// the racers whose times changed are worked out and written out again: the
// end of a heat then costs the same late in a long day as early.
class ScoreCache {
public:
    explicit ScoreCache(ScoreLayout layout)
        : m_layout(layout)
    {
    }
    ScoreLayout layout() const { return m_layout; }

private:
    friend void scoreRoster(const QStringList &, const HeatTimes &, RosterScores &, ScoreCache *);
    struct Racer {
        quint64 version = 0;
        QByteArray line;
        bool scored = false;
        ScoreRecord record;
        ScoreFigures figures;
        QByteArray recordBytes;
        QString display;
    };
    ScoreLayout m_layout;
    QHash<QString, Racer> m_racers;
    // The sizes of the last run's outputs, to make room for them at once.
    qsizetype m_lines = 0;
    qsizetype m_scoreBytes = 0;
    qsizetype m_display = 0;
    size_t m_records = 0;
};

// One line per roster racer - his name left in 20 (never cut), then each time
// "0.00", every field quoted and followed by a comma - and, for every scored
// racer, a score record and a display line (name, score, slowest, fastest
// separated by two blanks, CR LF). With a cache, racers whose times have not
// changed since it last scored them are taken from it, and scoreFile is filled.
void scoreRoster(
    const QStringList &roster, const HeatTimes &times, RosterScores &into, ScoreCache *cache = nullptr);

} // namespace hb
