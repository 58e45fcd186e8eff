#pragma once

#include "track/ControllerLink.h"

#include <QObject>
#include <QTimer>

#include <array>
#include <cstdint>
#include <memory>

namespace hb::bench {

// The race clock as a plain count of timer events: the start lights, then one
// hundredth per Timer2 event, and a lane's time is the count when its report
// is handled. Driven over the same link as the console, for comparison.
class PlainTickConsole : public QObject {
public:
    PlainTickConsole(std::unique_ptr<ControllerLink> link, int startLightMs, int tickMs);

    void startHeat();
    bool heatDone() const { return m_done; }
    // Lane time in hundredths (999 without a report).
    int laneHundredths(int lane) const { return m_lane[static_cast<size_t>(lane - 1)]; }
    // When green was due: START RACE plus two start-light intervals.
    std::int64_t greenNs() const { return m_greenDueNs; }

private:
    void onLights();
    void onTick();
    void onCharacter(char c, std::int64_t ns);

    std::unique_ptr<ControllerLink> m_link;
    int m_startLightMs;
    QTimer m_timer1, m_timer2;
    int m_step = 0;
    int m_count = 0;
    bool m_running = false;
    bool m_done = true;
    std::array<int, 3> m_lane {};
    std::int64_t m_greenDueNs = 0;
};

} // namespace hb::bench
