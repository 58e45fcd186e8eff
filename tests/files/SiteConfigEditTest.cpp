// setup.ini edited in place: the edited values go into their fields and every
// other byte stays; a short file is completed in the seeded form.

#include "files/SiteConfigEdit.h"
#include "files/AtomicFile.h"
#include "files/SiteConfig.h"

#include "support/TestRoot.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace hb;
using namespace hb::test;

namespace {

const QByteArray Full = "\"Site\"\r\n\"Place\",\"Hall\"\r\n\"Unit\",\"42\"\r\n\"Region\",\"North\"\r\n"
                        "\"G1\",\"A\"\r\n\"G2\",\"B\"\r\n\"G3\",\"C\"\r\n\"G4\",\"D\"\r\n\"Sim\",2\r\n";

SiteEdits place(const char *text)
{
    SiteEdits e;
    e.placeLine = QString::fromLatin1(text);
    return e;
}

SiteEdits group(int g, const char *text)
{
    SiteEdits e;
    e.groupNames[size_t(g - 1)] = QString::fromLatin1(text);
    return e;
}

SiteEdits simulate(int mode)
{
    SiteEdits e;
    e.simulate = mode == 1;
    return e;
}

// The seeded labels and the values a short file stands for, from field 8 on.
const QByteArray SeededGroupsAndSimulate = "\"Group 1 name\",\"GROUP 1\"\r\n\"Group 2 name\",\"GROUP 2\"\r\n"
                                           "\"Group 3 name\",\"GROUP 3\"\r\n\"Group 4 name\",\"GROUP 4\"\r\n"
                                           "\"Simulate mode (1 = on, 2 = off)\",1\r\n";

int g_tempFiles = 0;
void countTempFiles(FileEvent event, const QString &)
{
    if (event == FileEvent::TempCreated)
        ++g_tempFiles;
}

} // namespace

TEST(SiteConfigEdit, PutsEachEditInItsFieldAndKeepsEveryOtherByte)
{
    const struct {
        const char *name;
        QByteArray before;
        SiteEdits edits;
        QByteArray after;
    } cases[] = {
        { "a quoted value", Full, place("Town Hall"),
            "\"Site\"\r\n\"Place\",\"Town Hall\"\r\n\"Unit\",\"42\"\r\n\"Region\",\"North\"\r\n"
            "\"G1\",\"A\"\r\n\"G2\",\"B\"\r\n\"G3\",\"C\"\r\n\"G4\",\"D\"\r\n\"Sim\",2\r\n" },
        { "the last group and simulate mode", Full,
            [] {
                SiteEdits e = group(4, "Rovers");
                e.simulate = true;
                return e;
            }(),
            "\"Site\"\r\n\"Place\",\"Hall\"\r\n\"Unit\",\"42\"\r\n\"Region\",\"North\"\r\n"
            "\"G1\",\"A\"\r\n\"G2\",\"B\"\r\n\"G3\",\"C\"\r\n\"G4\",\"Rovers\"\r\n\"Sim\",1\r\n" },
        { "blanks around a bare value",
            "\"S\",\"P\",\"p\",\"U\",\"u\",\"R\",\"r\",\"1\",\"a\",\"2\",\"b\","
            "\"3\",\"c\",\"4\",\"d\",\"M\",  1  \r\n",
            simulate(2),
            "\"S\",\"P\",\"p\",\"U\",\"u\",\"R\",\"r\",\"1\",\"a\",\"2\",\"b\",\"3\",\"c\",\"4\",\"d\",\"M\","
            "  2  \r\n" },
        { "an empty value between commas",
            "\"S\"\r\n\"Place\",,\"Unit\",\"u\"\r\n\"R\",\"r\"\r\n\"1\",\"a\"\r\n"
            "\"2\",\"b\"\r\n\"3\",\"c\"\r\n\"4\",\"d\"\r\n\"M\",1\r\n",
            place("Hall"),
            "\"S\"\r\n\"Place\",\"Hall\",\"Unit\",\"u\"\r\n\"R\",\"r\"\r\n\"1\",\"a\"\r\n\"2\","
            "\"b\"\r\n\"3\",\"c\"\r\n"
            "\"4\",\"d\"\r\n\"M\",1\r\n" },
        { "fields after the seventeenth", Full + "\"Serial port\",\"/dev/ttyUSB0\"\r\n\"Note\",\"x, y\"\r\n",
            group(1, "Cubs"),
            "\"Site\"\r\n\"Place\",\"Hall\"\r\n\"Unit\",\"42\"\r\n\"Region\",\"North\"\r\n"
            "\"G1\",\"Cubs\"\r\n\"G2\",\"B\"\r\n\"G3\",\"C\"\r\n\"G4\",\"D\"\r\n\"Sim\",2\r\n"
            "\"Serial port\",\"/dev/ttyUSB0\"\r\n\"Note\",\"x, y\"\r\n" },
        { "Latin-1 letters",
            "\"Si\xe8ge\"\r\n\"Lieu\",\"Qu\xe9"
            "bec\"\r\n\"U\",\"u\"\r\n\"R\",\"r\"\r\n\"1\",\"a\"\r\n"
            "\"2\",\"b\"\r\n\"3\",\"c\"\r\n\"4\",\"d\"\r\n\"M\",1\r\n",
            group(2,
                "B\xfc"
                "ber"),
            "\"Si\xe8ge\"\r\n\"Lieu\",\"Qu\xe9"
            "bec\"\r\n\"U\",\"u\"\r\n\"R\",\"r\"\r\n\"1\",\"a\"\r\n"
            "\"2\",\"B\xfc"
            "ber\"\r\n\"3\",\"c\"\r\n\"4\",\"d\"\r\n\"M\",1\r\n" },
        { "a file short of its groups",
            "\"Site\"\r\n\"Place\",\"Hall\"\r\n\"Unit\",\"42\"\r\n\"Region\",\"North\"  \r\n\r\n",
            group(2, "Wolves"),
            "\"Site\"\r\n\"Place\",\"Hall\"\r\n\"Unit\",\"42\"\r\n\"Region\",\"North\"\r\n"
            "\"Group 1 name\",\"GROUP 1\"\r\n\"Group 2 name\",\"Wolves\"\r\n\"Group 3 name\",\"GROUP 3\"\r\n"
            "\"Group 4 name\",\"GROUP 4\"\r\n\"Simulate mode (1 = on, 2 = off)\",1\r\n" },
        { "a file that ends on a label",
            "\"Site\"\r\n\"Place\",\"Hall\"\r\n\"Unit\",\"42\"\r\n\"Region\",\"North\"\r\n"
            "\"Group 1 name\"",
            group(1, "Cubs"),
            "\"Site\"\r\n\"Place\",\"Hall\"\r\n\"Unit\",\"42\"\r\n\"Region\",\"North\"\r\n\"Group 1 "
            "name\"\r\n"
            "\"Cubs\"\r\n\"Group 2 name\",\"GROUP 2\"\r\n\"Group 3 name\",\"GROUP 3\"\r\n"
            "\"Group 4 name\",\"GROUP 4\"\r\n\"Simulate mode (1 = on, 2 = off)\",1\r\n" },
        { "an empty file", "", place("Hall"),
            "\"Heatboard site configuration\"\r\n\"Place\",\"Hall\"\r\n\"Unit "
            "number\",\"\"\r\n\"Region\",\"\"\r\n"
                + SeededGroupsAndSimulate },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray after = editSiteConfig(c.before, c.edits);
        EXPECT_EQ(after, c.after);
        // What was written reads back as edited, with nothing said against it.
        const SiteConfig read = parseSiteConfig(after, QStringLiteral("setup.ini"));
        EXPECT_TRUE(read.problem.isEmpty()) << read.problem.toStdString();
        if (c.edits.placeLine) {
            EXPECT_EQ(read.placeLine, *c.edits.placeLine);
        }
        for (size_t g = 0; g < 4; ++g) {
            if (c.edits.groupNames[g]) {
                EXPECT_EQ(read.groupNames[g], *c.edits.groupNames[g]);
            }
        }
        if (c.edits.simulate) {
            EXPECT_EQ(read.simulate, *c.edits.simulate);
        }
    }
}

TEST(SiteConfigEdit, RefusesTextsTheFileCannotHoldInWords)
{
    const struct {
        QString text;
        QString words; // empty: taken
    } cases[] = {
        { QStringLiteral("Town Hall, Main St."), QString() },
        { QString::fromUtf8("Salle des Fêtes"), QString() },
        { QString(), QString() },
        { QStringLiteral("The \"Big\" Hall"),
            QStringLiteral(
                "The place cannot hold a double quote (\"): setup.ini keeps each text between two.") },
        { QStringLiteral("Hall\nAnnex"), QStringLiteral("The place must be a single line.") },
        { QString::fromUtf8("Łódź"),
            QString::fromUtf8("The place \"Łódź\" cannot be stored: the character \"Ł\" is not in the files' "
                              "character set (Latin-1).") },
    };
    for (const auto &c : cases)
        EXPECT_EQ(siteTextRefusal(QStringLiteral("The place"), c.text), c.words) << c.text.toStdString();
}

TEST(SiteConfigEdit, SavesThroughTheAtomicWriterOnlyWhenAByteChanges)
{
    TestRoot root;
    const QString path = root.root().data(QStringLiteral("system/setup.ini"));
    g_tempFiles = 0;
    setFileEventObserver(countTempFiles);

    // A missing file is made whole.
    QStringList notices;
    Result<bool> saved = saveSiteEdits(path, place("Hall"), &notices);
    ASSERT_TRUE(saved) << saved.error().text().toStdString();
    EXPECT_TRUE(*saved);
    EXPECT_EQ(g_tempFiles, 1);
    EXPECT_EQ(readSiteConfig(path).placeLine, QStringLiteral("Hall"));

    // The same value again changes no byte: the file is not written.
    root.write(QStringLiteral("system/setup.ini"), Full);
    saved = saveSiteEdits(path, place("Hall"), &notices);
    ASSERT_TRUE(saved);
    EXPECT_FALSE(*saved);
    EXPECT_EQ(g_tempFiles, 1);
    EXPECT_TRUE(notices.isEmpty());

    // A file that cannot be read is said, and left alone.
    QFile::remove(path);
    ASSERT_TRUE(QDir().mkpath(path));
    saved = saveSiteEdits(path, place("Town"), &notices);
    ASSERT_FALSE(saved);
    EXPECT_TRUE(saved.error().text().contains(QStringLiteral("setup.ini")))
        << saved.error().text().toStdString();
    setFileEventObserver(nullptr);
}
