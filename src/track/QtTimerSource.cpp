#include "track/QtTimerSource.h"

#include <QTimer>

namespace hb {

void QtTimerSource::add(const Timer &timer)
{
    if (m_timers.contains(timer.name))
        return;
    auto *t = new QTimer(this);
    t->setObjectName(timer.name);
    t->setInterval(timer.intervalMs);
    t->setTimerType(timer.precise ? Qt::PreciseTimer : Qt::CoarseTimer);
    t->setSingleShot(timer.singleShot);
    const QString name = timer.name;
    connect(t, &QTimer::timeout, this, [this, name] { emit timedOut(name); });
    m_timers.insert(name, t);
}

void QtTimerSource::setInterval(const QString &name, int intervalMs)
{
    if (QTimer *t = timer(name))
        t->setInterval(intervalMs);
}

int QtTimerSource::interval(const QString &name) const
{
    const QTimer *t = timer(name);
    return t ? t->interval() : 0;
}

bool QtTimerSource::isSingleShot(const QString &name) const
{
    const QTimer *t = timer(name);
    return t && t->isSingleShot();
}

void QtTimerSource::start(const QString &name)
{
    if (QTimer *t = timer(name))
        t->start();
}

void QtTimerSource::stop(const QString &name)
{
    if (QTimer *t = timer(name))
        t->stop();
}

bool QtTimerSource::isRunning(const QString &name) const
{
    const QTimer *t = timer(name);
    return t && t->isActive();
}

} // namespace hb
