#pragma once

#include "files/DataRoot.h"
#include "files/Result.h"

#include <QString>
#include <QStringList>

class QDateTime;

namespace hb {

// A Groups 1-4 racer renamed after racing, while a tie-breaker or the overall
// final that names him is set up or under way: the rest of it is raced, and
// its results merged and scored, under the new entrant text. His fields in
// the tie lists, the tie-breaker heat files and results, the final's entrant,
// heat and results files, and the tie, heats and entrants the day's state
// file keeps, carry the new text (nothing else of them changes). The results
// files are archived first; a failed copy stops it before anything is
// rewritten. Gives back what was done, in plain words (nothing when no such
// file names him).
Result<QStringList> renameInTieBreakersAndFinal(
    const DataRoot &root, const QString &from, const QString &to, const QDateTime &when);

} // namespace hb
