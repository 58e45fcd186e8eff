#pragma once

#include "event/DayStand.h"
#include "files/DataRoot.h"
#include "files/Result.h"

#include <QString>
#include <QStringList>

namespace hb {

// A stand checked against the results files, which are the truth: how many
// heats of the list they hold, and the stand mended to match.
struct CorrectedStand {
    DayStand stand;
    QString note; // what was mended, in plain words; empty when nothing was
};

// The name of the list the stand is on: "Groups 1-4", "Open Class",
// "Grp2 1-2 Tie", "OVERALL RACING".
QString standListName(const DayStand &stand);

// Mends a stand whose recorded heats the files do not bear out (a heat
// recorded after the state was written, files cleared by hand): the list
// goes on at the first heat the files do not hold, and a list they hold
// whole is complete, its standings pass due where one follows.
// recordedInFiles: heat k at index k - 1.
CorrectedStand correctStand(const DayStand &stand, const std::vector<bool> &recordedInFiles);

// What Race Control asks, in the official's words:
// "Groups 1-4: heats 1-16 are recorded. Go on with heat 17?"
QString resumeQuestion(const DayStand &stand);

// What Race Control offers on opening, after a restart or a crash.
struct ResumeOffer {
    bool offered = false; // a list is under way and has something left to race
    DayStand stand; // where to go on, mended from the files
    QString question;
    QStringList notes; // what was mended or could not be read, in plain words
};

// Reads the state file and the list's results file.
ResumeOffer resumeOffer(const DataRoot &root);

} // namespace hb
