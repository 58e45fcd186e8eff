#include "event/heat/HeatDoubts.h"

#include <gtest/gtest.h>

using namespace hb;

namespace {

TEST(HeatDoubts, EachKindIsListedOnceWithItsFirstWordsInTheOrderTheyCame)
{
    HeatDoubts d;
    EXPECT_FALSE(d.any());
    d.note(QStringLiteral("link"),
        HeatDoubts::linkDropped(QStringLiteral("/dev/ttyUSB0"), QStringLiteral("2.31")));
    d.note(QStringLiteral("other"), QStringLiteral("second reason"));
    d.note(QStringLiteral("link"), QStringLiteral("a later failure of the link"));
    ASSERT_EQ(d.reasons().size(), 2);
    EXPECT_TRUE(d.reasons()[0].contains(QStringLiteral("/dev/ttyUSB0")));
    EXPECT_TRUE(d.reasons()[0].contains(QStringLiteral("2.31")));
    EXPECT_EQ(d.reasons()[1], QStringLiteral("second reason"));
    EXPECT_TRUE(d.has(QStringLiteral("other")));
    d.clear();
    EXPECT_FALSE(d.any());
    EXPECT_EQ(HeatDoubts::question(), QStringLiteral("Record this heat?"));
}

} // namespace
