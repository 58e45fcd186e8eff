#pragma once

#include "event/day/DayResume.h"

#include <QString>

namespace hb {

// The words of going on where the day stood after a restart, each written once.
class GoOnWords {
public:
    // The list the stand is on: "Groups 1-4", "Open Class", "Grp2 1-2 Tie", "OVERALL RACING".
    static QString listName(const DayStand &stand);
    // "Groups 1-4: heats 1-16 are recorded. Go on with heat 17?"
    static QString question(const DayStand &stand);
    // Why the question is asked.
    static QString reason();
    // Why nothing can be offered.
    static QString problem(const ResumeOffer::Problem &problem);
    // The state file could not be written.
    static QString notSaved(const Error &error);
};

} // namespace hb
