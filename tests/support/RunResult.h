#pragma once

#include <gtest/gtest.h>

namespace hb::test {

// CTest runs a whole test suite in one process: a run in which some test was
// skipped and none failed ends with 77, which CTest reports as skipped
// (SKIP_RETURN_CODE), so that a skip is never shown as a pass.
inline int exitCode(int runResult)
{
    const ::testing::UnitTest &unit = *::testing::UnitTest::GetInstance();
    if (runResult == 0 && unit.failed_test_count() == 0 && unit.skipped_test_count() > 0)
        return 77;
    return runResult;
}

} // namespace hb::test
