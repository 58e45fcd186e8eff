/*
 * Holds timers as plain records whose running flag is set by start() and cleared by stop(), so no
 * time passes here. A hash keeps the states and a list keeps the order of adding; add() fills both
 * together, and running() relies on that.
 */
#include "support/ManualTimerSource.h"

namespace hb::test {

void ManualTimerSource::add(const Timer &timer)
{
    // A repeated add keeps the first settings and running flag, and keeps the name from being
    // listed twice.
    if (m_timers.contains(timer.name))
        return;
    m_timers.insert(timer.name, State { timer, false });
    m_order << timer.name;
}

void ManualTimerSource::setInterval(const QString &name, int intervalMs)
{
    if (auto it = m_timers.find(name); it != m_timers.end())
        it->timer.intervalMs = intervalMs;
}

int ManualTimerSource::interval(const QString &name) const
{
    // value() gives a default State for an unknown name and inserts nothing.
    return m_timers.value(name).timer.intervalMs;
}

bool ManualTimerSource::isSingleShot(const QString &name) const
{
    return m_timers.value(name).timer.singleShot;
}

void ManualTimerSource::start(const QString &name)
{
    if (auto it = m_timers.find(name); it != m_timers.end())
        it->running = true;
}

void ManualTimerSource::stop(const QString &name)
{
    if (auto it = m_timers.find(name); it != m_timers.end())
        it->running = false;
}

bool ManualTimerSource::isRunning(const QString &name) const
{
    return m_timers.value(name).running;
}

QStringList ManualTimerSource::running() const
{
    QStringList names;
    for (const QString &name : m_order) {
        if (isRunning(name))
            names << name;
    }
    return names;
}

} // namespace hb::test
