#include "files/Formats.h"

#include <gtest/gtest.h>

using namespace hb;

struct FormatCase {
    double value;
    const char *time2; // "0.00"
    const char *time3; // "0.000"
    const char *speed; // "000.0"
    const char *hash; // "###"
    const char *hash0; // "0#"
};

TEST(Formats, EveryPatternRoundsHalfAwayFromZero)
{
    const FormatCase cases[] = {
        { 2.125, "2.13", "2.125", "002.1", "2", "02" },
        { 54.6005, "54.60", "54.601", "054.6", "55", "55" },
        { 0, "0.00", "0.000", "000.0", "", "00" },
        { 7, "7.00", "7.000", "007.0", "7", "07" },
        { 1.005, "1.01", "1.005", "001.0", "1", "01" },
        { 9.99, "9.99", "9.990", "010.0", "10", "10" },
        { 218.1818, "218.18", "218.182", "218.2", "218", "218" },
        { 0.5, "0.50", "0.500", "000.5", "1", "01" },
        { 100, "100.00", "100.000", "100.0", "100", "100" },
        { 3.0245, "3.02", "3.025", "003.0", "3", "03" },
        { -2.5, "-2.50", "-2.500", "-002.5", "-3", "-03" },
        { 0.0049, "0.00", "0.005", "000.0", "", "00" },
    };
    for (const FormatCase &c : cases) {
        EXPECT_EQ(format0_00(c.value), QString::fromLatin1(c.time2)) << c.value;
        EXPECT_EQ(format0_000(c.value), QString::fromLatin1(c.time3)) << c.value;
        EXPECT_EQ(format000_0(c.value), QString::fromLatin1(c.speed)) << c.value;
        EXPECT_EQ(formatHash(c.value), QString::fromLatin1(c.hash)) << c.value;
        EXPECT_EQ(format0Hash(c.value), QString::fromLatin1(c.hash0)) << c.value;
    }
}

TEST(Formats, SpeedsOfTheTrack)
{
    const double factor = 32.0 / 5280.0 * 3600.0 * 25.0;
    EXPECT_EQ(format000_0(factor / 2.50), QStringLiteral("218.2"));
    EXPECT_EQ(format000_0(factor / 9.99), QStringLiteral("054.6"));
    EXPECT_EQ(format000_0(factor / 2.53), QStringLiteral("215.6"));
    EXPECT_EQ(format000_0(factor / 2.61), QStringLiteral("209.0"));
}

TEST(Formats, LeftInTwentyIsPaddedNeverCut)
{
    EXPECT_EQ(formatLeft20(QStringLiteral("JANE")), QStringLiteral("JANE                "));
    EXPECT_EQ(formatLeft20(QString(25, QLatin1Char('x'))), QString(25, QLatin1Char('x')));
}

TEST(Formats, TextToNumberTakesTheLeadingNumber)
{
    const struct {
        const char *text;
        double value;
    } cases[] = {
        { "9.99", 9.99 },
        { "", 0 },
        { "none", 0 },
        { "3.025 seconds", 3.025 },
        { "  12", 12 },
        { "-1.5x", -1.5 },
        { ".5", 0.5 },
        { "1.2.3", 1.2 },
        { "+7", 7 },
        { "-", 0 },
        { "1e5", 1 },
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(textToNumber(QString::fromLatin1(c.text)), c.value) << c.text;
}

TEST(Formats, DateAndTimePatterns)
{
    const QDateTime when(QDate(2007, 1, 21), QTime(13, 45, 2));
    EXPECT_EQ(formatMmDdYy(when), QStringLiteral("012107"));
    EXPECT_EQ(formatHhMmSs(when), QStringLiteral("134502"));
    EXPECT_TRUE(dateTimeText(when).contains(QStringLiteral("   ")));
}
