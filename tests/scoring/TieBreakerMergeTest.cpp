#include "TieFixtures.h"

#include "event/ties/TieBreakerMerge.h"

#include <gtest/gtest.h>

#include <map>

using namespace hb;
using namespace hb::test;

TEST(RankTiedRacers, OneRuleForEveryPattern)
{
    struct Case {
        const char *what;
        std::vector<double> means;
        int base;
        std::vector<int> places;
    };
    const std::vector<Case> cases = {
        { "Ann and Bob", { 3.006667, 2.976667 }, 1, { 2, 1 } },
        { "2-3-4", { 3.05, 2.99, 3.01 }, 2, { 4, 2, 3 } },
        { "1-2-3", { 2.90, 3.00, 2.95 }, 1, { 1, 3, 2 } },
        { "1-2-3-4", { 3.10, 2.90, 3.00, 3.20 }, 1, { 3, 1, 2, 4 } },
        { "3-4-5", { 3.00, 3.10, 3.20 }, 3, { 3, 4, 5 } },
        { "2-3-4-5", { 3.20, 3.10, 3.00, 2.90 }, 2, { 5, 4, 3, 2 } },
        { "equal means", { 3.05, 3.05 }, 3, { 0, 0 } },
        { "lowest shared", { 2.90, 2.90, 3.00 }, 1, { 0, 0, 0 } },
        { "equal as shown", { 2.9766, 2.9774 }, 1, { 0, 0 } },
        { "others sharing get no place", { 2.90, 3.00, 3.00 }, 2, { 2, 0, 0 } },
        { "a shared mean in the second position", { 3.00, 2.90, 3.00, 3.10 }, 2, { 0, 2, 0, 5 } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(rankTiedRacers(c.means, c.base), c.places);
    }
}

namespace {

const QString Info = QStringLiteral("Groups1-4/Grp14Info.dat");
const QString Ties = QStringLiteral("Groups1-4/GrpTiesResults.dat");

// Tie-breaker heats of three racers by rotation, each with his own times.
QByteArray threeWayResults(const QStringList &names, const std::map<QString, std::vector<QString>> &times)
{
    std::vector<QStringList> lines;
    for (int h = 0; h < 3; ++h) {
        const QString a = names[h % 3], b = names[(h + 1) % 3], c = names[(h + 2) % 3];
        lines.push_back({ a, b, c, times.at(a)[h], times.at(b)[h], times.at(c)[h] });
    }
    return quotedLines(lines);
}

struct MergeFixture {
    TieContext t;
    int group;
    Tie tie;
    MergeReport last;
    MergeFixture(int group, TiePattern pattern, const QStringList &tieList)
        : group(group)
        , tie { pattern, {} }
    {
        t.root.write(QStringLiteral("Groups1-4/Grp%1Tie.dat").arg(group), nameLines(tieList));
    }
    Status merge(MergeReport *report = nullptr)
    {
        const Status st = mergeTieBreakerResults(t.context, group, tie, &last);
        if (report)
            *report = last;
        return st;
    }
    std::vector<int> places() const { return last.places; }
};

} // namespace

TEST(MergeTieBreakerResults, AnnAndBob)
{
    MergeFixture m(1, TiePattern::Places12, { "Bob", "Ann" });
    m.t.root.write(
        Info, infoFile({ { "Ann", "3.012" }, { "Bob", "3.012" }, { "Cy", "3.100", "3.30", "2.95", 0 } }));
    m.t.root.write(Ties,
        quotedLines({ { "Ann", "Bob", "none", "2.95", "3.01", "9.99" },
            { "none", "Ann", "Bob", "9.99", "3.00", "2.99" },
            { "Bob", "none", "Ann", "3.02", "9.99", "2.98" } }));
    MergeReport report;
    ASSERT_TRUE(m.merge(&report).ok());
    EXPECT_TRUE(report.notes.isEmpty());

    EXPECT_EQ(m.t.root.read(Info),
        infoFile({ { "Ann", "2.977", "3.40", "2.90", 1 }, { "Bob", "3.007", "3.40", "2.90", 2 },
            { "Cy", "3.100", "3.30", "2.95", 0 } }));
    EXPECT_EQ(m.places(), (std::vector<int> { 2, 1 }));
    EXPECT_EQ(m.t.root.read(Ties), QByteArray());
}

TEST(MergeTieBreakerResults, TwoThreeFourAndOneTwoThree)
{
    struct Case {
        TiePattern pattern;
        std::map<QString, std::vector<QString>> times;
        std::vector<int> marks;
        QStringList scores;
    };
    const std::vector<Case> cases = {
        { TiePattern::Places234,
            { { "Ann", { "3.05", "3.05", "3.05" } }, { "Bob", { "2.99", "2.99", "2.99" } },
                { "Cy", { "3.00", "3.02", "3.01" } } },
            { 4, 2, 3 }, { "3.050", "2.990", "3.010" } },
        { TiePattern::Places123,
            { { "Ann", { "2.90", "2.90", "2.90" } }, { "Bob", { "3.00", "3.00", "3.00" } },
                { "Cy", { "2.95", "2.95", "2.95" } } },
            { 1, 3, 2 }, { "2.900", "3.000", "2.950" } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(codeOf(c.pattern).toStdString());
        MergeFixture m(4, c.pattern, { "Ann", "Bob", "Cy" });
        m.t.root.write(Info,
            infoFile({ { "Dan", "2.800" }, { "Ann", "3.200" }, { "Bob", "3.200" }, { "Cy", "3.200" } }));
        m.t.root.write(Ties, threeWayResults({ "Ann", "Bob", "Cy" }, c.times));
        ASSERT_TRUE(m.merge().ok());
        EXPECT_EQ(m.t.root.read(Info),
            infoFile({ { "Dan", "2.800" }, { "Ann", c.scores[0], "3.40", "2.90", c.marks[0] },
                { "Bob", c.scores[1], "3.40", "2.90", c.marks[1] },
                { "Cy", c.scores[2], "3.40", "2.90", c.marks[2] } }));
        EXPECT_EQ(m.places(), c.marks);
    }
}

TEST(MergeTieBreakerResults, EqualMeansLeaveTheTieStanding)
{
    MergeFixture m(2, TiePattern::Places34, { "Dan", "Cy" });
    m.t.root.write(
        Info, infoFile({ { "Ann", "2.900", "3.40", "2.90", 1 }, { "Cy", "3.100" }, { "Dan", "3.100" } }));
    m.t.root.write(Ties,
        quotedLines({ { "Cy", "Dan", "none", "3.05", "3.00", "9.99" },
            { "none", "Cy", "Dan", "9.99", "3.00", "3.10" },
            { "Dan", "none", "Cy", "3.05", "9.99", "3.10" } }));
    ASSERT_TRUE(m.merge().ok());
    // Both get the same new score and no place; an earlier mark stays.
    EXPECT_EQ(m.t.root.read(Info),
        infoFile({ { "Ann", "2.900", "3.40", "2.90", 1 }, { "Cy", "3.050", "3.40", "2.90", 0 },
            { "Dan", "3.050", "3.40", "2.90", 0 } }));
    EXPECT_EQ(m.places(), (std::vector<int> { 0, 0 }));
}

TEST(MergeTieBreakerResults, AFourWayTieGivesPlacesOneToFourInOrderOfTheMeans)
{
    MergeFixture m(1, TiePattern::Places1234, { "B", "C", "D", "A" });
    m.t.root.write(Info,
        infoFile(
            { { "A", "3.000" }, { "B", "3.000" }, { "C", "3.000" }, { "D", "3.000" }, { "E", "3.000" } }));
    m.t.root.write(Ties,
        quotedLines({ { "A", "B", "C", "3.10", "3.20", "2.90" }, { "D", "A", "B", "3.00", "3.10", "3.20" },
            { "C", "D", "A", "2.90", "3.00", "3.10" }, { "B", "C", "D", "3.20", "2.90", "3.00" } }));
    ASSERT_TRUE(m.merge().ok());
    EXPECT_EQ(m.t.root.read(Info),
        infoFile({ { "A", "3.100", "3.40", "2.90", 3 }, { "B", "3.200", "3.40", "2.90", 4 },
            { "C", "2.900", "3.40", "2.90", 1 }, { "D", "3.000", "3.40", "2.90", 2 }, { "E", "3.000" } }));
    EXPECT_EQ(m.places(), (std::vector<int> { 4, 1, 2, 3 }));
}

TEST(MergeTieBreakerResults, ARacerWithoutATieBreakerTimeIsNeverTheFastest)
{
    MergeFixture m(1, TiePattern::Places12, { "Bob", "Ann" });
    m.t.root.write(Info, infoFile({ { "Ann", "3.012" }, { "Bob", "3.012" } }));
    m.t.root.write(Ties, quotedLines({ { "Ann", "none", "none", "3.20", "9.99", "9.99" } }));
    MergeReport report;
    ASSERT_TRUE(m.merge(&report).ok());
    EXPECT_EQ(m.t.root.read(Info),
        infoFile({ { "Ann", "3.200", "3.40", "2.90", 1 }, { "Bob", "9.990", "3.40", "2.90", 2 } }));
    ASSERT_EQ(report.notes.size(), 1);
    EXPECT_TRUE(report.notes[0].contains(QStringLiteral("Bob")));
}

TEST(MergeTieBreakerResults, ASecondMergeFindsNoResults)
{
    MergeFixture m(1, TiePattern::Places12, { "Bob", "Ann" });
    m.t.root.write(Info, infoFile({ { "Ann", "3.012" }, { "Bob", "3.012" } }));
    m.t.root.write(Ties, quotedLines({ { "Ann", "Bob", "none", "2.95", "3.01", "9.99" } }));
    ASSERT_TRUE(m.merge().ok());
    EXPECT_EQ(m.t.root.read(Ties), QByteArray());
    MergeReport report;
    ASSERT_TRUE(m.merge(&report).ok());
    EXPECT_EQ(report.notes.size(), 2);
    EXPECT_EQ(report.places, (std::vector<int> { 0, 0 }));
}

TEST(MergeTieBreakerResults, NothingIsRewrittenWhenAnInputCannotBeRead)
{
    struct Case {
        const char *what;
        QByteArray info;
        bool tieList;
        int group;
        const char *mentions;
    };
    const QByteArray goodInfo = infoFile({ { "Ann", "3.012" }, { "Bob", "3.012" } });
    const std::vector<Case> cases = {
        { "no tie list", goodInfo, false, 1, "Grp1Tie.dat" },
        { "damaged score line", goodInfo + "\"Cy\",\"3.1\r\n", true, 1, "Grp14Info.dat" },
        { "no group", goodInfo, true, 0, "Tie-breaker" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TieContext t;
        if (c.tieList)
            t.root.write(QStringLiteral("Groups1-4/Grp1Tie.dat"), nameLines({ "Bob", "Ann" }));
        t.root.write(Info, c.info);
        const QByteArray ties = quotedLines({ { "Ann", "Bob", "none", "2.95", "3.01", "9.99" } });
        t.root.write(Ties, ties);
        const Status st = mergeTieBreakerResults(t.context, c.group, Tie { TiePattern::Places12, {} });
        ASSERT_FALSE(st.ok());
        EXPECT_TRUE(st.error().text().contains(QString::fromLatin1(c.mentions)))
            << st.error().text().toStdString();
        EXPECT_EQ(t.root.read(Info), c.info);
        EXPECT_EQ(t.root.read(Ties), ties);
    }
}
