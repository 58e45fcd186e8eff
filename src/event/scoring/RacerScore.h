#pragma once

#include "event/record/HeatResultsFile.h"
#include "event/scoring/GroupInfoFile.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <utility>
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

    // Tells this list of times apart from every other (a copy, or one whose
    // versions were taken from another, is another list).
    quint64 id() const { return m_id.value; }
    // The newest version given to an entrant here; 0 for none.
    quint64 latest() const { return m_changes.empty() ? 0 : m_changes.back().first; }
    // The entrants whose times changed after `version` (of this list), in the
    // order they changed, an entrant once per heat.
    std::vector<QString> changedSince(quint64 version) const;

private:
    struct Entrant {
        std::vector<double> times;
        quint64 version = 0;
    };
    // A fresh value whenever the list is made, copied or assigned.
    struct Identity {
        Identity();
        Identity(const Identity &);
        Identity &operator=(const Identity &);
        quint64 value;
    };
    QHash<QString, Entrant> m_times;
    std::vector<std::pair<quint64, QString>> m_changes; // (version, entrant), oldest first
    Identity m_id;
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
        std::vector<double> times; // as the line gives them
        QByteArray line;
        bool scored = false;
        ScoreRecord record;
        ScoreFigures figures;
        QByteArray recordBytes;
        QString display;
    };
    // What one roster gave last time, kept whole, so that a heat that changed
    // a few racers' times rewrites only their parts of it.
    struct RosterRun {
        QStringList roster;
        quint64 timesId = 0;
        quint64 seen = 0; // the newest version of the times it holds
        QHash<QString, std::vector<int>> positions; // of each name in the roster
        std::vector<qsizetype> lineSizes; // of each roster racer's parts below
        std::vector<qsizetype> recordSizes; // 0 for a racer without a score
        std::vector<qsizetype> displaySizes;
        QByteArray lines;
        QByteArray scoreBytes;
        QString display;
        std::vector<ScoreRecord> records;
        std::vector<ScoreFigures> figures;
    };
    const Racer &racer(const QString &name, const HeatTimes &times);
    RosterRun &run(const QStringList &roster, const HeatTimes &times);
    void rebuild(RosterRun &run, const HeatTimes &times);
    void update(RosterRun &run, const HeatTimes &times);

    ScoreLayout m_layout;
    QHash<QString, Racer> m_racers;
    std::vector<RosterRun> m_runs;
};

// One line per roster racer - his name left in 20 (never cut), then each time
// "0.00", every field quoted and followed by a comma - and, for every scored
// racer, a score record and a display line (name, score, slowest, fastest
// separated by two blanks, CR LF). With a cache, racers whose times have not
// changed since it last scored them are taken from it, and scoreFile is filled.
void scoreRoster(
    const QStringList &roster, const HeatTimes &times, RosterScores &into, ScoreCache *cache = nullptr);

} // namespace hb
