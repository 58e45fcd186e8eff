#pragma once

#include "files/Clock.h"

namespace hb::test {

// A clock the test moves by hand.
class FakeClock final : public Clock {
public:
    explicit FakeClock(QDateTime start = QDateTime(QDate(2007, 1, 21), QTime(13, 45, 2)))
        : m_now(std::move(start))
    {
    }
    QDateTime now() const override { return m_now.addMSecs(m_ns / 1000000); }
    std::int64_t monotonicNs() const override { return m_ns; }
    void advanceMs(std::int64_t ms) { m_ns += ms * 1000000; }
    void advanceNs(std::int64_t ns) { m_ns += ns; }
    void setNow(QDateTime when)
    {
        m_now = std::move(when);
        m_ns = 0;
    }

private:
    QDateTime m_now;
    std::int64_t m_ns = 0;
};

} // namespace hb::test
