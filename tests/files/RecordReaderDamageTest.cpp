// Fields no file of this program holds are damage: flagged, and an over-long
// one is cut so it never reaches a window whole.

#include "files/RecordReader.h"

#include <gtest/gtest.h>

using namespace hb;

TEST(RecordReader, ABinaryOrFarTooLongFieldIsFlaggedAndCut)
{
    const struct {
        const char *what;
        QByteArray bytes;
        bool malformed;
    } cases[] = {
        { "plain text and a tab", "\"ANN\tLEE\",\"7\",1\r\n", false },
        { "Latin-1 letters", "\"J\xd6RG\",\"7\",1\r\n", false },
        { "a NUL byte", QByteArray("\"A\0B\",\"7\",1\r\n", 13), true },
        { "an escape byte, unquoted", "AN\x1bN,\"7\",1\r\n", true },
        { "a DEL byte", "\"ANN\x7f\",\"7\",1\r\n", true },
        { "a field of exactly the limit",
            '"' + QByteArray(RecordReader::MaxFieldBytes, 'X') + "\",\"7\",1\r\n", false },
        { "a field one past the limit",
            '"' + QByteArray(RecordReader::MaxFieldBytes + 1, 'X') + "\",\"7\",1\r\n", true },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        RecordReader r(c.bytes);
        const QString first = r.text();
        EXPECT_EQ(r.text(), QStringLiteral("7"));
        EXPECT_EQ(r.integer(), 1);
        EXPECT_TRUE(r.atEnd());
        EXPECT_EQ(r.malformed(), c.malformed);
        EXPECT_LE(first.size(), RecordReader::MaxFieldBytes);
    }

    // 10 MB in one field: cut, flagged, and the next record is read as usual.
    RecordReader huge('"' + QByteArray(10 * 1024 * 1024, 'X') + "\",\"7\",1\r\n\"BOB\",\"8\",2\r\n");
    EXPECT_EQ(huge.text().size(), RecordReader::MaxFieldBytes);
    huge.text();
    huge.integer();
    EXPECT_TRUE(huge.malformed());
    EXPECT_EQ(huge.text(), QStringLiteral("BOB"));
}
