// The one writer of whole files, the clean-up of what a crash left of it, the
// folder syncs that make new files last, and archive copies that never replace
// anything.

#include "files/Archive.h"
#include "files/ChangedFile.h"
#include "files/DataRoot.h"
#include "files/DataTree.h"
#include "files/TextFile.h"
#include "support/TestRoot.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace hb;

namespace {

struct Seen {
    QStringList temps;
    QStringList syncedFolders;
};
Seen seen;

void record(FileEvent event, const QString &path)
{
    (event == FileEvent::TempCreated ? seen.temps : seen.syncedFolders).append(path);
}

// Watches the writer while it lives.
class Watch {
public:
    Watch()
    {
        seen = {};
        setFileEventObserver(&record);
    }
    ~Watch() { setFileEventObserver(nullptr); }
};

QStringList everything(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot);
}

} // namespace

TEST(InterruptedSaves, OnlyHeatboardsOwnTemporaryFilesAreRemoved)
{
    const struct {
        const char *file; // under data/
        bool removed;
    } cases[] = {
        { "system/.heatboard-tmp-patrol_info.dat-a1B2c3", true },
        { "Groups1-4/.heatboard-tmp-GrpRaceTime.dat-ZZZZZZ", true },
        { "SetUp/.heatboard-tmp-Group11.dat-000000", true },
        { "system/patrol_info.dat.Backup", false },
        { "system/patrol_info.dat.2007v1", false },
        { "RaceResults/raceresults.dat.Jan07A", false },
        { "SetUp/x.dat.new", false },
        { "Groups1-4/GrpRaceTime.dat.nCKRPe", false }, // QSaveFile's naming: not known to be ours
        { "Groups1-4/Grp14Results.dat.backup", false },
        { "system/.heatboard-tmp-patrol_info.dat-a1B2c", false }, // five characters
        { "system/.heatboard-tmp-patrol_info.dat-a1B2c3.txt", false },
        { "system/heatboard-tmp-patrol_info.dat-a1B2c3", false },
        { "system/.heatboard-tmp--a1B2c3", false },
        { "system/patrol_info.dat", false },
    };
    test::TestRoot t;
    for (const auto &c : cases)
        t.write(QString::fromLatin1(c.file), "mine\r\n");
    int expected = 0;
    for (const auto &c : cases)
        expected += c.removed ? 1 : 0;

    EXPECT_EQ(removeInterruptedSaves(t.root()), expected);
    for (const auto &c : cases)
        EXPECT_EQ(t.exists(QString::fromLatin1(c.file)), !c.removed) << c.file;
}

TEST(AtomicFile, TheTemporaryFileIsHeatboardsOwnAndNothingIsLeftBeside)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.dat"));
    Watch watch;
    ASSERT_TRUE(writeFileAtomic(path, "old\r\n"));
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    ASSERT_TRUE(writeFileAtomic(path, "new\r\n"));

    EXPECT_EQ(*readFile(path), QByteArray("new\r\n"));
    EXPECT_EQ(everything(dir.path()), QStringList { QStringLiteral("a.dat") });
    ASSERT_EQ(seen.temps.size(), 2);
    for (const QString &temp : seen.temps) {
        const QFileInfo info(temp);
        EXPECT_EQ(info.absolutePath(), QFileInfo(path).absolutePath());
        EXPECT_TRUE(info.fileName().startsWith(QLatin1String(".heatboard-tmp-a.dat-"))) << temp.toStdString();
        EXPECT_FALSE(info.fileName().startsWith(QLatin1String("a.dat."))) << "QSaveFile's naming";
        EXPECT_TRUE(isHeatboardTempName(info.fileName()));
    }
    EXPECT_NE(seen.temps[0], seen.temps[1]);
    // After each rename the folder is synced, so a power cut cannot bring the old file back.
    EXPECT_EQ(seen.syncedFolders, QStringList(2, QFileInfo(path).absolutePath()));
    // A rewrite keeps the file's permissions.
    struct stat st { };
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST(AtomicFile, AFailedRewriteLeavesNoTemporaryFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.dat"));
    ASSERT_TRUE(writeFileAtomic(path, "precious\r\n"));
    // A folder where the file belongs: the rename fails.
    const QString folder = dir.filePath(QStringLiteral("b.dat"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const Status s = writeFileAtomic(folder, "x");
    ASSERT_FALSE(s.ok());
    EXPECT_TRUE(s.error().text().contains(QStringLiteral("b.dat"))) << s.error().text().toStdString();
    EXPECT_EQ(everything(dir.path()), QStringList({ QStringLiteral("a.dat"), QStringLiteral("b.dat") }));
}

TEST(AtomicFile, AFileCreatedByAnAppendHasItsFolderSynced)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("log.dat"));
    Watch watch;
    ASSERT_TRUE(appendToFile(path, "one\r\n"));
    EXPECT_EQ(seen.syncedFolders, QStringList { QFileInfo(path).absolutePath() });
    // Adding to a file that is there already needs no folder sync.
    ASSERT_TRUE(appendToFile(path, "two\r\n"));
    EXPECT_EQ(seen.syncedFolders.size(), 1);
    EXPECT_TRUE(seen.temps.isEmpty());
}

TEST(AtomicFile, ANewDataTreeHasEachOfItsFoldersSyncedOnce)
{
    QTemporaryDir dir;
    const DataRoot root(dir.path());
    Watch watch;
    ASSERT_TRUE(seedDataTree(root, QDateTime(QDate(2026, 12, 18), QTime(9, 0))).isEmpty());
    QStringList folders;
    for (const QString &temp : seen.temps)
        folders.append(QFileInfo(temp).absolutePath());
    folders.removeDuplicates();
    QStringList synced = seen.syncedFolders;
    synced.sort();
    folders.sort();
    EXPECT_EQ(synced, folders); // every folder a file was seeded in, once each
    EXPECT_GE(folders.size(), 5);
    // A second start seeds nothing and syncs nothing.
    seen = {};
    ASSERT_TRUE(seedDataTree(root, QDateTime(QDate(2026, 12, 18), QTime(9, 0))).isEmpty());
    EXPECT_TRUE(seen.syncedFolders.isEmpty());
}

TEST(Archive, ACopyNeverReplacesAFileAndAnEmptyFileNeedsNone)
{
    test::TestRoot t;
    const QString source = t.root().data(QStringLiteral("OverAll/Grp_Overall_Results.dat"));
    const QDateTime when(QDate(2007, 1, 21), QTime(13, 45, 2));
    const QString base = QStringLiteral("Grp_Overall_Results");
    const struct {
        QByteArray content; // the source when the copy is made
        const char *archive; // the copy made, under RaceResults; empty: none
    } steps[] = {
        { "heat 1\r\n", "Grp_Overall_Results_012107_134502.old" },
        { "heat 1\r\nheat 2\r\n", "Grp_Overall_Results_012107_134502_2.old" },
        { "", "" }, // an emptied file (a second press): nothing to keep
        { "heat 3\r\n", "Grp_Overall_Results_012107_134502_3.old" },
    };
    Watch watch;
    for (const auto &step : steps) {
        SCOPED_TRACE(step.archive);
        t.write(QStringLiteral("OverAll/Grp_Overall_Results.dat"), step.content);
        seen = {};
        const Result<QString> r = archiveCopy(t.root(), source, base, when);
        ASSERT_TRUE(r.ok()) << r.error().text().toStdString();
        if (*step.archive == '\0') {
            EXPECT_TRUE(r->isEmpty());
            EXPECT_TRUE(seen.temps.isEmpty());
            continue;
        }
        EXPECT_EQ(*r, t.root().data(QStringLiteral("RaceResults/") + QLatin1String(step.archive)));
        EXPECT_EQ(seen.syncedFolders, QStringList { QFileInfo(*r).absolutePath() });
    }
    // Every copy kept what it was made from.
    EXPECT_EQ(t.read(QStringLiteral("RaceResults/Grp_Overall_Results_012107_134502.old")), "heat 1\r\n");
    EXPECT_EQ(t.read(QStringLiteral("RaceResults/Grp_Overall_Results_012107_134502_2.old")),
        "heat 1\r\nheat 2\r\n");
    EXPECT_EQ(t.read(QStringLiteral("RaceResults/Grp_Overall_Results_012107_134502_3.old")), "heat 3\r\n");
    EXPECT_EQ(everything(t.root().data(QStringLiteral("RaceResults"))).size(), 3);

    // A file or folder of someone else under the name is never replaced either.
    t.write(QStringLiteral("RaceResults/raceresults_012107_134502.old"), "someone's own\r\n");
    QDir().mkpath(t.root().data(QStringLiteral("RaceResults/raceresults_012107_134502_2.old")));
    t.write(QStringLiteral("RaceResults/raceresults.dat"), "log\r\n");
    const Result<QString> r = archiveCopy(t.root(),
        t.root().data(QStringLiteral("RaceResults/raceresults.dat")), QStringLiteral("raceresults"), when);
    ASSERT_TRUE(r.ok());
    EXPECT_TRUE(r->endsWith(QLatin1String("/raceresults_012107_134502_3.old")));
    EXPECT_EQ(t.read(QStringLiteral("RaceResults/raceresults_012107_134502.old")), "someone's own\r\n");
    EXPECT_EQ(t.read(QStringLiteral("RaceResults/raceresults_012107_134502_3.old")), "log\r\n");
}

namespace {

// A step done again after a crash: a file already holding its bytes is left
// alone (no temporary file, no rewrite), and an archive copy already made
// with the step's stamp is recognised, while one of other bytes is not.
TEST(StepDoneAgain, AnEqualFileIsNotRewrittenAndTheSameArchiveCopyIsNotMadeTwice)
{
    test::TestRoot t;
    const QString path = t.root().data(QStringLiteral("Groups1-4/Grp14Stand.dat"));
    Watch watch;
    for (const auto &[bytes, rewritten] :
        { std::pair { QByteArray("1st Place\r\n"), true }, std::pair { QByteArray("1st Place\r\n"), false },
            std::pair { QByteArray("2nd Place\r\n"), true } }) {
        seen = {};
        ASSERT_TRUE(writeFileIfChanged(path, bytes).ok());
        EXPECT_EQ(t.read(QStringLiteral("Groups1-4/Grp14Stand.dat")), bytes);
        EXPECT_EQ(seen.temps.isEmpty(), !rewritten) << bytes.toStdString();
    }

    const QDateTime when(QDate(2007, 1, 21), QTime(13, 45, 2));
    const QString base = QStringLiteral("Grp14Stand");
    const Result<QString> first = archiveCopyOnce(t.root(), path, base, when);
    const Result<QString> again = archiveCopyOnce(t.root(), path, base, when);
    ASSERT_TRUE(first.ok() && again.ok());
    EXPECT_EQ(*again, *first);
    t.write(QStringLiteral("Groups1-4/Grp14Stand.dat"), "3rd Place\r\n");
    const Result<QString> other = archiveCopyOnce(t.root(), path, base, when);
    ASSERT_TRUE(other.ok());
    EXPECT_EQ(QFileInfo(*other).fileName(), QStringLiteral("Grp14Stand_012107_134502_2.old"));
    EXPECT_EQ(everything(t.root().data(QStringLiteral("RaceResults"))).size(), 2);
}

} // namespace
