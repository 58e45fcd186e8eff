// A file read for reading only comes out exactly as written, whichever form a
// text editor left it in, and is never rewritten.

#include "files/ViewedFile.h"

#include "support/TestRoot.h"

#include <gtest/gtest.h>

using namespace hb;
using namespace hb::test;

namespace {

struct FormCase {
    const char *name;
    QByteArray bytes;
};

class ViewedForms : public ::testing::TestWithParam<FormCase> { };

TEST_P(ViewedForms, AccentedNamesDecodeExactlyAndTheFileStaysAsItWas)
{
    TestRoot root;
    root.write(QStringLiteral("Groups1-4/Grp14Stand.dat"), GetParam().bytes);
    const ViewedFile f = readForViewing(root.root().data(QStringLiteral("Groups1-4/Grp14Stand.dat")));
    EXPECT_TRUE(f.problem.isEmpty()) << f.problem.toStdString();
    EXPECT_EQ(f.lines,
        QStringList({ QStringLiteral("1st Place: ZO\u00cb - 7  2.503 seconds"), QString(),
            QStringLiteral("Turtle:    J\u00dcRGEN - 12") }));
    EXPECT_EQ(root.read(QStringLiteral("Groups1-4/Grp14Stand.dat")), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(Forms, ViewedForms,
    ::testing::Values(FormCase { "SingleByteCrLf",
                          "1st Place: ZO\xcb - 7  2.503 seconds\r\n\r\nTurtle:    J\xdcRGEN - 12\r\n" },
        FormCase { "Utf8FromAnEditor",
            "1st Place: ZO\xc3\x8b - 7  2.503 seconds\n\nTurtle:    J\xc3\x9cRGEN - 12\n" },
        FormCase { "Utf8WithAMark",
            "\xef\xbb\xbf"
            "1st Place: ZO\xc3\x8b - 7  2.503 seconds\r\n\r\nTurtle:    J\xc3\x9cRGEN - 12" }),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ViewedFile, AMissingFileSaysWhereItWasExpected)
{
    TestRoot root;
    const QString path = root.root().data(QStringLiteral("OpenClass/OC_Stand.dat"));
    const ViewedFile f = readForViewing(path);
    EXPECT_TRUE(f.missing);
    EXPECT_TRUE(f.lines.isEmpty());
    EXPECT_TRUE(f.problem.contains(QStringLiteral("\"OC_Stand.dat\" was not found")))
        << f.problem.toStdString();
    EXPECT_TRUE(f.problem.contains(path)) << f.problem.toStdString();
}

TEST(ViewedFile, TheViewerReadsABoundedStartAndSaysWhatItLeftOut)
{
    const struct {
        const char *what;
        QByteArray bytes;
        qsizetype lines;
        const char *note; // the note's first words; "" for none
    } cases[] = {
        { "empty", QByteArray(), 0, "This file is empty" },
        { "small", "A\r\nB\r\n", 2, "" },
        { "one huge line", QByteArray(60 * 1024 * 1024, 'x'), 1,
            "This file is 60.0 MB: only its first 4.0 MB" },
        { "many lines", QByteArray(200000, 'y') + "\r\n" + QByteArray(5 * 1024 * 1024, 'z'), 2,
            "This file is 5.2 MB: only its first 4.0 MB" },
    };
    for (const auto &c : cases) {
        TestRoot root;
        root.write(QStringLiteral("RaceResults/raceresults.dat"), c.bytes);
        const ViewedFile f
            = readStartForViewing(root.root().data(QStringLiteral("RaceResults/raceresults.dat")));
        EXPECT_TRUE(f.problem.isEmpty()) << c.what;
        EXPECT_EQ(f.lines.size(), c.lines) << c.what;
        for (const QString &line : f.lines)
            EXPECT_LE(line.size(), ViewerLineChars + 4) << c.what;
        if (QByteArray(c.note).isEmpty()) {
            EXPECT_TRUE(f.note.isEmpty()) << c.what << ": " << f.note.toStdString();
        } else {
            EXPECT_TRUE(f.note.startsWith(QLatin1String(c.note))) << c.what << ": " << f.note.toStdString();
        }
    }
}

} // namespace
