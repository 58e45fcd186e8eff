#include "track/protocol/DecimalTime.h"

#include <gtest/gtest.h>

using namespace hb;

TEST(DecimalTime, RoundsToHundredthsDigitByDigitHalvesAwayFromZero)
{
    const struct {
        const char *text;
        const char *rounded;
    } cases[] = {
        { "2.832", "2.83" },
        { "2.835", "2.84" },
        { "2.8349", "2.83" },
        { "2.8350", "2.84" },
        { "0.005", "0.01" },
        { "0.00499", "0.00" },
        { "9.995", "10.00" },
        { "9.99", "9.99" },
        { "3", "3.00" },
        { "3.5", "3.50" },
        { "1.12500", "1.13" },
        // 1.115 and 2.675 are below their decimal value in binary floating point.
        { "1.115", "1.12" },
        { "2.675", "2.68" },
        { "0.000", "0.00" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(roundToHundredths(QString::fromLatin1(c.text)).value_or(QStringLiteral("none")),
            QString::fromLatin1(c.rounded))
            << c.text;
}

TEST(DecimalTime, RefusesWhatIsNoTime)
{
    for (const char *bad : { "", ".", "2.", ".5", "-1.0", "1.2.3", "2,83", "a", "1234567.0", " 2.8" })
        EXPECT_FALSE(roundToHundredths(QString::fromLatin1(bad)).has_value()) << bad;
}

TEST(DecimalTime, ComparesAtTheTimersResolution)
{
    EXPECT_EQ(DecimalTime::parse(QStringLiteral("2.8321"))->microseconds, 2832100);
    EXPECT_EQ(DecimalTime::parse(QStringLiteral("2.83210"))->microseconds,
        DecimalTime::parse(QStringLiteral("2.8321"))->microseconds);
    EXPECT_LT(DecimalTime::parse(QStringLiteral("2.83209"))->microseconds,
        DecimalTime::parse(QStringLiteral("2.8321"))->microseconds);
    EXPECT_TRUE(DecimalTime::parse(QStringLiteral("0.0000"))->isZero());
}
