#pragma once

#include <QObject>
#include <QString>

namespace hb {

// Named timers, started and stopped by name; each timeout comes out as
// timedOut(name). A console asks "is the cancel wait running?" here instead of
// keeping QTimers of its own, and tests deliver every timeout by hand.
class TimerSource : public QObject {
    Q_OBJECT
public:
    struct Timer {
        QString name;
        int intervalMs = 0;
        bool precise = false; // the race clock's timers want their interval kept to the millisecond
        bool singleShot = false;
    };

    using QObject::QObject;
    ~TimerSource() override = default;

    // Makes the timer known, stopped. A name is added once.
    virtual void add(const Timer &timer) = 0;
    virtual void setInterval(const QString &name, int intervalMs) = 0;
    virtual int interval(const QString &name) const = 0;
    virtual bool isSingleShot(const QString &name) const = 0;
    virtual void start(const QString &name) = 0;
    virtual void stop(const QString &name) = 0;
    virtual bool isRunning(const QString &name) const = 0;

    // Delivers the timeout of a running timer now, as if its interval were up
    // (a one-shot timer stops first, as it would); returns whether it ran.
    bool fire(const QString &name);

signals:
    void timedOut(const QString &name);
};

} // namespace hb
