#pragma once

#include "track/TimerSource.h"

#include <QHash>

class QTimer;

namespace hb {

// The timers as the running program has them: one QTimer child per name, with
// that name as its objectName.
class QtTimerSource final : public TimerSource {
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

private:
    QTimer *timer(const QString &name) const { return m_timers.value(name); }

    QHash<QString, QTimer *> m_timers;
};

} // namespace hb
