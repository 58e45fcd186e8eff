#pragma once

#include "event/registry/Entrant.h"
#include "event/report/DayResults.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace hb {

// One racer's day as the reports and the phone page show it: the heats he
// has raced (lane, time, speed, place), those still to race, his score and
// where he stands. Made from the day's results in memory.
struct RacerDayView {
    // A heat of a schedule he is in and that is not raced yet.
    struct HeatToRace {
        QString programme; // "Groups 1-4", "Open Class"
        int heat = 0;
        int lane = 0; // 1-3
        friend bool operator==(const HeatToRace &, const HeatToRace &) = default;
    };

    Entrant entrant;
    QString group; // the group's name or "Open Class"
    std::vector<RacerHeat> raced; // in the order raced
    std::vector<HeatToRace> toRace; // in heat order
    QString score; // "0.000", empty until he has six heats
    int place = 0; // in his group's standings, 0 when he took none
    bool byTieBreaker = false;
    QStringList awards;
};

// The racer's day within a day's results; nullopt when he is not registered.
std::optional<RacerDayView> racerDayView(const DayResults &day, const Entrant &entrant);

// The same from the context's results in memory (readDayResults).
std::optional<RacerDayView> racerDayView(const DayWork &context, const Entrant &entrant, bool groupsFinal);

} // namespace hb
