// Hand-edited results files whose records name somebody the programme does
// not score: every such record is named, with its file, and nothing else
// changes in the scores.

#include "event/core/GroupFiles.h"
#include "event/scoring/GroupResults.h"
#include "event/ties/TieBreakerMerge.h"

#include "ScoringFixtures.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace hb;
using namespace hb::test;

namespace {

struct UnmatchedCase {
    const char *name;
    QByteArray results;
    std::vector<const char *> notices; // each after "<path of Grp14Results.dat>: "
};

class UnmatchedGroupResults : public ::testing::TestWithParam<UnmatchedCase> { };

TEST_P(UnmatchedGroupResults, EveryRecordThatMatchesNobodyIsNamed)
{
    const UnmatchedCase &c = GetParam();
    ScoringContext t;
    t.root.write(QStringLiteral("SetUp/Group11.dat"),
        rosterFile({ QStringLiteral("ANN LEE - 1"), QStringLiteral("BOB RAY - 2") }));
    t.root.write(QStringLiteral("SetUp/Group22.dat"), rosterFile({ QStringLiteral("DAN FOX - 5") }));
    t.root.write(QStringLiteral("SetUp/Group33.dat"), rosterFile({ QStringLiteral("GUS - 9") }));
    t.root.write(QStringLiteral("SetUp/Group44.dat"), rosterFile({ QStringLiteral("HAL - 10") }));
    t.root.write(QStringLiteral("Groups1-4/Grp14Results.dat"), c.results);

    const AggregateOutcome out = aggregateGroupResults(t.context);

    EXPECT_TRUE(out.scoresWritten);
    QStringList expected;
    for (const char *n : c.notices)
        expected << QDir::toNativeSeparators(grp14ResultsPath(t.context.root)) + QStringLiteral(": ")
                + QString::fromLatin1(n);
    EXPECT_EQ(out.problems, expected) << out.problems.join(u'\n').toStdString();
    // The racers who are on a roster keep their times.
    EXPECT_TRUE(t.root.read(QStringLiteral("Groups1-4/GrpRaceTime.dat"))
                    .startsWith(R"("ANN LEE - 1         ","3.10",)"));
}

INSTANTIATE_TEST_SUITE_P(HandEdited, UnmatchedGroupResults,
    ::testing::Values(
        UnmatchedCase { "every_racer_on_a_roster",
            heatRecord("ANN LEE - 1", "BOB RAY - 2", "DAN FOX - 5", "3.10", "3.12", "3.20"), {} },
        UnmatchedCase {
            "lanes_without_a_car", heatRecord("ANN LEE - 1", "", "none", "3.10", "9.99", "9.99"), {} },
        UnmatchedCase { "a_racer_on_no_roster",
            heatRecord("ANN LEE - 1", "ZED - 99", "BOB RAY - 2", "3.10", "3.12", "3.20"),
            { "line 1, \"ZED - 99\",3.12 (lane 2), names nobody in the Groups 1-4 rosters; that time counts "
              "in no score" } },
        UnmatchedCase { "a_name_as_it_stands",
            heatRecord("ANN LEE - 1", "Z%4 %1 - 9", "BOB RAY - 2", "3.10", "3.12", "3.20"),
            { "line 1, \"Z%4 %1 - 9\",3.12 (lane 2), names nobody in the Groups 1-4 rosters; that time "
              "counts "
              "in no score" } },
        UnmatchedCase { "a_renamed_racer",
            heatRecord("ANN LEE - 1", "DAN FOX - 5", "BOBBY RAY - 2", "3.10", "3.12", "3.20")
                + heatRecord("GUS - 9", "BOBBY RAY - 2", "HAL - 10", "3.30", "3.32", "3.40"),
            { "line 1, \"BOBBY RAY - 2\",3.20 (lane 3), names nobody in the Groups 1-4 rosters; that time "
              "counts in no score",
                "line 2, \"BOBBY RAY - 2\",3.32 (lane 2), names nobody in the Groups 1-4 rosters; that time "
                "counts in no score" } },
        UnmatchedCase { "a_name_in_other_letters",
            heatRecord("ANN LEE - 1", "dan fox - 5", "GUS - 9", "3.10", "3.12", "3.20"),
            { "line 1, \"dan fox - 5\",3.12 (lane 2), names nobody in the Groups 1-4 rosters; that time "
              "counts in no score" } },
        UnmatchedCase { "a_blank_after_the_name_and_a_car_number_typed_again",
            "\r\n" + heatRecord("ANN LEE - 1", "BOB RAY - 2 ", "HAL - 010", "3.10", "3.12", "3.20"),
            { "line 2, \"BOB RAY - 2 \",3.12 (lane 2), names nobody in the Groups 1-4 rosters; that time "
              "counts in no score",
                "line 2, \"HAL - 010\",3.20 (lane 3), names nobody in the Groups 1-4 rosters; that time "
                "counts in no score" } }),
    [](const ::testing::TestParamInfo<UnmatchedCase> &i) { return std::string(i.param.name); });

TEST(MergeTieBreakerResults, ARecordNamingNoTiedRacerIsNamed)
{
    ScoringContext t;
    t.root.write(QStringLiteral("Groups1-4/Grp2Tie.dat"),
        rosterFile({ QStringLiteral("ANN"), QStringLiteral("BOB") }));
    t.root.write(QStringLiteral("Groups1-4/Grp14Info.dat"),
        "\"ANN\",\"3.012\",\"3.40\",\"2.90\",0\r\n\"BOB\",\"3.012\",\"3.40\",\"2.90\",0\r\n");
    t.root.write(QStringLiteral("Groups1-4/GrpTiesResults.dat"),
        heatRecord("ANN", "BOB", "none", "2.95", "3.01", "9.99")
            + heatRecord("none", "ANNE", "BOB", "9.99", "3.00", "2.99"));

    MergeReport report;
    ASSERT_TRUE(mergeTieBreakerResults(t.context, 2, Tie { TiePattern::Places12, {} }, &report).ok());

    EXPECT_EQ(report.notes,
        QStringList {
            QDir::toNativeSeparators(t.context.root.data(QStringLiteral("Groups1-4/GrpTiesResults.dat")))
            + QStringLiteral(
                ": line 2, \"ANNE\",3.00 (lane 2), names nobody in the Group 2 tie-breaker's list "
                "of tied racers; that time counts in no score") });
}

} // namespace
