#pragma once

#include "event/record/DayStand.h"
#include "files/DataRoot.h"
#include "files/Result.h"

#include <QStringList>

#include <optional>

namespace hb {

// The day's files as they are now: a digest (SHA-1, hex) of the registry and
// both heat files. A state file naming another is of another day, or of this
// day before a late change: it is checked the harder.
QString dayDigest(const DataRoot &root);

// A tie-breaker's results a crashed standings pass merged and emptied: the
// newest archive copy of GrpTiesResults.dat, when it holds the heats the
// order says and the file itself does not. Empty otherwise.
QString mergedTiesArchive(
    const DataRoot &root, const RecordOrder &order, const std::vector<HeatLanes> &heats);

// Each results file's order taken from the file itself, for a day whose
// state file cannot say it (damaged, or of the previous version): the
// regular programmes from their heat files, a tie-breaker's or the final's
// from the list the stand keeps. notes name the heats drawn with the same
// lanes, whose order could only be assumed.
struct TakenRecord {
    DayRecord record;
    QStringList notes;
};
TakenRecord recordFromFiles(const DataRoot &root, const DayStand *stand);

// A stand checked against its list's results file: where to go on (the heat
// on the console when it is not recorded, else the next heat left), and
// whether anything is left. differences: what the file holds that the stand
// does not say (nothing is offered then).
struct CheckedStand {
    DayStand stand;
    bool left = false; // a heat is left to race, or the list's standings pass is due
    QStringList differences;
    QStringList notes; // the order taken from the file, for a previous version's state file
    QStringList strangers; // entrants of a tie-breaker's or the final's heats whom nobody registered
    bool otherDay = false; // the stand names files other than these
};
Result<CheckedStand> checkStand(const DataRoot &root, const DayStand &stand);

// What Race Control offers on opening, after a restart or a crash.
struct ResumeOffer {
    enum class Unreadable { StateFile, ResultsFiles, RecordDiffers, AnotherDay };
    struct Problem {
        Unreadable what;
        Error error;
        QStringList
            differences; // RecordDiffers: what the results file holds that the state file does not say
    };

    bool offered = false; // a list is under way and has something left to race
    DayStand stand; // where to go on
    QStringList notes; // what was taken from the results files, for the official
    std::optional<Problem> problem; // nothing is offered then
    // Racing is held up until a racer's name is mended: who, and the mend (nothing is offered then).
    QString heldUp;
};

// Reads the state file and the list's results file.
ResumeOffer resumeOffer(const DataRoot &root);

} // namespace hb
