// The file viewer prints a data file as it is ("raw"), in one layout for the
// printer and PDFs: rendered to a PDF, every line of the text is there, whole,
// on its page, on A4 and on Letter.

#include "files/DataFiles.h"
#include "files/ViewedFile.h"
#include "ui/Printable.h"
#include "ui/PrintedText.h"

#include "../DayFixture.h"
#include "PdfText.h"
#include "support/TestRoot.h"

#include <QPageSize>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace hb;
using namespace hb::test;

namespace {

struct LayoutCase {
    const char *name;
    std::function<PrintedText(const DataRoot &)> text;
    bool landscape;
};

void PrintTo(const LayoutCase &c, std::ostream *os)
{
    *os << c.name;
}

// A data file as the viewer prints it.
PrintedText fileText(const DataRoot &root, const QStringList &files)
{
    PrintedText t { files.join(QStringLiteral(", ")), {} };
    for (const QString &f : files)
        t.lines << readForViewing(root.data(f)).lines;
    return t;
}

PrintedText longLines(const DataRoot &)
{
    PrintedText t { QStringLiteral("Long lines"), {} };
    for (int i = 0; i < 150; ++i) {
        QString line = QStringLiteral("Line %1:").arg(i, 3, 10, QLatin1Char('0'));
        // Every fifth line is far wider than any page, in words pdftotext can tell apart.
        const int words = i % 5 == 0 ? 60 : 6;
        for (int w = 0; w < words; ++w)
            line += QStringLiteral(" w%1x%2").arg(i).arg(w);
        t.lines.append(line);
    }
    return t;
}

class PrintLayout : public ::testing::TestWithParam<std::tuple<LayoutCase, int>> { };

TEST_P(PrintLayout, EveryLineIsOnThePageWhole)
{
    const auto &[c, pageSize] = GetParam();
    TestRoot root;
    copyRacedDay(root);
    const PrintedText text = c.text(root.root());
    ASSERT_GT(text.lines.size(), 3);
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("out.pdf"));
    ASSERT_TRUE(writePdf(
        pdf, printableText(text, QStringLiteral("Riverside Hall - OUTPOST# 42 - North Woods")), pageSize)
                    .ok());

    const QSizeF page = firstPageSize(pdf);
    EXPECT_EQ(page.width() > page.height(), c.landscape) << page.width() << "x" << page.height();
    const QSizeF paper = QPageSize(QPageSize::PageSizeId(pageSize)).size(QPageSize::Point);
    EXPECT_NEAR(std::max(page.width(), page.height()), paper.height(), 1);

    const QString extracted = pdfToText(pdf);
    const QString allCollapsed = collapsed(extracted);
    const QString allJoined = withoutBlanks(extracted);
    for (const QString &line : text.lines) {
        if (line.trimmed().isEmpty())
            continue;
        // Every character, in order...
        EXPECT_TRUE(allJoined.contains(withoutBlanks(line))) << line.toStdString();
        // ...and a line that fits the page on one printed line.
        if (line.size() <= 110) {
            EXPECT_TRUE(allCollapsed.contains(collapsed(line))) << line.toStdString();
        }
    }
    const int pages = int(extracted.count(u'\f'));
    EXPECT_TRUE(extracted.contains(QStringLiteral("Page %1 of %1").arg(pages))) << pages;
    EXPECT_TRUE(extracted.contains(QStringLiteral("Riverside Hall - OUTPOST# 42 - North Woods")));
    expectEveryWordOnItsPage(pdf);
}

const LayoutCase Cases[] = {
    { "LaneSheets",
        [](const DataRoot &r) {
            return fileText(r, { files::groupsLaneSheet, files::openClassLaneSheet });
        },
        true },
    { "Standings",
        [](const DataRoot &r) {
            return fileText(
                r, { files::groupsStandings, files::overallStandings, files::openClassStandings });
        },
        false },
    { "ResultsLog", [](const DataRoot &r) { return fileText(r, { files::resultsLog }); }, true },
    { "LinesWiderThanAnyPage", longLines, true },
};

INSTANTIATE_TEST_SUITE_P(Texts, PrintLayout,
    ::testing::Combine(
        ::testing::ValuesIn(Cases), ::testing::Values(int(QPageSize::A4), int(QPageSize::Letter))),
    [](const auto &info) {
        return std::string(std::get<0>(info.param).name)
            + (std::get<1>(info.param) == int(QPageSize::A4) ? "A4" : "Letter");
    });

} // namespace
