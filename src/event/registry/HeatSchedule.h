#pragma once

#include "event/core/ScheduledHeat.h"

#include "event/registry/Registry.h"
#include "files/DataRoot.h"
#include "files/Result.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace hb {

// A programme needs this many racers for a schedule; fewer give empty files.
constexpr int MinScheduleRacers = 7;

// Why a programme with some racers but fewer than MinScheduleRacers has no
// heats, for the set-up window, the lane sheet and the console: "The Open
// Class needs at least 7 racers to draw its heats: 6 are entered". Empty when
// none are entered (the programme is not held) or enough are.
QString tooFewRacersText(bool openClass, int entered);

struct ScheduleFiles {
    QByteArray heatFile; // one written record per heat
    QByteArray laneSheet; // printed lines
    int heatCount = 0;
};

// Six heats per racer, twice in each lane: pass one runs j, j+2, j-1 and pass
// two j, j+3, j-3 (positions modulo the field).
std::vector<ScheduledHeat> drawHeats(const Registry &roster);
ScheduleFiles composeSchedule(const Registry &roster, const QString &title, const QString &dateTimeText);
// The heat file and lane sheet of these heats (both empty for no heats).
ScheduleFiles composeScheduleFiles(
    const std::vector<ScheduledHeat> &heats, const QString &title, const QString &dateTimeText);

// The files of one programme, relative to data/.
struct ProgrammeFiles {
    QString rosterFile;
    QString heatFile;
    QString laneSheet;
    QString title;
    QString resultsFile; // its recorded heats
    QString name; // "Groups 1-4", "Open Class"
    QString resultsArchive; // what the results' archive copy is called before its stamp
    QStringList resultFiles; // what a redraw of the programme empties
    QString heatArchive; // the archive names of the heat file and the lane sheet
    QString laneSheetArchive;
    QString scoresFile; // the racers' scores, worked out from the recorded heats
};
ProgrammeFiles groupProgramme();
ProgrammeFiles openClassProgramme();

// Reads the programme's roster file and rewrites its heat file and lane sheet.
// Once the programme has a recorded heat its heats are kept instead: late
// racers get make-up heats at the end and withdrawn racers' heats still to
// race lose their lane (see keepFrozenSchedule), and notes say so in words.
// Returns the number of heats.
Result<int> buildSchedule(const DataRoot &root, const ProgrammeFiles &programme, const QString &dateTimeText,
    QStringList *notes = nullptr);
Result<int> BuildGroupSchedule(
    const DataRoot &root, const QString &dateTimeText, QStringList *notes = nullptr);
Result<int> BuildOpenClassSchedule(
    const DataRoot &root, const QString &dateTimeText, QStringList *notes = nullptr);

struct HeatCounts {
    int groupHeats = 0; // heats in the Groups 1-4 schedule
    int openHeats = 0; // heats in the Open Class schedule
    QList<Error> problems;
    QStringList notes; // what was kept or added in a programme with recorded heats
};

// BuildGroupSchedule, then BuildOpenClassSchedule.
HeatCounts BuildHeatSchedules(const DataRoot &root, const QString &dateTimeText);

} // namespace hb
