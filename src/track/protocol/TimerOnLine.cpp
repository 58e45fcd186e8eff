#include "track/protocol/TimerOnLine.h"

#include "track/protocol/TimerChoice.h"
#include "track/protocol/TimerSettings.h"

namespace hb {

TimerOnLine readTimerOnLine(const QString &settingsFile, const QString &profileFile)
{
    const TimerSettings settings = loadTimerSettings(settingsFile);
    TimerOnLine timer;
    timer.laneMap = settings.laneMap;
    QString protocolProblem;
    timer.protocol = protocolFor(settings, profileFile, &protocolProblem);
    timer.problem = settings.problem;
    if (!protocolProblem.isEmpty())
        timer.problem += (timer.problem.isEmpty() ? QString() : QStringLiteral("\n")) + protocolProblem;
    if (!timer.protocol)
        timer.unusable = protocolProblem;
    return timer;
}

} // namespace hb
