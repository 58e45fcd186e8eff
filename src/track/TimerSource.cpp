#include "track/TimerSource.h"

namespace hb {

bool TimerSource::fire(const QString &name)
{
    if (!isRunning(name))
        return false;
    if (isSingleShot(name))
        stop(name);
    emit timedOut(name);
    return true;
}

} // namespace hb
