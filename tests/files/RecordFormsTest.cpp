#include "files/PrintedLine.h"
#include "files/RecordReader.h"
#include "files/RecordWriter.h"

#include <gtest/gtest.h>

using namespace hb;

TEST(RecordWriter, TextIsQuotedNumbersAreBare)
{
    RecordWriter w;
    w.record({ Field::text(QStringLiteral("JANE ROE")), Field::number(3) });
    EXPECT_EQ(w.bytes(), QByteArray("\"JANE ROE\",3\r\n"));
}

TEST(RecordWriter, FieldsWrittenWithTheLineOpenEndWithAComma)
{
    RecordWriter w;
    w.openField(Field::text(QStringLiteral("A - 1"))).openField(Field::text(QStringLiteral("2.50")));
    w.endLine();
    w.openField(Field::text(QStringLiteral("B")));
    w.record({ Field::text(QStringLiteral("3.000")), Field::number(0) });
    EXPECT_EQ(w.bytes(), QByteArray("\"A - 1\",\"2.50\",\r\n\"B\",\"3.000\",0\r\n"));
}

TEST(RecordWriter, ATextWithAQuoteCannotBeCarried)
{
    EXPECT_FALSE(RecordWriter::canCarry(QStringLiteral("JOE \"FAST\"")));
    EXPECT_FALSE(RecordWriter::canCarry(QStringLiteral("two\nlines")));
    EXPECT_TRUE(RecordWriter::canCarry(QStringLiteral("O'NEIL, JR")));
}

TEST(PrintedLine, PrintZones)
{
    const struct {
        int first;
        int secondStartsAt;
    } cases[] = { { 0, 15 }, { 5, 15 }, { 13, 15 }, { 14, 29 }, { 20, 29 }, { 27, 29 }, { 28, 43 } };
    for (const auto &c : cases) {
        PrintedLine p;
        p.item(QString(c.first, QLatin1Char('a'))).zone().item(QStringLiteral("B")).end();
        const QByteArray line = p.bytes();
        EXPECT_EQ(line.indexOf('B') + 1, c.secondStartsAt) << "first item of " << c.first;
        EXPECT_TRUE(line.endsWith("B\r\n"));
    }
}

TEST(PrintedLine, ColumnStopWrapsWhenPassed)
{
    PrintedLine p;
    p.item(QString(15, QLatin1Char('x'))).column(12).item(QStringLiteral("Y")).end();
    EXPECT_EQ(p.bytes(), QByteArray("xxxxxxxxxxxxxxx\r\n           Y\r\n"));

    PrintedLine q;
    q.item(QStringLiteral("abc"))
        .column(12)
        .item(QStringLiteral("Y"))
        .blanks(2)
        .item(QStringLiteral("Z"))
        .end();
    EXPECT_EQ(q.bytes(), QByteArray("abc        Y  Z\r\n"));
}

TEST(PrintedLine, APrintWithNoItemsIsAnEmptyLine)
{
    PrintedLine p;
    p.end().item(QStringLiteral("x")).end();
    EXPECT_EQ(p.bytes(), QByteArray("\r\nx\r\n"));
}

TEST(RecordReader, ReadsQuotedAndBareFieldsAcrossLines)
{
    RecordReader r("\"JANE ROE\",\"12\",3\r\n\"SMITH, JOHN\",\"7\",5\r\n");
    ASSERT_FALSE(r.atEnd());
    EXPECT_EQ(r.text(), QStringLiteral("JANE ROE"));
    EXPECT_EQ(r.text(), QStringLiteral("12"));
    EXPECT_EQ(r.integer(), 3);
    ASSERT_FALSE(r.atEnd());
    EXPECT_EQ(r.text(), QStringLiteral("SMITH, JOHN"));
    EXPECT_EQ(r.text(), QStringLiteral("7"));
    EXPECT_EQ(r.number(), 5.0);
    EXPECT_TRUE(r.atEnd());
    EXPECT_FALSE(r.malformed());
}

TEST(RecordReader, ALineEndingInACommaIsOneSeparator)
{
    RecordReader r("\"A\",\"2.50\",\r\n\"B\",\"3.000\",0\r\n");
    EXPECT_EQ(r.text(), QStringLiteral("A"));
    EXPECT_EQ(r.text(), QStringLiteral("2.50"));
    EXPECT_EQ(r.text(), QStringLiteral("B"));
    EXPECT_EQ(r.text(), QStringLiteral("3.000"));
    EXPECT_EQ(r.integer(), 0);
    EXPECT_TRUE(r.atEnd());
}

TEST(RecordReader, MalformedInputNeverHangsAndIsFlagged)
{
    const QByteArray inputs[] = {
        "\"unterminated,3\r\n\"next\"",
        "\"a\"junk,2\r\n",
        QByteArray("\0\1\2,\xff\xfe", 6),
        "abc,",
        ",,,,",
    };
    for (const QByteArray &in : inputs) {
        RecordReader r(in);
        int guard = 0;
        while (!r.atEnd() && guard < 100) {
            r.text();
            ++guard;
        }
        EXPECT_LT(guard, 100) << in.toStdString();
    }
    RecordReader r(inputs[0]);
    EXPECT_EQ(r.text(), QStringLiteral("unterminated,3"));
    EXPECT_TRUE(r.malformed());
    EXPECT_EQ(r.text(), QStringLiteral("next"));

    RecordReader notNumber("\"x\",abc\r\n");
    notNumber.text();
    EXPECT_EQ(notNumber.number(), 0.0);
    EXPECT_TRUE(notNumber.malformed());
}

TEST(RecordReader, EmptyFileIsAtEnd)
{
    EXPECT_TRUE(RecordReader("").atEnd());
    EXPECT_TRUE(RecordReader("\r\n\r\n  ").atEnd());
}
