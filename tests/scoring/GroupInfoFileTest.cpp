#include "event/scoring/GroupInfoFile.h"

#include "ScoringFixtures.h"

#include <gtest/gtest.h>

using namespace hb;
using namespace hb::test;

TEST(GroupInfoFile, ARecordReadAndWrittenBackIsUnchanged)
{
    const QByteArray bytes
        = crlf({ R"("ANN LEE - 1","3.025","3.20","2.90",0)", R"("BOB, JR - 2","2.977","3.10","2.85",2)" });
    const ScoreRecords r = parseScoreFile(bytes, QStringLiteral("Grp14Info.dat"), ScoreLayout::WithMark);
    ASSERT_TRUE(r.problems.isEmpty());
    ASSERT_EQ(r.records.size(), 2u);
    EXPECT_EQ(r.records[1].name, QStringLiteral("BOB, JR - 2"));
    EXPECT_DOUBLE_EQ(r.records[1].scoreValue(), 2.977);
    EXPECT_DOUBLE_EQ(r.records[1].slowestValue(), 3.10);
    EXPECT_DOUBLE_EQ(r.records[1].fastestValue(), 2.85);
    EXPECT_EQ(r.records[1].mark, 2);
    EXPECT_EQ(composeScoreFile(r.records, ScoreLayout::WithMark), bytes);

    TestRoot root;
    const QString path = root.root().data(QStringLiteral("Groups1-4/Grp14Info.dat"));
    ASSERT_TRUE(writeGroupInfo(path, r.records));
    EXPECT_EQ(root.read(QStringLiteral("Groups1-4/Grp14Info.dat")), bytes);
    const Result<ScoreRecords> back = readGroupInfo(path);
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back->records.size(), 2u);
}

TEST(GroupInfoFile, TheOpenClassLayoutHasNoMark)
{
    const QByteArray bytes = crlf({ R"("ANN LEE - 1","3.025","3.20","2.90")" });
    const ScoreRecords r = parseScoreFile(bytes, QStringLiteral("OC_Info.dat"), ScoreLayout::WithoutMark);
    ASSERT_TRUE(r.problems.isEmpty());
    ASSERT_EQ(r.records.size(), 1u);
    EXPECT_EQ(composeScoreFile(r.records, ScoreLayout::WithoutMark), bytes);
    // A five-field record is not an Open Class record.
    EXPECT_EQ(parseScoreFile(crlf({ R"("A","3.0","3.1","2.9",0)" }), QStringLiteral("OC_Info.dat"),
                  ScoreLayout::WithoutMark)
                  .problems.size(),
        1);
}

TEST(GroupInfoFile, DamagedLinesAreLeftOutAndNamed)
{
    struct Case {
        const char *line;
        const char *problem;
    };
    const Case cases[] = {
        { R"("ANN - 1","3.025","3.20")",
            "Grp14Info.dat: line 1 has 3 of the 5 fields of a score record; it was left out" },
        { R"("ANN - 1","3.025","3.20","2.90")",
            "Grp14Info.dat: line 1 has 4 of the 5 fields of a score record; it was left out" },
        { R"("ANN - 1","quick","3.20","2.90",0)",
            "Grp14Info.dat: line 1 has \"quick\" where a time belongs; it was left out" },
        { R"("ANN - 1","3.025","3.20","2.90",x)",
            "Grp14Info.dat: line 1 is not a score record of 5 fields; it was left out" },
        { R"("ANN - 1","3.025","3.20","2.90",0,7)",
            "Grp14Info.dat: line 1 is not a score record of 5 fields; it was left out" },
        { R"("ANN - 1,"3.025","3.20","2.90",0)",
            "Grp14Info.dat: line 1 is not a score record of 5 fields; it was left out" },
        { R"("ANN - 1","3.025","3.20","2.90",99999999999999999999)",
            "Grp14Info.dat: line 1 has a tie-break mark that is no place; it was left out" },
        { R"("ANN - 1","3.025","3.20","2.90",-9300000000000000000)",
            "Grp14Info.dat: line 1 has a tie-break mark that is no place; it was left out" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        const ScoreRecords r = parseScoreFile(
            QByteArray(c.line) + "\r\n", QStringLiteral("Grp14Info.dat"), ScoreLayout::WithMark);
        EXPECT_TRUE(r.records.empty());
        ASSERT_EQ(r.problems.size(), 1);
        EXPECT_EQ(r.problems[0].toStdString(), c.problem);
    }
}
