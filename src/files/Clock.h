#pragma once

#include <QDateTime>

#include <cstdint>

namespace hb {

// Wall-clock and monotonic time behind one interface, so tests can drive time by hand.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    // Nanoseconds on a clock that never goes backwards; only differences mean anything.
    virtual std::int64_t monotonicNs() const = 0;
    std::int64_t monotonicMs() const { return monotonicNs() / 1000000; }
};

class SystemClock final : public Clock {
public:
    QDateTime now() const override;
    std::int64_t monotonicNs() const override;
    static SystemClock &instance();
};

} // namespace hb
