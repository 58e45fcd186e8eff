#pragma once

#include "event/stats/LaneWatch.h"
#include "files/DataRoot.h"

#include <QStringList>

namespace hb {

struct DayWork;

// The console's live look at the track after each recorded heat of a regular
// programme (never while a heat runs: it looks only once a heat is recorded).
class TrackWatch {
public:
    // The new warnings after a heat of programme ("Groups 1-4", "Open Class")
    // was recorded; other programmes are never looked at.
    QStringList afterHeat(const DayWork &work, const QString &programme);
    // Every warning said since the console opened.
    const QStringList &said() const { return m_said; }

private:
    LaneWatch m_watch;
    QStringList m_said;
};

// The lanes over the line now in each regular programme, as the Control Panel shows them.
QStringList trackWarningsNow(const DataRoot &root);

} // namespace hb
