#include "event/ProgrammeProgress.h"

#include "support/TestRoot.h"

#include <gtest/gtest.h>

using namespace hb;

namespace {

TEST(ProgrammeProgress, CountsEachScheduledHeatOnceByItsLanes)
{
    test::TestRoot root;
    const QString heats = root.root().data(QStringLiteral("Groups1-4/Grp_RaceEvent.dat"));
    const QString results = root.root().data(QStringLiteral("Groups1-4/Grp14Results.dat"));
    root.write(QStringLiteral("Groups1-4/Grp_RaceEvent.dat"),
        "\"A - 1\",\"B - 2\",\"C - 3\",0,1,2\r\n\"D - 4\",\"E - 5\",\"none\",3,4,0\r\n"
        "\"C - 3\",\"A - 1\",\"B - 2\",2,0,1\r\n");

    Result<ProgrammeProgress> p = programmeProgress(heats, results); // no results file yet
    ASSERT_TRUE(p.ok());
    EXPECT_EQ(p->heats, 3);
    EXPECT_EQ(p->raced, 0);

    // A heat recorded twice by hand counts once; a record of no scheduled heat
    // (other lanes) counts not at all; an empty lane is recorded empty.
    root.write(QStringLiteral("Groups1-4/Grp14Results.dat"),
        "\"A - 1\",\"B - 2\",\"C - 3\",\"2.50\",\"2.60\",\"2.70\"\r\n"
        "\"A - 1\",\"B - 2\",\"C - 3\",\"2.51\",\"2.61\",\"2.71\"\r\n"
        "\"B - 2\",\"A - 1\",\"C - 3\",\"2.50\",\"2.60\",\"2.70\"\r\n"
        "\r\n\"D - 4\",\"E - 5\",\"\",\"2.50\",\"2.60\",\"9.99\"\r\n");
    p = programmeProgress(heats, results);
    ASSERT_TRUE(p.ok());
    EXPECT_EQ(p->raced, 2);
    EXPECT_FALSE(p->complete());

    root.write(QStringLiteral("Groups1-4/Grp14Results.dat"),
        root.read(QStringLiteral("Groups1-4/Grp14Results.dat"))
            + "\"C - 3\",\"A - 1\",\"B - 2\",\"2.50\",\"2.60\",\"2.70\"\r\n");
    p = programmeProgress(heats, results);
    EXPECT_TRUE(p.ok() && p->complete());
}

} // namespace
