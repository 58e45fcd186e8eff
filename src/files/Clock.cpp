#include "files/Clock.h"

#include <chrono>

namespace hb {

QDateTime SystemClock::now() const
{
    return QDateTime::currentDateTime();
}

std::int64_t SystemClock::monotonicNs() const
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

SystemClock &SystemClock::instance()
{
    static SystemClock clock;
    return clock;
}

} // namespace hb
