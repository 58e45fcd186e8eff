#include "PlainTickConsole.h"

#include "files/Clock.h"

namespace hb::bench {

PlainTickConsole::PlainTickConsole(std::unique_ptr<ControllerLink> link, int startLightMs, int tickMs)
    : m_link(std::move(link))
    , m_startLightMs(startLightMs)
{
    m_timer1.setTimerType(Qt::PreciseTimer);
    m_timer1.setInterval(startLightMs);
    m_timer2.setTimerType(Qt::PreciseTimer);
    m_timer2.setInterval(tickMs);
    connect(&m_timer1, &QTimer::timeout, this, &PlainTickConsole::onLights);
    connect(&m_timer2, &QTimer::timeout, this, &PlainTickConsole::onTick);
    connect(m_link.get(), &ControllerLink::characterReceived, this, &PlainTickConsole::onCharacter);
    m_link->setReading(true);
}

void PlainTickConsole::startHeat()
{
    m_lane.fill(0);
    m_count = 0;
    m_step = 0;
    m_done = false;
    m_running = false;
    m_greenDueNs = SystemClock::instance().monotonicNs() + 2 * std::int64_t(m_startLightMs) * 1000000;
    m_link->send("SR");
    m_timer1.start();
}

void PlainTickConsole::onLights()
{
    if (++m_step < 2)
        return;
    m_timer1.stop();
    m_running = true;
    m_timer2.start();
}

void PlainTickConsole::onTick()
{
    if (m_count < 999)
        ++m_count;
    for (int &t : m_lane) {
        if (t == 0 && m_count == 999)
            t = 999;
    }
}

void PlainTickConsole::onCharacter(char c, std::int64_t)
{
    if (!m_running)
        return;
    if (c >= '1' && c <= '3') {
        int &t = m_lane[static_cast<size_t>(c - '1')];
        if (t == 0)
            t = m_count;
    } else if (c == '*') {
        m_running = false;
        m_timer2.stop();
        for (int &t : m_lane) {
            if (t == 0)
                t = 999;
        }
        m_done = true;
    }
}

} // namespace hb::bench
