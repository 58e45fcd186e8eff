#include "track/QuickWakeup.h"

#include <sched.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdint>

namespace hb {

namespace {
// As the kernel's sched_setattr(2) takes it.
struct SchedAttr {
    std::uint32_t size;
    std::uint32_t policy;
    std::uint64_t flags;
    std::int32_t nice;
    std::uint32_t priority;
    std::uint64_t runtime; // for the normal policy: the time slice, in ns
    std::uint64_t deadline;
    std::uint64_t period;
};

// Short enough to be picked before a busy thread's slice of a few ms ends, long
// enough that a heat's work is not cut into crumbs.
constexpr std::uint64_t SliceNs = 300'000;
} // namespace

bool askQuickWakeups()
{
#if defined(SYS_sched_setattr) && defined(SYS_sched_getattr)
    SchedAttr attr {};
    if (syscall(SYS_sched_getattr, 0, &attr, sizeof attr, 0) != 0)
        return false;
    if (attr.policy != SCHED_OTHER)
        return false; // a real-time or batch policy chosen by someone else stays
    attr.size = sizeof attr;
    attr.flags = 0;
    attr.runtime = SliceNs;
    return syscall(SYS_sched_setattr, 0, &attr, 0) == 0;
#else
    return false;
#endif
}

} // namespace hb
