#pragma once

#include "event/heat/HeatOutcome.h"
#include "event/record/HeatResultsFile.h"
#include "event/scoring/RacerScore.h"
#include "files/OwnWrites.h"
#include "files/Result.h"

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace hb {

// One heat results file (Grp14Results.dat, OC_Results.dat, GrpTiesResults.dat,
// Grp_Overall_Results.dat) held in memory: its bytes, its heats as typed
// records and every racer's times. Read from the file when first asked for,
// and again whenever the file's stamp is not the one we last read or wrote;
// a heat is recorded through it, so after our own write nothing is read back.
class HeldResults {
public:
    explicit HeldResults(QString path);

    const QString &path() const { return m_path; }

    // Brings the copy up to date with the file. When the file was changed by
    // anybody but Heatboard since we last read or wrote it (a hand edit), the
    // words for the official naming it are returned.
    std::optional<QString> refresh();

    // The words of the last hand edit seen, until Heatboard records a heat in the file.
    const std::optional<QString> &handEdit() const { return m_handEdit; }

    // The file's heats (refresh first). An error when the file cannot be read.
    Result<const HeatResults *> heats();
    const HeatTimes &times() const { return m_times; }

    // Records a heat as recordHeatResult does (position: which of the file's
    // records is this heat's; -1 appends), writing through to the file.
    Result<Recorded> record(const HeatOutcome &heat, int position, QStringList *notices);

    // What scoring keeps between heats for this file's racers.
    ScoreCache &scoreCache(ScoreLayout layout);

    // The lanes naming nobody among racers (see unmatchedEntrants), checked
    // only over the heats added since the same racers were last asked about.
    QStringList unmatched(const QSet<QString> &racers, const QString &racersWords);

private:
    void take(QByteArray bytes, QStringList notices);
    void load();

    QString m_path;
    std::optional<QString> m_handEdit;
    bool m_loaded = false;
    FileStamp m_stamp;
    // The stamp tells a later write apart: it is our own (given the fine time),
    // or the file was last written a clock tick or more before we read it.
    // Until then the file's bytes are compared at each refresh.
    bool m_settled = false;
    QByteArray m_raw; // as read, while not settled
    QByteArray m_bytes;
    std::optional<Error> m_readError;
    HeatResults m_heats;
    QStringList m_readNotices; // what reading the file said (a file in UTF-8)
    std::vector<qsizetype> m_lineStarts; // of every line of m_bytes, and its end
    HeatTimes m_times;
    std::optional<ScoreCache> m_scores;

    struct UnmatchedSeen {
        QSet<QString> racers;
        QString words;
        size_t checked = 0;
        QStringList found;
    };
    UnmatchedSeen m_unmatched;
};

} // namespace hb
