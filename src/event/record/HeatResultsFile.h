#pragma once

#include "event/heat/HeatOutcome.h"
#include "files/Result.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace hb {

// One recorded heat: the entrants of lanes 1, 2, 3 and their times ("0.00").
struct HeatResultRecord {
    std::array<QString, 3> entrants;
    std::array<QString, 3> times;
    int line = 0; // in its file, from 1
};

struct HeatResults {
    std::vector<HeatResultRecord> records; // in file order
    QStringList problems; // lines left out, in plain words
};

// Reads a heat results file (Grp14Results.dat, OC_Results.dat and the
// tie-breaker and overall results share the layout): one heat per line, six
// quoted fields. A missing file holds no heats. A line that is not a whole
// record, or whose times are not numbers, is left out and named in problems,
// so a damaged line never counts as a time of 0.
Result<HeatResults> readHeatResults(const QString &path);
HeatResults parseHeatResults(const QByteArray &bytes, const QString &path);

// An entrant's text as a record carries it (what the writer leaves of it).
QString recordedEntrant(const QString &entrant);

// The record of a finished heat: three entrants, three times "0.00", CR LF.
QByteArray composeHeatResultRecord(const HeatOutcome &heat);

enum class Recorded { Appended, Replaced };

// Records a finished heat in a results file. position says which of the
// file's records is this heat's, from 0 (the racing day keeps each heat's by
// its number): that record is replaced whatever its lanes, and the file is
// rewritten whole; -1, or a position past the file's records, appends. Either
// way the file keeps its old content or gets the new in full. A file a text
// editor saved as UTF-8 is first rewritten in the files' own form, and
// notices say so.
Result<Recorded> recordHeatResult(
    const QString &path, const HeatOutcome &heat, QStringList *notices = nullptr, int position = -1);

} // namespace hb
