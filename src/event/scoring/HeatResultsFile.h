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

// The record of a finished heat: three entrants, three times "0.00", CR LF.
QByteArray composeHeatResultRecord(const HeatOutcome &heat);

enum class Recorded { Appended, Replaced };

// Records a finished heat in a results file. A heat raced again - a record
// with the same three entrants in the same lanes is already there - replaces
// that record and the file is rewritten whole; any other heat is appended.
// A programme may draw the same lanes more than once (a late racer's make-up
// heats): occurrence says which of them this heat is, from 1, and the record of
// that one is replaced; with fewer such records the heat is appended.
// Either way the file keeps its old content or gets the new in full. A file a
// text editor saved as UTF-8 is first rewritten in the files' own form, and
// notices say so.
Result<Recorded> recordHeatResult(
    const QString &path, const HeatOutcome &heat, QStringList *notices = nullptr, int occurrence = 1);

} // namespace hb
