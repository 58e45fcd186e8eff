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

} // namespace
