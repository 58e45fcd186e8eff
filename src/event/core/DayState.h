#pragma once

#include "event/core/DayPhase.h"
#include "event/core/DayRecord.h"
#include "event/core/OverallFinalState.h"
#include "event/core/ScheduledHeat.h"
#include "event/core/TieBreaker.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace hb {

// A standings pass begun and not known to be finished (written before it
// writes anything): the pass done again at start takes the results log back
// to its size before the pass, so its tie-breaker header is not written
// twice, and writes with the pass's stamp, so its archive copies are
// recognised as made and its sheets carry the date line they had.
struct PendingPass {
    qint64 logSize = 0;
    QDateTime stamp;

    friend bool operator==(const PendingPass &, const PendingPass &) = default;
};

// Where the racing day stands: the programme and how far it is raced, the heat
// list with its cursor, the tie-breakers and the overall final. The program's
// one is its track day's; only the racing day's steps change it, the windows
// read it through the racing day, and the state file (DayStand) is its form on
// disk between openings and after a restart.
struct DayState {
    // Room the heat list has from the start; it grows past it as needed.
    static constexpr int InitialHeatRoom = 500;

    DayState();

    // Which programme is raced and how far it stands.
    DayStage stage = DayStage::GroupHeats;
    // The standings pass's: its next run archives the Groups 1-4 files (set
    // when a programme's last regular heat is recorded).
    bool archivePending = false;

    // Heat list: heat k at index k (index 0 unused). It grows as needed and is
    // never cleared between loads.
    std::vector<ScheduledHeat> heats;
    int CurrentHeat = 1;
    int HeatCount = 0;

    // Which heats of each results file are recorded, in record order.
    DayRecord record;
    // ReCalc is off for the rest of the day: a tie-breaker's results were merged.
    bool reCalcOff = false;
    // The standings pass: due once a list's last heat is recorded and until
    // the pass has run; begun (its intent written) until it is finished.
    bool standingsPassDue = false;
    std::optional<PendingPass> standingsPassBegun;

    // The Groups 1-4 tie-breakers and the overall final.
    TieBreaker tieBreaker;
    OverallFinalState overallFinal;

    // Stores heat k (from 1), growing the tables when k is beyond them.
    void setHeat(int k, const QString &lane1, const QString &lane2, const QString &lane3,
        long long racer1 = 0, long long racer2 = 0, long long racer3 = 0);
    // Heat k; an empty heat for one never loaded.
    const ScheduledHeat &heat(int k) const;
    // Entrant of lane (1-3) in heat k; empty text for a heat never loaded.
    QString heatLane(int lane, int k) const;
};

} // namespace hb
