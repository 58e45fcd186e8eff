#include "files/Archive.h"
#include "files/DataTree.h"
#include "files/SiteConfig.h"
#include "files/TextFile.h"
#include "support/TestRoot.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "support/FileSizeLimit.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

using namespace hb;
using hb::test::FileSizeLimit;

TEST(TextFile, AtomicRewriteReplacesWhole)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.dat"));
    ASSERT_TRUE(writeFileAtomic(path, "old\r\n"));
    ASSERT_TRUE(writeFileAtomic(path, "new\r\n"));
    EXPECT_EQ(*readFile(path), QByteArray("new\r\n"));
}

TEST(TextFile, AFailedRewriteOrAppendLeavesTheOldFileWhole)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.dat"));
    ASSERT_TRUE(writeFileAtomic(path, "precious\r\n"));
    Status rewrite, append;
    {
        FileSizeLimit limit(16);
        rewrite = writeFileAtomic(path, QByteArray(100, 'x'));
        append = appendToFile(path, QByteArray(100, 'y'));
    }
    ASSERT_FALSE(rewrite.ok());
    ASSERT_FALSE(append.ok());
    EXPECT_TRUE(rewrite.error().text().contains(QStringLiteral("a.dat")));
    EXPECT_EQ(*readFile(path), QByteArray("precious\r\n"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList { QStringLiteral("a.dat") });
}

TEST(TextFile, AppendCreatesAndAdds)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("log.dat"));
    ASSERT_TRUE(appendToFile(path, "one\r\n"));
    ASSERT_TRUE(appendToFile(path, "two\r\n"));
    EXPECT_EQ(*readFile(path), QByteArray("one\r\ntwo\r\n"));
}

TEST(TextFile, FailuresNameTheFile)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("nofolder/x.dat"));
    const Result<QByteArray> r = readFile(missing);
    ASSERT_FALSE(r.ok());
    EXPECT_TRUE(r.error().text().contains(QStringLiteral("x.dat")));
    EXPECT_TRUE(r.error().text().contains(QStringLiteral("missing")));
    const Status a = appendToFile(missing, "x");
    ASSERT_FALSE(a.ok());
    EXPECT_TRUE(a.error().text().contains(QStringLiteral("folder does not exist")));
    EXPECT_TRUE(readFileOrEmpty(missing).ok());
}

TEST(Archive, CopiesUnderTheDatedName)
{
    test::TestRoot t;
    t.write(QStringLiteral("RaceResults/raceresults.dat"), "log\r\n");
    const QDateTime when(QDate(2007, 1, 21), QTime(13, 45, 2));
    const Result<QString> r = archiveCopy(t.root(),
        t.root().data(QStringLiteral("RaceResults/raceresults.dat")), QStringLiteral("raceresults"), when);
    ASSERT_TRUE(r.ok());
    EXPECT_TRUE(r->endsWith(QStringLiteral("/data/RaceResults/raceresults_012107_134502.old")));
    EXPECT_EQ(t.read(QStringLiteral("RaceResults/raceresults_012107_134502.old")), QByteArray("log\r\n"));
}

TEST(DataTree, SeedsAnEmptyRoot)
{
    QTemporaryDir dir;
    const DataRoot root(dir.path() + QStringLiteral("/fresh"));
    const QDateTime when(QDate(2007, 1, 21), QTime(13, 45, 2));
    EXPECT_TRUE(seedDataTree(root, when).isEmpty());
    for (const QString &f : DataRoot::folders())
        EXPECT_TRUE(QDir(root.path(f)).exists()) << f.toStdString();

    const SiteConfig site = readSiteConfig(root.data(QStringLiteral("system/setup.ini")));
    EXPECT_TRUE(site.problem.isEmpty()) << site.problem.toStdString();
    EXPECT_TRUE(site.simulate);
    EXPECT_EQ(site.groupNames[0], QStringLiteral("GROUP 1"));
    EXPECT_EQ(site.groupNames[3], QStringLiteral("GROUP 4"));

    EXPECT_EQ(*readFile(root.data(QStringLiteral("system/RaceControlSetup.ini"))),
        QByteArray("\"Race control settings\"\r\n\"Race clock tick (ms)\",10\r\n\"Tenths step\",1\r\n"
                   "\"Seconds step\",1\r\n\"Hundredths step\",1\r\n\"Start light interval (ms)\",500\r\n"));
    EXPECT_EQ(*readFile(root.data(QStringLiteral("system/patrol_info.dat"))), QByteArray());
    const QByteArray log = *readFile(root.data(QStringLiteral("RaceResults/raceresults.dat")));
    EXPECT_TRUE(log.startsWith("Slopecar Derby Race Results       "));
    const QList<QByteArray> lines = log.split('\n');
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[1], QByteArray(45, '-') + '\r');
    EXPECT_EQ(lines[2], QByteArray("Format - L1name,L2name,L3name,L1time,L1mph,L2time,L2mph,L3time,L3mph\r"));
    EXPECT_EQ(lines[3].size(), 84);
    for (const QString &f : seededResultFiles())
        EXPECT_EQ(*readFile(root.data(f)), QByteArray()) << f.toStdString();
}

TEST(DataTree, NeverOverwritesExistingFiles)
{
    test::TestRoot t;
    t.write(QStringLiteral("system/setup.ini"), "mine");
    t.write(QStringLiteral("system/patrol_info.dat"), "\"A\",\"1\",1\r\n");
    t.write(QStringLiteral("Groups1-4/Grp14Results.dat"), "kept");
    EXPECT_TRUE(seedDataTree(t.root(), QDateTime::currentDateTime()).isEmpty());
    EXPECT_EQ(t.read(QStringLiteral("system/setup.ini")), QByteArray("mine"));
    EXPECT_EQ(t.read(QStringLiteral("system/patrol_info.dat")), QByteArray("\"A\",\"1\",1\r\n"));
    EXPECT_EQ(t.read(QStringLiteral("Groups1-4/Grp14Results.dat")), QByteArray("kept"));
    EXPECT_TRUE(t.exists(QStringLiteral("system/RaceControlSetup.ini")));
}

TEST(SiteConfig, ReadsTheSeventeenFields)
{
    const QByteArray ini
        = "\"x\"\r\n\"Place\",\"Hall of Fame\"\r\n\"Unit\",\"42\"\r\n\"Region\",\"North\"\r\n"
          "\"G1\",\"Cubs\"\r\n\"G2\",\"Scouts\"\r\n\"G3\",\"Ventures\"\r\n\"G4\",\"Rovers\"\r\n"
          "\"Sim\",2\r\n";
    const SiteConfig c = parseSiteConfig(ini, QStringLiteral("setup.ini"));
    EXPECT_TRUE(c.problem.isEmpty());
    EXPECT_EQ(c.placeLine, QStringLiteral("Hall of Fame"));
    EXPECT_EQ(c.unitNumber, QStringLiteral("42"));
    EXPECT_EQ(c.regionName, QStringLiteral("North"));
    EXPECT_EQ(c.groupNames[1], QStringLiteral("Scouts"));
    EXPECT_EQ(c.groupNames[3], QStringLiteral("Rovers"));
    EXPECT_FALSE(c.simulate);
    EXPECT_EQ(c.serialPort, QStringLiteral("/dev/ttyS0"));
}

TEST(SiteConfig, SimulateModeIsOnOnlyForOne)
{
    const QByteArray head = "\"x\",\"p\",\"Place\",\"u\",\"1\",\"r\",\"R\",\"g\",\"A\",\"g\",\"B\",\"g\","
                            "\"C\",\"g\",\"D\",\"s\",";
    const struct {
        const char *value;
        int mode;
    } cases[] = { { "1", 1 }, { "0", 2 }, { "2", 2 }, { "3", 2 }, { "\"1\"", 1 }, { "yes", 2 } };
    for (const auto &c : cases) {
        const SiteConfig s = parseSiteConfig(head + c.value + "\r\n", QStringLiteral("setup.ini"));
        EXPECT_EQ(s.simulate, c.mode == 1) << c.value;
    }
}

TEST(SiteConfig, OptionalSerialPortFields)
{
    const QByteArray ini
        = "\"x\",\"p\",\"Place\",\"u\",\"1\",\"r\",\"R\",\"g\",\"A\",\"g\",\"B\",\"g\",\"C\",\"g\",\"D\","
          "\"s\",2,\"Serial port\",\"/dev/ttyUSB0\"\r\n";
    const SiteConfig c = parseSiteConfig(ini, QStringLiteral("setup.ini"));
    EXPECT_TRUE(c.problem.isEmpty());
    EXPECT_EQ(c.serialPort, QStringLiteral("/dev/ttyUSB0"));
}

TEST(SiteConfig, ShortOrOddFilesGiveDefaultsAndAWord)
{
    const QByteArray inputs[]
        = { "", "\"only\",\"three\",\"Place\"\r\n", QByteArray("\xff\xfe\0\0", 4), "\"unterminated" };
    for (const QByteArray &in : inputs) {
        const SiteConfig c = parseSiteConfig(in, QStringLiteral("/r/data/system/setup.ini"));
        EXPECT_FALSE(c.problem.isEmpty()) << in.toStdString();
        EXPECT_TRUE(c.problem.contains(QStringLiteral("setup.ini")));
        EXPECT_EQ(c.groupNames[2], QStringLiteral("GROUP 3"));
        EXPECT_TRUE(c.simulate);
    }
    const SiteConfig partial
        = parseSiteConfig("\"only\",\"three\",\"Place\"\r\n", QStringLiteral("setup.ini"));
    EXPECT_EQ(partial.placeLine, QStringLiteral("Place"));

    QTemporaryDir dir;
    const SiteConfig missing = readSiteConfig(dir.filePath(QStringLiteral("setup.ini")));
    EXPECT_TRUE(missing.problem.contains(QStringLiteral("missing")));
}
