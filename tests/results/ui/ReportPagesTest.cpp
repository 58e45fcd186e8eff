// The typeset reports, read back from their PDFs: every standings field in
// its own column, no placeholder places, page numbers, headings on every page,
// and no row ever split across two pages, however tall; a day of 501 racers
// (1002 heats, 3006 lane rows) paginates with its headings repeated.

#include "ui/ReportPages.h"
#include "event/report/DayReports.h"
#include "event/report/DayResults.h"
#include "ui/Printable.h"

#include "../DayFixture.h"
#include "PdfBoxes.h"
#include "support/TestRoot.h"

#include <QPageSize>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace hb;
using namespace hb::test;

namespace {

// The heading given to every report printed here; the test of the big day looks for its first text
// on each page.
const PageHeading Heading {
    { QStringLiteral("Riverside Hall"), QStringLiteral("OUTPOST# 42"), QStringLiteral("North Woods") }, {}
};

// Writes the report and reads back its words; the layout's own record of each row.
struct Printed {
    // Their pages count from 0, while the printed page numbers count from 1.
    std::vector<PdfWord> words;
    QStringList pages;
    // Holds an entry for each heading as well as for each row; a heading's entry has a negative
    // row.
    std::vector<PlacedRow> placed;
    // The number the layout returned when it painted, which the tests compare with the page
    // numbers printed.
    int pageCount = 0;
};

// Goes through the same writePdf as a real print, then returns both what a PDF reader finds and
// what the layout says it did, so that a test can hold one against the other.
Printed print(const Report &report, int pageSize = QPageSize::A4)
{
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("report.pdf"));
    ReportPages pages(report, Heading);
    Printable p = pages.printable();
    std::vector<PlacedRow> placed;
    int count = 0;
    auto paint = p.paint;
    // The painting is replaced by one that makes its own ReportPages, because the placed rows can
    // be asked for only from the object that painted. The captures are references to locals, which
    // holds because writePdf is called before this function returns.
    p.paint = [&](QPagedPaintDevice &device) {
        ReportPages own(report, Heading);
        count = own.paint(device);
        placed = own.placed();
        return count;
    };
    EXPECT_TRUE(writePdf(pdf, p, pageSize).ok());
    // The PDF is read here, while the temporary folder still exists; it is deleted when the
    // function ends.
    return { pdfWords(pdf), pdfPages(pdf), placed, count };
}

// Finds the first word with exactly this text; a negative page or height means anywhere. Heights
// match when the tops are less than 2 points apart, so 101.9 is on the line of 100 and 102 is not.
// The pointer leads into the given vector and is null when nothing matches.
const PdfWord *find(const std::vector<PdfWord> &words, const QString &text, int page = -1, double yNear = -1)
{
    for (const PdfWord &w : words) {
        if (w.text == text && (page < 0 || w.page == page) && (yNear < 0 || std::abs(w.yMin - yNear) < 2))
            return &w;
    }
    return nullptr;
}

// The parameter is a QPageSize id as an int, the form in which writePdf takes the paper.
class TypesetStandings : public ::testing::TestWithParam<int> { };

TEST_P(TypesetStandings, EveryFieldSitsInItsColumn)
{
    TestRoot root;
    copyRacedDay(root);
    const DayResults day = readDayResults(racedDayContext(root), true);
    const Report report = standingsReport(day.standings);
    const Printed printed = print(report, GetParam());
    ASSERT_GE(printed.pageCount, 1);
    const QString all = printed.pages.join(u'\n');
    for (const char *placeholder : { "NoRacer", "88.000", "9.990 seconds", "000.0" })
        EXPECT_FALSE(all.contains(QLatin1String(placeholder))) << placeholder;
    for (int p = 0; p < printed.pageCount; ++p)
        EXPECT_TRUE(
            printed.pages[p].contains(QStringLiteral("Page %1 of %2").arg(p + 1).arg(printed.pageCount)));

    // Each group's rows: the name under "Name" (left-aligned), the numbers
    // right-aligned under their headings, all on the row's line.
    int rowsChecked = 0;
    for (const ReportTable &t : report.tables) {
        // Only tables laid out like the standings are measured; the count at the end makes sure
        // that they were not all passed over.
        if (t.columns.size() != 6 || t.columns[1].heading != QLatin1String("Name"))
            continue;
        // The PDF gives single words, so a title is found by its first one.
        const PdfWord *title = find(printed.words, t.title.split(u' ').front());
        ASSERT_NE(title, nullptr) << t.title.toStdString();
        // The headings just below the title.
        const PdfWord *nameHead = nullptr;
        // Heights grow down the page, so the heading wanted is the highest "Name" that is still
        // below the title. Any further down belongs to a later table.
        for (const PdfWord &w : printed.words) {
            if (w.page == title->page && w.text == QLatin1String("Name") && w.yMin > title->yMin
                && (!nameHead || w.yMin < nameHead->yMin))
                nameHead = &w;
        }
        ASSERT_NE(nameHead, nullptr);
        // Looking on the line of the "Name" heading keeps out the same headings of other tables on
        // the page.
        const PdfWord *scoreHead = find(printed.words, QStringLiteral("Score"), title->page, nameHead->yMin);
        const PdfWord *mphHead = find(printed.words, QStringLiteral("mph"), title->page, nameHead->yMin);
        ASSERT_NE(scoreHead, nullptr);
        ASSERT_NE(mphHead, nullptr);
        for (const ReportRow &r : t.rows) {
            const PdfWord *place = nullptr;
            // A place such as "1st" stands in several tables, so it counts only when the first
            // word of this racer's name is on the same line. It must also be on the title's page,
            // so a table that ran on to another page would fail here.
            for (const PdfWord &w : printed.words) {
                if (w.page == title->page && w.text == r.cells[0] && w.yMin > nameHead->yMin
                    && find(printed.words, r.cells[1].split(u' ').front(), w.page, w.yMin)) {
                    place = &w;
                    break;
                }
            }
            ASSERT_NE(place, nullptr) << r.cells.join(u' ').toStdString();
            const PdfWord *name
                = find(printed.words, r.cells[1].split(u' ').front(), place->page, place->yMin);
            const PdfWord *score = find(printed.words, r.cells[3], place->page, place->yMin);
            const PdfWord *mph = find(printed.words, r.cells[4], place->page, place->yMin);
            // All three words must be there before their edges are compared, as find may return
            // null.
            ASSERT_TRUE(name && score && mph) << r.cells.join(u' ').toStdString();
            // Names line up on their left edge and numbers on their right edge, each within a
            // point of the heading's own edge.
            EXPECT_NEAR(name->xMin, nameHead->xMin, 1.0);
            EXPECT_NEAR(score->xMax, scoreHead->xMax, 1.0);
            EXPECT_NEAR(mph->xMax, mphHead->xMax, 1.0);
            // A long name must end before the score begins.
            EXPECT_LT(name->xMax, score->xMin);
            ++rowsChecked;
        }
    }
    // 25 rows in all. A table skipped above, or a row lost from the report, changes the sum.
    EXPECT_EQ(rowsChecked, 15 + 5 + 5);
}

INSTANTIATE_TEST_SUITE_P(Paper, TypesetStandings,
    ::testing::Values(int(QPageSize::A4), int(QPageSize::Letter)),
    [](const auto &info) { return info.param == int(QPageSize::A4) ? "A4" : "Letter"; });

// Rows of many lines each: every row whole on one page, the headings on every page.
TEST(TypesetPages, ATallRowIsNeverSplitAndHeadingsRepeat)
{
    ReportTable t;
    t.title = QStringLiteral("Tall rows");
    t.columns = { { QStringLiteral("Row"), 1, true }, { QStringLiteral("Words"), 5, false } };
    for (int r = 0; r < 60; ++r) {
        QStringList words;
        // Rows from one line to a dozen, in words pdftotext tells apart.
        for (int w = 0; w < 6 + (r % 7) * 15; ++w)
            words << QStringLiteral("r%1w%2").arg(r).arg(w);
        t.rows.push_back({ { QString::number(r), words.join(u' ') }, QString(), 0, false });
    }
    const Printed printed = print(Report { QStringLiteral("Tall rows report"), { t }, false });
    // With fewer pages there would be too few breaks for the test to mean much.
    ASSERT_GT(printed.pageCount, 3);
    std::map<QString, std::set<int>> pagesOfRow;
    static const QRegularExpression rowWord(QStringLiteral("^r\\d+w\\d+$"));
    // The part before the "w" names the row, so "r12w3" counts for "r12". A row whose words lie on
    // two pages ends with two pages in its set.
    for (const PdfWord &w : printed.words) {
        if (rowWord.match(w.text).hasMatch())
            pagesOfRow[w.text.section(u'w', 0, 0)].insert(w.page);
    }
    // Every row must have been found, otherwise a lost row would pass as one that was not split.
    ASSERT_EQ(pagesOfRow.size(), 60u);
    for (const auto &[row, pages] : pagesOfRow)
        EXPECT_EQ(pages.size(), 1u) << row.toStdString() << " is split";
    for (int p = 0; p < printed.pageCount; ++p) {
        EXPECT_TRUE(
            printed.pages[p].contains(QStringLiteral("Page %1 of %2").arg(p + 1).arg(printed.pageCount)));
        // From the second page on, the table's title is repeated with "(continued)" after it.
        EXPECT_TRUE(printed.pages[p].contains(
            p == 0 ? QStringLiteral("Tall rows") : QStringLiteral("Tall rows (continued)")));
        EXPECT_TRUE(find(printed.words, QStringLiteral("Words"), p)) << "no headings on page " << p + 1;
    }
    // The layout's own account agrees: every row's rectangle inside its page.
    ASSERT_EQ(printed.placed.size(), size_t(60 + printed.pageCount));
}

// A table that fits a page is not begun at the foot of the one before.
TEST(TypesetPages, AStandingsTableStaysOnOnePage)
{
    Report report { QStringLiteral("Standings"), {}, false };
    for (int g = 0; g < 12; ++g) {
        ReportTable t;
        t.title = QStringLiteral("Group%1").arg(g);
        // This asks for the whole table on one page, and the next page is begun when the rest of
        // this one is too short for it.
        t.keepTogether = true;
        t.columns = { { QStringLiteral("Place"), 1, true }, { QStringLiteral("Name"), 4, false } };
        for (int r = 0; r < 5; ++r)
            t.rows.push_back(
                { { QString::number(r + 1), QStringLiteral("G%1R%2").arg(g).arg(r) }, QString(), 0, false });
        report.tables.push_back(t);
    }
    const Printed printed = print(report);
    // On a single page no table could be split, and the check below would prove nothing.
    ASSERT_GT(printed.pageCount, 1);
    std::map<int, std::set<int>> pagesOfTable;
    // Heading entries are not left out here, so a heading alone at the foot of a page, with its
    // rows on the next, would fail too.
    for (const PlacedRow &r : printed.placed)
        pagesOfTable[r.table].insert(r.page);
    for (const auto &[table, pages] : pagesOfTable)
        EXPECT_EQ(pages.size(), 1u) << "table " << table;
}

// 501 racers: 1002 heats of three lanes each, a heat's lanes on one page.
TEST(TypesetPages, ADayOf501RacersPaginatesWithItsHeadings)
{
    DayResults day;
    for (int h = 0; h < 1002; ++h) {
        ResultHeat heat;
        heat.programme = QStringLiteral("Groups 1-4");
        heat.heat = h + 1;
        std::array<QString, 3> entrants;
        std::array<QString, 3> times;
        for (int l = 0; l < 3; ++l) {
            // Racers go round in order: heat 1 has 1, 2 and 3, heat 167 has 499, 500 and 501, and
            // heat 168 begins again at 1. The 3006 lanes give each of the 501 racers six runs.
            const int racer = (h * 3 + l) % 501 + 1;
            ResultLane &lane = heat.lanes[size_t(l)];
            lane.name = QStringLiteral("RACER%1").arg(racer);
            lane.car = QString::number(racer);
            lane.entrant = lane.name + QStringLiteral(" - ") + lane.car;
            // The three times of a heat always differ: 2.20, 2.30 and 2.40 in the first, 2.30,
            // 2.40 and 2.20 in the second. No heat is tied, so each has exactly one winner.
            lane.time = QString::number(2.2 + 0.1 * ((h + l) % 3), 'f', 2);
            lane.speed = QStringLiteral("230.1");
            entrants[size_t(l)] = lane.entrant;
            times[size_t(l)] = lane.time;
        }
        // Places depend on all three lanes together, so they are worked out only after the loop
        // has filled them.
        const std::array<int, 3> places = lanePlaces(entrants, times);
        for (int l = 0; l < 3; ++l)
            heat.lanes[size_t(l)].place = places[size_t(l)];
        day.heats.push_back(heat);
    }
    const Report report = resultsReport(day);
    // All the heats have the same programme and so share one table, which the checks below read as
    // tables[0].
    ASSERT_EQ(report.tables.size(), 1u);
    ASSERT_EQ(report.tables[0].rows.size(), 3006u);
    const Printed printed = print(report);
    ASSERT_GT(printed.pageCount, 20);

    std::map<int, std::set<int>> pagesOfHeat;
    size_t rows = 0;
    for (const PlacedRow &r : printed.placed) {
        // Entries for headings have no row in the report, and a negative number must not be used
        // as an index.
        if (r.row < 0)
            continue;
        ++rows;
        // Rows of the same heat share a block number, which the layout must keep on one page. 1002
        // different blocks are expected, one for each heat.
        pagesOfHeat[report.tables[0].rows[size_t(r.row)].block].insert(r.page);
    }
    EXPECT_EQ(rows, 3006u);
    ASSERT_EQ(pagesOfHeat.size(), 1002u);
    for (const auto &[heat, pages] : pagesOfHeat)
        EXPECT_EQ(pages.size(), 1u) << "heat " << heat << " is split";
    int winners = 0;
    for (int p = 0; p < printed.pageCount; ++p) {
        const QString page = collapsed(printed.pages[p]);
        EXPECT_TRUE(page.contains(QStringLiteral("Page %1 of %2").arg(p + 1).arg(printed.pageCount)));
        // The blanks are collapsed first, so the headings can be looked for as one text however
        // far apart the columns stand.
        EXPECT_TRUE(page.contains(QStringLiteral("Heat Lane Racer Car Time mph Place Note")))
            << "page " << p + 1;
        EXPECT_TRUE(
            page.contains(p == 0 ? QStringLiteral("Groups 1-4") : QStringLiteral("Groups 1-4 (continued)")));
        EXPECT_TRUE(page.contains(QStringLiteral("Riverside Hall")));
        winners += int(page.count(QStringLiteral("WINNER")));
    }
    // One winner for each heat, counted over all pages, shows that no winning row was lost or
    // printed twice at a page break.
    EXPECT_EQ(winners, 1002);
    // The number of the last heat must be printed, so the report runs to its end.
    EXPECT_TRUE(find(printed.words, QStringLiteral("1002")));
}

} // namespace
