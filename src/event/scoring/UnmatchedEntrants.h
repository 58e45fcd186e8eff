#pragma once

#include "event/record/HeatResultsFile.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <vector>

namespace hb {

// Words for every lane of a heat record whose entrant is none of the racers
// the programme scores (a hand edit, a renamed racer): his time counts in no
// score, so the official is told which record of which file it is. A lane
// without a car ("" or "none") names nobody and is passed over. `racersWords`
// says where the racers were looked for ("the Open Class roster").
QStringList unmatchedEntrants(const std::vector<HeatResultRecord> &records, const QSet<QString> &racers,
    const QString &path, const QString &racersWords);

} // namespace hb
