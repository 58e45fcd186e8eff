#pragma once

#include "event/core/ConsoleUpdate.h"
#include "event/core/DayWork.h"
#include "event/scoring/GroupInfoFile.h"

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace hb {

// What a scoring run (Groups 1-4 or the Open Class) found, for the window.
struct AggregateOutcome {
    // The Racer Results boxes, Groups 1-4 then the Open Class. Set only when the run could
    // read its inputs (computed); otherwise the boxes keep what they show.
    bool computed = false;
    std::array<QString, 5> racerResults;
    // The score file (Grp14Info.dat / OC_Info.dat) now holds these scores.
    bool scoresWritten = false;
    QStringList problems; // in plain words
    // What was scored, for the standings worked out from it at once.
    std::vector<ScoreRecord> scores; // the scored racers, in roster order
    std::vector<ScoreFigures> figures; // of each of scores

    // Puts the boxes (when computed) and the problems into a console update.
    void applyTo(ConsoleUpdate &update) const;
};

// AggregateGroupResults: scores every racer of Groups 1-4 from all of
// Grp14Results.dat and rewrites GrpRaceTime.dat and Grp14Info.dat (marks 0).
// A group is scored when it is Group 1 or its NoGroup flag is 0, each from its
// own roster. When the results or a roster cannot be read, neither file is
// touched; each file is otherwise rewritten whole or left as it was.
AggregateOutcome aggregateGroupResults(DayWork &context);

} // namespace hb
