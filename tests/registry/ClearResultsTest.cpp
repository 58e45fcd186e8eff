#include "event/registry/ClearResults.h"
#include "files/Formats.h"
#include "support/FileSizeLimit.h"
#include "support/TestRoot.h"

#include <QDateTime>
#include <QDir>

#include <gtest/gtest.h>

using namespace hb;

namespace {

const QDateTime When(QDate(2007, 1, 21), QTime(13, 45, 2));

QByteArray titleBlock(const QDateTime &when)
{
    return QByteArray("Slopecar Derby Race Results       ") + dateTimeText(when).toLatin1() + "\r\n"
        + "---------------------------------------------\r\n"
        + "Format - L1name,L2name,L3name,L1time,L1mph,L2time,L2mph,L3time,L3mph\r\n"
        + "- - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - -\r\n";
}

const char *const Emptied[] = {
    "Groups1-4/Grp14Info.dat",
    "Groups1-4/Grp14Race.dat",
    "Groups1-4/Grp14Results.dat",
    "Groups1-4/Grp14Stand.dat",
    "Groups1-4/GrpRaceTime.dat",
    "OverAll/Grp_Overall_Standings.dat",
    "OverAll/Grp_Overall.dat",
    "OverAll/Grp_Overall_Races.dat",
    "OverAll/Grp_Overall_Results.dat",
    "OverAll/OverallTimes.dat",
    "OpenClass/OC_Info.dat",
    "OpenClass/OC_RaceTime.dat",
    "OpenClass/OC_Results.dat",
    "OpenClass/OC_Stand.dat",
};

const char *const Untouched[] = {
    "Groups1-4/Grp14StandTie.dat",
    "Groups1-4/GrpTiesResults.dat",
    "Groups1-4/Grp1Tie.dat",
    "Groups1-4/Grp2TieRaces.dat",
    "Groups1-4/Grp_RaceEvent.dat",
    "SetUp/Group11.dat",
    "system/patrol_info.dat",
};

void fillResults(const test::TestRoot &root)
{
    for (const char *f : Emptied)
        root.write(QString::fromLatin1(f), "\"SOME RESULT\",1\r\n");
    for (const char *f : Untouched)
        root.write(QString::fromLatin1(f), "\"KEEP ME\"\r\n");
}

} // namespace

TEST(ClearResults, ArchivesTheLogStartsItAfreshAndEmptiesTheFourteenFiles)
{
    test::TestRoot root;
    fillResults(root);
    const QByteArray oldLog
        = "Slopecar Derby Race Results       old\r\n\"A - 1\",\"B - 2\",\"C - 3\",2.13,256.1\r\n";
    root.write(QStringLiteral("RaceResults/raceresults.dat"), oldLog);

    Result<QString> archive = clearRaceResults(root.root(), When);
    ASSERT_TRUE(archive.ok()) << archive.error().text().toStdString();
    EXPECT_EQ(*archive, root.root().data(QStringLiteral("RaceResults/raceresults_012107_134502.old")));
    EXPECT_EQ(root.read(QStringLiteral("RaceResults/raceresults_012107_134502.old")), oldLog);
    EXPECT_EQ(root.read(QStringLiteral("RaceResults/raceresults.dat")), titleBlock(When));
    for (const char *f : Emptied)
        EXPECT_EQ(root.read(QString::fromLatin1(f)), QByteArray()) << f;
    for (const char *f : Untouched)
        EXPECT_EQ(root.read(QString::fromLatin1(f)), QByteArray("\"KEEP ME\"\r\n")) << f;
    ASSERT_EQ(clearedResultFiles().size(), 14);
    for (int i = 0; i < 14; ++i)
        EXPECT_EQ(clearedResultFiles()[i], QString::fromLatin1(Emptied[i]));
}

TEST(ClearResults, ArchiveNameFollowsTheSecond)
{
    test::TestRoot root;
    root.write(QStringLiteral("RaceResults/raceresults.dat"), "first\r\n");
    ASSERT_TRUE(clearRaceResults(root.root(), When).ok());
    const QDateTime later = When.addSecs(1);
    ASSERT_TRUE(clearRaceResults(root.root(), later).ok());
    EXPECT_EQ(
        root.read(QStringLiteral("RaceResults/raceresults_012107_134502.old")), QByteArray("first\r\n"));
    EXPECT_EQ(root.read(QStringLiteral("RaceResults/raceresults_012107_134503.old")), titleBlock(When));
}

TEST(ClearResults, MissingLogHasNothingToArchiveAndTheClearGoesOn)
{
    test::TestRoot root;
    fillResults(root);
    Result<QString> archive = clearRaceResults(root.root(), When);
    ASSERT_TRUE(archive.ok());
    EXPECT_TRUE(archive->isEmpty());
    EXPECT_EQ(QDir(root.root().data(QStringLiteral("RaceResults"))).entryList(QDir::Files),
        QStringList { QStringLiteral("raceresults.dat") });
    EXPECT_EQ(root.read(QStringLiteral("RaceResults/raceresults.dat")), titleBlock(When));
    for (const char *f : Emptied)
        EXPECT_EQ(root.read(QString::fromLatin1(f)), QByteArray()) << f;
}

TEST(ClearResults, FailedCopyStopsBeforeAnythingIsEmptied)
{
    test::TestRoot root;
    fillResults(root);
    root.write(QStringLiteral("RaceResults/raceresults.dat"), "precious\r\n");
    Result<QString> archive = Error {};
    {
        // The copy cannot be written in full.
        test::FileSizeLimit limit(4);
        archive = clearRaceResults(root.root(), When);
    }
    ASSERT_FALSE(archive.ok());
    EXPECT_TRUE(archive.error().text().contains(QStringLiteral("raceresults_012107_134502.old")));
    EXPECT_TRUE(archive.error().text().contains(QStringLiteral("nothing was cleared")));
    EXPECT_EQ(root.read(QStringLiteral("RaceResults/raceresults.dat")), QByteArray("precious\r\n"));
    for (const char *f : Emptied)
        EXPECT_EQ(root.read(QString::fromLatin1(f)), QByteArray("\"SOME RESULT\",1\r\n")) << f;
}

TEST(ClearResults, TheJournalAndLateChangesAreArchivedAndEmptiedAndTheArchiveNameIsKnownFirst)
{
    test::TestRoot root;
    EXPECT_EQ(clearArchiveName(root.root(), When), QString()); // no log: nothing to archive
    root.write(QStringLiteral("RaceResults/raceresults.dat"), "log\r\n");
    root.write(QStringLiteral("RaceResults/heatjournal.txt"), "journal\n");
    root.write(QStringLiteral("system/latechanges.txt"), "[late]\n");
    EXPECT_EQ(clearArchiveName(root.root(), When), QStringLiteral("raceresults_012107_134502.old"));
    root.write(QStringLiteral("RaceResults/raceresults_012107_134502.old"), "taken");
    EXPECT_EQ(clearArchiveName(root.root(), When), QStringLiteral("raceresults_012107_134502_2.old"));

    Result<QString> archive = clearRaceResults(root.root(), When);
    ASSERT_TRUE(archive.ok());
    EXPECT_EQ(*archive, root.root().data(QStringLiteral("RaceResults/raceresults_012107_134502_2.old")));
    EXPECT_EQ(
        root.read(QStringLiteral("RaceResults/heatjournal_012107_134502.old")), QByteArray("journal\n"));
    EXPECT_EQ(root.read(QStringLiteral("RaceResults/latechanges_012107_134502.old")), QByteArray("[late]\n"));
    EXPECT_EQ(root.read(QStringLiteral("RaceResults/heatjournal.txt")), QByteArray());
    EXPECT_EQ(root.read(QStringLiteral("system/latechanges.txt")), QByteArray());
}
