#pragma once

#include "event/DayPhase.h"
#include "files/DataRoot.h"
#include "files/Result.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <vector>

namespace hb {

struct RaceState;

// Which list the console holds: as phaseOf(), except that a Groups 1-4
// programme whose last heat is recorded holds its own list until the
// standings pass after it has run.
inline DayPhase listPhase(const DayMode &mode)
{
    if (!mode.overallFinal && mode.archivePending)
        return DayPhase::RegularHeats;
    return phaseOf(mode);
}

// Where the racing day stands, as data/system/raceday.state keeps it between
// runs of the program: enough to put the console back at the heat it was on,
// in the middle of a programme, a tie-breaker or the overall final.
struct DayStand {
    using Heat = std::array<QString, 3>;

    bool underWay = false; // a programme was loaded since the results were cleared
    DayMode mode;
    int currentHeat = 1;
    int heatCount = 0;
    // Which heats of the list are recorded: heat k at index k - 1 (the list
    // may be raced out of order: a heat passed over with > and raced later).
    std::vector<bool> recorded;
    bool standingsPassDue = false; // the list's last heat is recorded, its pass has not run
    bool reCalcOff = false; // a tie-breaker's results were merged

    // The tie-breaker pass.
    int extraHeatCount = 0;
    int tieCheckGroup = 0;
    int tieRound = 0;
    int tieFound = 0;
    int tiesWithFirst = 0, tiesWithSecond = 0, tiesWithThird = 0;
    int tiePattern = 0;
    int tieResultsMerged = 0;

    // The heats of a tie-breaker's or the final's list (a regular programme's
    // come from its heat file).
    std::vector<Heat> heats;

    int recordedCount() const;
    // The first heat of the list not recorded; 0 when every heat is.
    int firstUnrecorded() const;
    // The list's heats are all recorded and nothing follows them.
    bool finished() const { return recordedCount() >= heatCount && !standingsPassDue; }

    friend bool operator==(const DayStand &, const DayStand &) = default;
};

// Heats 1 to n of a list of count recorded, the others not.
std::vector<bool> heatsUpTo(int n, int count);

// The stand of the race state (the heats of the list kept unless it is a regular programme's).
DayStand standOf(const RaceState &state);
// Puts a stand back into the race state: mode, heat, tie state and the list's kept heats.
void restoreStand(const DayStand &stand, RaceState &state);

// The file's text form: one "key=value" a line, the heats' lanes split by tabs.
QByteArray composeDayStand(const DayStand &stand);
// A damaged text is an error: nothing of it is trusted.
Result<DayStand> parseDayStand(const QByteArray &text);

QString dayStandPath(const DataRoot &root);
// A missing file: nothing under way.
Result<DayStand> readDayStand(const DataRoot &root);
Status writeDayStand(const DataRoot &root, const DayStand &stand);
// Clear Race Results: nothing under way.
Status resetDayStand(const DataRoot &root);

} // namespace hb
