#pragma once

#include "files/DataRoot.h"
#include "files/Result.h"

#include <QList>
#include <QString>

namespace hb {

// One record of Grp14StandTie.dat: the racer in a place ("NoRacer" or empty
// when nobody holds it) and his time as written, "0.000".
struct StandTieRecord {
    QString name;
    QString time;
};

// Five records per group with racers, places 1 to 5, groups in order.
Result<QList<StandTieRecord>> readStandTie(const DataRoot &root);

// The name the standings give a place nobody holds.
inline QString noRacerName()
{
    return QStringLiteral("NoRacer");
}

} // namespace hb
