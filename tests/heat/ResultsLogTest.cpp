#include "event/scoring/ResultsLog.h"
#include "files/Formats.h"

#include "support/TestRoot.h"

#include <gtest/gtest.h>

using namespace hb;

namespace {

const QDateTime When(QDate(2007, 1, 21), QTime(13, 45, 2));

HeatOutcome heat(const QString &e1, const QString &e2, const QString &e3)
{
    HeatOutcome h;
    h.lanes[0] = { e1, "2.53", "215.6" };
    h.lanes[1] = { e2, "2.61", "209.0" };
    h.lanes[2] = { e3, "9.99", "054.6" };
    return h;
}

// 1-based column at which each of the row's fields starts.
std::vector<int> fieldStarts(const QByteArray &row, const QStringList &fields)
{
    std::vector<int> starts;
    qsizetype from = 0;
    for (const QString &f : fields) {
        if (f.isEmpty()) {
            starts.push_back(0);
            continue;
        }
        const qsizetype at = row.indexOf(f.toLatin1(), from);
        starts.push_back(static_cast<int>(at) + 1);
        from = at + f.size();
    }
    return starts;
}

TEST(SectionHeader, IsAnEmptyLineTheHeaderWithDateAndTimeAndTheColumnLine)
{
    const QByteArray header
        = composeSectionHeader(QStringLiteral("-- Groups 1-4 Racing Results --   "), When);
    const QByteArray expected = "\r\n-- Groups 1-4 Racing Results --   " + dateTimeText(When).toLatin1()
        + "\r\nL1name        L2name        L3name       L1time         L1mph        L2time         L2mph"
          "        L3time         L3mph\r\n";
    EXPECT_EQ(header, expected);
    EXPECT_TRUE(dateTimeText(When).contains(QStringLiteral("   ")));
}

TEST(SectionHeader, EachLoadAppendsOneAfterWhatTheLogHolds)
{
    test::TestRoot root;
    root.write(QStringLiteral("RaceResults/raceresults.dat"), "title\r\n");
    ASSERT_TRUE(
        appendSectionHeader(root.root(), QStringLiteral("-- OPEN CLASS Racing Results --   "), When).ok());
    ASSERT_TRUE(
        appendSectionHeader(root.root(), QStringLiteral("-- OPEN CLASS Racing Results --   "), When).ok());
    const QByteArray one = composeSectionHeader(QStringLiteral("-- OPEN CLASS Racing Results --   "), When);
    EXPECT_EQ(root.read(QStringLiteral("RaceResults/raceresults.dat")), "title\r\n" + one + one);
}

struct RowCase {
    const char *name;
    QString e1, e2, e3;
    std::vector<int> starts; // of the nine fields
};

class HeatRowLayout : public ::testing::TestWithParam<RowCase> { };

TEST_P(HeatRowLayout, FieldsStartAtTheFirstZoneAfterTheFieldBefore)
{
    const RowCase &c = GetParam();
    const QByteArray row = composeHeatRow(heat(c.e1, c.e2, c.e3));
    ASSERT_TRUE(row.endsWith("\r\n"));
    ASSERT_EQ(row.count("\r\n"), 1);
    EXPECT_FALSE(row.chopped(2).endsWith(' '));
    const QStringList fields { c.e1, c.e2, c.e3, "2.53", "215.6", "2.61", "209.0", "9.99", "054.6" };
    EXPECT_EQ(fieldStarts(row, fields), c.starts) << row.toStdString();
    // The gaps are blanks only.
    QByteArray blanked = row.chopped(2);
    for (const QString &f : fields) {
        const qsizetype at = f.isEmpty() ? -1 : blanked.indexOf(f.toLatin1());
        if (at >= 0)
            blanked.replace(at, f.size(), QByteArray(f.size(), '#'));
    }
    EXPECT_EQ(blanked.count(' ') + blanked.count('#'), blanked.size());
}

INSTANTIATE_TEST_SUITE_P(Rows, HeatRowLayout,
    ::testing::Values(
        RowCase { "short fields", "ANN - 1", "BOB - 2", "CY - 3", { 1, 15, 29, 43, 57, 71, 85, 99, 113 } },
        RowCase { "twenty characters", "ABCDEFGHIJKLMN - 123", "BOB - 2", "CY - 3",
            { 1, 29, 43, 57, 71, 85, 99, 113, 127 } },
        RowCase { "thirteen characters", "ABCDEFG - 123", "BOB - 2", "CY - 3",
            { 1, 15, 29, 43, 57, 71, 85, 99, 113 } },
        // A field that fills its zone to the last column gets a full zone of blanks.
        RowCase { "ends at a zone end", "ABCDEFGH - 123", "BOB - 2", "CY - 3",
            { 1, 29, 43, 57, 71, 85, 99, 113, 127 } },
        RowCase { "ends at the second zone end", "ABCDEFGHIJKLMNOPQRSTUVWX - 1", "BOB - 2", "ABCDEFGH - 123",
            { 1, 43, 57, 85, 99, 113, 127, 141, 155 } },
        // An empty field still takes its zone (0: an empty field has no start to look at).
        RowCase { "empty lanes", "", "BOB - 2", "", { 0, 15, 0, 43, 57, 71, 85, 99, 113 } }),
    [](const ::testing::TestParamInfo<RowCase> &i) {
        std::string n = i.param.name;
        for (char &ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return n;
    });

TEST(HeatRow, TimesAndSpeedsAreWrittenInTheirFormats)
{
    HeatOutcome h = heat("A", "B", "C");
    h.lanes[0].time = "2.5";
    h.lanes[0].mph = "218.18";
    const QByteArray row = composeHeatRow(h);
    EXPECT_TRUE(row.contains("2.50")) << row.toStdString();
    EXPECT_TRUE(row.contains("218.2"));
}

TEST(HeatRow, AppendsOneLineToTheLog)
{
    test::TestRoot root;
    root.write(QStringLiteral("RaceResults/raceresults.dat"), "x\r\n");
    ASSERT_TRUE(appendHeatRow(root.root(), heat("A", "B", "C")).ok());
    EXPECT_EQ(root.read(QStringLiteral("RaceResults/raceresults.dat")),
        "x\r\n" + composeHeatRow(heat("A", "B", "C")));
}

} // namespace
