#pragma once

#include "event/registry/Registry.h"
#include "files/DataRoot.h"
#include "files/Result.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace hb {

// A programme needs this many racers for a schedule; fewer give empty files.
constexpr int MinScheduleRacers = 7;

// Name, " - ", car number formatted "###" (012 gives 12, 0 gives nothing).
QString entrantText(const QString &name, const QString &carNumber);

struct ScheduleFiles {
    QByteArray heatFile; // one written record per heat
    QByteArray laneSheet; // printed lines
    int heatCount = 0;
};

// Six heats per racer, twice in each lane: pass one runs j, j+2, j-1 and pass
// two j, j+3, j-3 (positions modulo the field).
ScheduleFiles composeSchedule(const Registry &roster, const QString &title, const QString &dateTimeText);

// The files of one programme, relative to data/.
struct ProgrammeFiles {
    QString rosterFile;
    QString heatFile;
    QString laneSheet;
    QString title;
};
ProgrammeFiles groupProgramme();
ProgrammeFiles openClassProgramme();

// Reads the programme's roster file and rewrites its heat file and lane sheet.
// Returns the number of heats.
Result<int> buildSchedule(const DataRoot &root, const ProgrammeFiles &programme, const QString &dateTimeText);
Result<int> BuildGroupSchedule(const DataRoot &root, const QString &dateTimeText);
Result<int> BuildOpenClassSchedule(const DataRoot &root, const QString &dateTimeText);

struct HeatCounts {
    int groupHeats = 0; // Label10
    int openHeats = 0; // Label18
    QList<Error> problems;
};

// BuildGroupSchedule, then BuildOpenClassSchedule.
HeatCounts BuildHeatSchedules(const DataRoot &root, const QString &dateTimeText);

} // namespace hb
