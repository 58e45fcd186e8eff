#pragma once

#include "files/DataRoot.h"
#include "files/Result.h"

#include <QString>
#include <QStringList>

class QDateTime;

namespace hb {

// The programmes ("Groups 1-4", "Open Class") with a recorded heat whose heats
// name the entrant ("ANNA BELL - 12").
QStringList frozenProgrammesWith(const DataRoot &root, const QString &entrant);

// A racer whose name or car number changed after racing keeps his heats: in
// every frozen programme that names him, the heat file, the results file, the
// scores file and the late changes carry the new entrant text in his fields
// (nothing else of them changes) and the lane sheet is written again from the
// renamed heats; a Groups 1-4 tie-breaker or final that names him does too
// (renameInTieBreakersAndFinal). Standings already printed keep the old name
// until they are worked out again.
// Archive copies of the three files come first; a failed copy stops it before
// anything is rewritten. Gives back what was done, in plain words.
Result<QStringList> renameRacedEntrant(const DataRoot &root, const QString &from, const QString &to,
    const QDateTime &when, const QString &dateTimeText);

} // namespace hb
