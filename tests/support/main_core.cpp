/*
 * Runs tests under a QCoreApplication, choosing the temporary folder before the application and
 * the tests start.
 */
#include "support/MemoryTemp.h"
#include "support/RunResult.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    hb::test::keepTemporaryFilesInMemory();
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return hb::test::exitCode(RUN_ALL_TESTS());
}
