#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>

namespace hb::bench {

// Keeps the thread it lives on busy for busyMs out of every periodMs, as a
// window drawing or writing files would.
class WindowLoad : public QObject {
public:
    WindowLoad(int periodMs, int busyMs)
        : m_busyMs(busyMs)
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(periodMs);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] { block(); });
    }
    void start() { m_timer.start(); }
    void stop() { m_timer.stop(); }

private:
    void block() const
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(m_busyMs);
        while (std::chrono::steady_clock::now() < until) { }
    }
    int m_busyMs;
    QTimer m_timer;
};

} // namespace hb::bench
