#pragma once

#include "track/TimerSource.h"

#include <QHash>
#include <QStringList>

namespace hb::test {

// Timers that never run out by themselves: a test delivers each timeout with
// fire(), so nothing depends on how busy the machine is.
class ManualTimerSource final : public TimerSource {
    Q_OBJECT
public:
    using TimerSource::TimerSource;

    void add(const Timer &timer) override;
    void setInterval(const QString &name, int intervalMs) override;
    int interval(const QString &name) const override;
    bool isSingleShot(const QString &name) const override;
    void start(const QString &name) override;
    void stop(const QString &name) override;
    bool isRunning(const QString &name) const override;

    // The running timers, in the order they were added.
    QStringList running() const;

private:
    struct State {
        Timer timer;
        bool running = false;
    };
    QHash<QString, State> m_timers;
    QStringList m_order;
};

} // namespace hb::test
