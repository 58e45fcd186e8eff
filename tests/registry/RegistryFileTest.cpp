#include "event/registry/EntryChecks.h"
#include "event/registry/Registry.h"
#include "support/TestRoot.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace hb;

TEST(RegistryFile, SavesNamesInUpperCaseAndDropsDeletedNoCarAndEmpty)
{
    const Registry entries { { QStringLiteral("jane roe"), QStringLiteral("12"), 3 },
        { QStringLiteral("DELETE"), QStringLiteral("4"), 1 },
        { QStringLiteral("NO CAR"), QStringLiteral("5"), 2 }, { QString(), QStringLiteral("6"), 2 },
        { QStringLiteral("Bob, Jr"), QStringLiteral("07"), 5 },
        // Only the exact upper-case mark is dropped.
        { QStringLiteral("delete"), QStringLiteral("8"), 4 } };
    EXPECT_EQ(composeRegistry(entries),
        QByteArray("\"JANE ROE\",\"12\",3\r\n\"BOB, JR\",\"07\",5\r\n\"DELETE\",\"8\",4\r\n"));
}

TEST(RegistryFile, ReadsThreeFieldsPerRacerInFileOrder)
{
    const RegistryRead read
        = parseRegistry("\"JANE ROE\",\"12\",3\r\n\"BOB, JR\",\"07\",5\r\n", QStringLiteral("r.dat"));
    ASSERT_EQ(read.entries.size(), 2u);
    EXPECT_EQ(read.entries[0].name, QStringLiteral("JANE ROE"));
    EXPECT_EQ(read.entries[0].carNumber, QStringLiteral("12"));
    EXPECT_EQ(read.entries[0].groupCode, 3);
    EXPECT_EQ(read.entries[1].name, QStringLiteral("BOB, JR"));
    EXPECT_EQ(read.entries[1].carNumber, QStringLiteral("07"));
    EXPECT_EQ(read.entries[1].groupCode, 5);
    EXPECT_TRUE(read.notes.isEmpty());
}

TEST(RegistryFile, MissingOrEmptyFileIsAnEmptyRegistry)
{
    test::TestRoot root;
    Result<RegistryRead> missing = readRegistry(registryPath(root.root()));
    ASSERT_TRUE(missing.ok());
    EXPECT_TRUE(missing->entries.empty());
    root.write(QStringLiteral("system/patrol_info.dat"), QByteArray());
    Result<RegistryRead> empty = readRegistry(registryPath(root.root()));
    ASSERT_TRUE(empty.ok());
    EXPECT_TRUE(empty->entries.empty());
}

TEST(RegistryFile, UnreadableFileIsAnErrorNamingIt)
{
    test::TestRoot root;
    // A folder where the file should be cannot be read as one.
    QDir().mkpath(registryPath(root.root()));
    Result<RegistryRead> read = readRegistry(registryPath(root.root()));
    ASSERT_FALSE(read.ok());
    EXPECT_TRUE(read.error().text().contains(QStringLiteral("patrol_info.dat")));
}

TEST(RegistryFile, MalformedLinesAreReadAsWellAsPossibleAndNoted)
{
    const RegistryRead read = parseRegistry("\"ANN\",\"1\",1\r\n\"BOB,\"2\",x\r\n", QStringLiteral("r.dat"));
    ASSERT_FALSE(read.entries.empty());
    EXPECT_EQ(read.entries[0].name, QStringLiteral("ANN"));
    ASSERT_EQ(read.notes.size(), 1);
    EXPECT_TRUE(read.notes[0].contains(QStringLiteral("r.dat")));
    EXPECT_TRUE(read.notes[0].contains(QStringLiteral("line 2")));
}

TEST(RegistryFile, MoreRacersThanCapacityAreAllKeptAndNoted)
{
    test::TestRoot root;
    QByteArray bytes;
    for (int i = 0; i < 600; ++i)
        bytes += QStringLiteral("\"R%1\",\"%1\",1\r\n").arg(i).toLatin1();
    root.write(QStringLiteral("system/patrol_info.dat"), bytes);
    Result<RegistryRead> read = readRegistry(registryPath(root.root()));
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read->entries.size(), 600u);
    EXPECT_EQ(read->entries.back().name, QStringLiteral("R599"));
    ASSERT_EQ(read->notes.size(), 1);
    EXPECT_TRUE(read->notes[0].contains(QStringLiteral("600")));
}

TEST(RegistryFile, WriteThenReadGivesTheSavedForm)
{
    test::TestRoot root;
    const Registry entries { { QStringLiteral("ann"), QStringLiteral("1"), 1 },
        { QStringLiteral("NO CAR"), QStringLiteral("2"), 1 } };
    ASSERT_TRUE(writeRegistry(registryPath(root.root()), entries).ok());
    EXPECT_EQ(root.read(QStringLiteral("system/patrol_info.dat")), QByteArray("\"ANN\",\"1\",1\r\n"));
}

TEST(RegistryFile, ACharacterOutsideTheFilesSetIsRefusedNeverTurnedIntoAQuestionMark)
{
    test::TestRoot t;
    const QString path = registryPath(t.root());
    t.write(QStringLiteral("system/patrol_info.dat"), "\"ANN\",\"1\",1\r\n");
    const Status s = writeRegistry(path,
        { { QStringLiteral("ZO\u00CB"), QStringLiteral("1"), 1 },
            { QStringLiteral("\u0141UKASZ"), QStringLiteral("2"), 1 } });
    ASSERT_FALSE(s.ok());
    EXPECT_TRUE(s.error().text().contains(QStringLiteral("patrol_info.dat")));
    EXPECT_TRUE(s.error().text().contains(
        QStringLiteral("cannot be stored: the character \"\u0141\" is not in the files' character set")))
        << s.error().text().toStdString();
    EXPECT_EQ(t.read(QStringLiteral("system/patrol_info.dat")), QByteArray("\"ANN\",\"1\",1\r\n"));
}

struct NameCase {
    const char16_t *name;
    bool storable;
};

TEST(EntryChecks, NamesTheFilesCannotCarryAreRefused)
{
    const NameCase cases[] = {
        { u"JANE ROE", true },
        { u"O'BRIEN, PAT", true },
        { u"Ren\u00e9e", true }, // Latin-1 letters are fine
        { u"BIG \"AL\"", false }, // a quote would end the field
        { u"\u0141UKASZ", false }, // outside the single-byte set
        { u"J\u00f6rg \u4e2d", false },
        { u"\u00ffVONNE", false }, // its upper case is outside the set
        { u"", false }, // the save would drop these
        { u"   ", false },
        { u"delete", false },
        { u"No Car", false },
        { u"DELETED", true },
        { u"NO CARS", true },
    };
    for (const NameCase &c : cases) {
        const QString name = QString::fromUtf16(c.name);
        EXPECT_EQ(nameRefusal(name).isEmpty(), c.storable) << name.toStdString();
    }
    EXPECT_TRUE(
        nameRefusal(QStringLiteral("\u0141ukasz"))
            .startsWith(QStringLiteral("\"\u0141ukasz\" cannot be stored: the character \"\u0141\" is not in "
                                       "the files' character set")))
        << nameRefusal(QStringLiteral("\u0141ukasz")).toStdString();
}
