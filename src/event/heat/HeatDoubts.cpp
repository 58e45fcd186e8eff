#include "event/heat/HeatDoubts.h"

namespace hb {

void HeatDoubts::note(const QString &kind, const QString &reason)
{
    // The first words say when it happened; a later failure of the same kind adds nothing.
    if (!has(kind))
        m_doubts.append({ kind, reason });
}

bool HeatDoubts::has(const QString &kind) const
{
    for (const auto &d : m_doubts) {
        if (d.first == kind)
            return true;
    }
    return false;
}

QStringList HeatDoubts::reasons() const
{
    QStringList out;
    for (const auto &d : m_doubts)
        out << d.second;
    return out;
}

QString HeatDoubts::question()
{
    return QStringLiteral("Record this heat?");
}

QString HeatDoubts::linkDropped(const QString &device, const QString &clock)
{
    return QStringLiteral(
        "The link to the track controller on %1 dropped during this heat (the race clock "
        "showed %2): lane reports may have been lost or read late, so the times may be wrong.")
        .arg(device, clock);
}

} // namespace hb
