// Files a text editor saved: a byte-order mark, UTF-8, a character the files
// cannot hold. Read in the files' own single-byte form, converted once, never
// mixed by an append, and a character outside the set refused in words.

#include "files/TextForm.h"
#include "files/RecordWriter.h"
#include "files/TextFile.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace hb;
using Found = SingleByteForm::Found;

namespace {

const QByteArray Mark("\xEF\xBB\xBF");

} // namespace

TEST(SingleByteForm, TellsTheFormsApart)
{
    const struct {
        const char *what;
        QByteArray raw;
        Found found;
        QByteArray bytes;
        const char *character; // Unstorable: its UTF-8 bytes
        int line;
    } cases[] = {
        { "empty", "", Found::SingleByte, "", "", 0 },
        { "ASCII", "\"ANN\",\"1\",1\r\n", Found::SingleByte, "\"ANN\",\"1\",1\r\n", "", 0 },
        { "ASCII with a mark", Mark + "\"ANN\"\r\n", Found::SingleByte, "\"ANN\"\r\n", "", 0 },
        { "only a mark", Mark, Found::SingleByte, "", "", 0 },
        { "Latin-1", "\"ZO\xCB\"\r\n", Found::SingleByte, "\"ZO\xCB\"\r\n", "", 0 },
        { "Latin-1 after a mark", Mark + "\"ZO\xCB\"", Found::SingleByte, "\"ZO\xCB\"", "", 0 },
        { "UTF-8", "\"ANN\"\n\"ZO\xC3\x8B\"\n", Found::Utf8, "\"ANN\"\n\"ZO\xCB\"\n", "", 0 },
        { "UTF-8 with a mark", Mark + "\"ZO\xC3\x8B\"\r\n", Found::Utf8, "\"ZO\xCB\"\r\n", "", 0 },
        { "UTF-8 outside Latin-1", "\"ZO\xC3\x8B\"\r\n\"\xC5\x81UKASZ\"\r\n", Found::Unstorable, "",
            "\xC5\x81", 2 },
        { "UTF-8 beyond the BMP", "\"A\xF0\x9F\x98\x80\"", Found::Unstorable, "", "\xF0\x9F\x98\x80", 1 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const SingleByteForm f = singleByteForm(c.raw);
        EXPECT_EQ(f.found, c.found);
        EXPECT_EQ(f.bytes, c.bytes);
        EXPECT_EQ(f.hadMark, c.raw.startsWith(Mark));
        EXPECT_EQ(f.character, QString::fromUtf8(c.character));
        EXPECT_EQ(f.line, c.line);
    }
}

TEST(TextFile, AUtf8FileIsRewrittenInTheFilesOwnFormAndSaidOnce)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("patrol_info.dat"));
    ASSERT_TRUE(writeFileAtomic(path, Mark + "\"ZO\xC3\x8B\",\"7\",1\r\n"));

    const Result<TextContent> first = readTextFile(path);
    ASSERT_TRUE(first.ok());
    EXPECT_EQ(first->bytes, QByteArray("\"ZO\xCB\",\"7\",1\r\n"));
    EXPECT_TRUE(first->notice.contains(QStringLiteral("patrol_info.dat"))) << first->notice.toStdString();
    EXPECT_TRUE(first->notice.contains(QStringLiteral("UTF-8")));
    EXPECT_EQ(*readFile(path), QByteArray("\"ZO\xCB\",\"7\",1\r\n"));

    const Result<TextContent> again = readTextFile(path);
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(again->bytes, first->bytes);
    EXPECT_TRUE(again->notice.isEmpty());
}

TEST(TextFile, AFileWithACharacterOutsideTheSetIsRefusedInWordsAndLeftAlone)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Group11.dat"));
    const QByteArray raw = "\"ANN\"\r\n\"\xC5\x81UKASZ\"\r\n";
    ASSERT_TRUE(writeFileAtomic(path, raw));

    const Result<TextContent> read = readTextFile(path);
    ASSERT_FALSE(read.ok());
    const QString words = read.error().text();
    EXPECT_TRUE(words.contains(QStringLiteral("Group11.dat"))) << words.toStdString();
    EXPECT_TRUE(words.contains(QString::fromUtf8("\"\xC5\x81\""))) << words.toStdString();
    EXPECT_TRUE(words.contains(QStringLiteral("line 2")));
    // Nothing beyond ASCII is added to it either, and nothing is changed.
    const Status added = appendToFile(path, "\"ZO\xCB\"\r\n");
    ASSERT_FALSE(added.ok());
    EXPECT_TRUE(added.error().text().contains(QStringLiteral("nothing was added")));
    EXPECT_EQ(*readFile(path), raw);
}

TEST(TextFile, AnAppendNeverMixesUtf8AndTheFilesOwnForm)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("raceresults.dat"));
    const QByteArray utf8 = "ZO\xC3\x8B - 7\r\n";
    ASSERT_TRUE(writeFileAtomic(path, utf8));

    // ASCII reads the same in both: the file is left as it is.
    QStringList notices;
    ASSERT_TRUE(appendToFile(path, "ANN - 1\r\n", &notices));
    EXPECT_EQ(*readFile(path), utf8 + "ANN - 1\r\n");
    EXPECT_TRUE(notices.isEmpty());

    // A Latin-1 letter: the file is rewritten first, then added to.
    ASSERT_TRUE(appendToFile(path, "\xC9LODIE - 9\r\n", &notices));
    EXPECT_EQ(*readFile(path), QByteArray("ZO\xCB - 7\r\nANN - 1\r\n\xC9LODIE - 9\r\n"));
    ASSERT_EQ(notices.size(), 1);
    EXPECT_TRUE(notices[0].contains(QStringLiteral("raceresults.dat")));
}

TEST(RecordWriter, ATextOutsideTheFilesCharacterSetIsRefusedInWords)
{
    RecordWriter w;
    w.record({ Field::text(QStringLiteral("ZO\u00CB")), Field::number(1) });
    EXPECT_TRUE(w.refusal().isEmpty());
    w.record({ Field::text(QStringLiteral("\u0141UKASZ")), Field::text(QStringLiteral("\u20AC")) });
    EXPECT_EQ(w.refusal(),
        QStringLiteral("\"\u0141UKASZ\" cannot be stored: the character \"\u0141\" is not in the "
                       "files' character set (Latin-1)"));
}
