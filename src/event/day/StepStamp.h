#pragma once

#include "event/core/DayWork.h"

#include <QDateTime>

namespace hb {

// While a step runs, every date and time it writes (a standings sheet's date
// line, an archive copy's name, the results log's headers) is the stamp its
// intent holds, so the step done again after a crash writes what it would
// have written the first time. The monotonic clock is the real one.
class StepStamp final : public Clock {
public:
    StepStamp(DayWork &context, const QDateTime &stamp)
        : m_context(context)
        , m_real(context.clock)
        , m_stamp(stamp)
    {
        if (m_stamp.isValid())
            m_context.clock = this;
    }
    ~StepStamp() override { m_context.clock = m_real; }
    StepStamp(const StepStamp &) = delete;
    StepStamp &operator=(const StepStamp &) = delete;

    QDateTime now() const override { return m_stamp; }
    std::int64_t monotonicNs() const override { return m_real->monotonicNs(); }

private:
    DayWork &m_context;
    Clock *m_real;
    QDateTime m_stamp;
};

} // namespace hb
