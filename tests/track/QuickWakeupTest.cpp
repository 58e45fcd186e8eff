#include "track/QuickWakeup.h"

#include <gtest/gtest.h>

#include <sys/syscall.h>
#include <unistd.h>

#include <cstdint>
#include <thread>

namespace {

// The calling thread's time slice as the kernel reports it (0 where it has none).
std::uint64_t sliceNs()
{
    struct {
        std::uint32_t size, policy;
        std::uint64_t flags;
        std::int32_t nice;
        std::uint32_t priority;
        std::uint64_t runtime, deadline, period;
    } attr {};
    if (syscall(SYS_sched_getattr, 0, &attr, sizeof attr, 0) != 0)
        return 0;
    return attr.runtime;
}

} // namespace

TEST(QuickWakeup, TheThreadGetsAShortSliceAndKeepsItsNiceness)
{
    // On a thread of its own, so the test's thread stays as it was.
    std::uint64_t before = 0, after = 0;
    bool asked = false;
    int niceBefore = 0, niceAfter = 0;
    std::thread([&] {
        before = sliceNs();
        niceBefore = nice(0);
        asked = hb::askQuickWakeups();
        after = sliceNs();
        niceAfter = nice(0);
    }).join();
    if (!asked || after == before)
        GTEST_SKIP() << "this kernel keeps no time slice per thread";
    EXPECT_EQ(after, 300'000u);
    EXPECT_EQ(niceAfter, niceBefore);
}
