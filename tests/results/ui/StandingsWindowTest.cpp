// The standings window as tables of the standings in memory: a tab per group,
// the final, the Open Class and the Turtle and Rabbit; sortable, in place
// order again on every opening; a row opens the racer's sheet, by the
// keyboard too; "Print..." prints the table shown, as it is sorted.

#include "ui/StandingsWindow.h"
#include "event/audience/AudienceView.h"
#include "event/core/DayWork.h"
#include "event/day/SiteSignals.h"
#include "event/report/DayReports.h"
#include "event/report/DayResults.h"
#include "ui/ControlNames.h"
#include "ui/RacerSheetWindow.h"
#include "ui/ReportTableModel.h"

#include "../DayFixture.h"
#include "support/GuiHelpers.h"
#include "support/TestRoot.h"

#include <QHeaderView>
#include <QLabel>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace hb;
using namespace hb::test;

namespace {

namespace s = names::standings;

// Fixture that builds the window directly on an AudienceView, without the main menu. The tests
// compare what the tables show with the standings that view holds.
class StandingsTables : public ::testing::Test {
protected:
    void SetUp() override
    {
        copyRacedDay(root);
        takeRacedDay(context, root);
        view = std::make_unique<AudienceView>(context, settingsSignals);
        window = std::make_unique<StandingsWindow>(*view);
        // Supplies the racer's sheet when a row is opened. The day's results are read again on
        // each call, so the sheet does not rest on an earlier reading.
        window->setRacerSource([this](const QString &entrant) -> std::optional<RacerDay> {
            const DayResults day = readDayResults(context, view->groupsFinal());
            // The pointer leads into the local day, so the racer is returned as a copy that
            // outlives it.
            if (const RacerDay *r = day.racer(entrant))
                return *r;
            return std::nullopt;
        });
        window->show();
    }

    // The tabs share one object name for their tables, so a table is found by its tab index and
    // not by name. The local view hides the fixture's member of that name.
    QTableView *table(int tab)
    {
        auto *view = qobject_cast<QTableView *>(child<QTabWidget>(window.get(), s::tabs)->widget(tab));
        EXPECT_NE(view, nullptr);
        EXPECT_EQ(view->objectName(), QString(s::table));
        return view;
    }
    // Reads through the model the table shows, so row 0 is the top row after sorting too, not the
    // first place.
    QString cell(int tab, int row, int column)
    {
        QTableView *t = table(tab);
        return t->model()->index(row, column).data().toString();
    }

    // Destroyed in reverse order: the window goes before the view it refers to, and the view
    // before the signals and context it was given.
    TestRoot root;
    DayWork context;
    SiteSignals settingsSignals;
    std::unique_ptr<AudienceView> view;
    std::unique_ptr<StandingsWindow> window;
};

TEST_F(StandingsTables, EachTabIsATableOfTheStandingsInMemory)
{
    // Built from the same view the window shows, so the loops check that the window passes on
    // headings and cells unchanged. The literal values at the end tie the contents to the raced
    // day.
    const std::vector<ReportTable> expected = standingsTables(view->standings());
    auto *tabs = child<QTabWidget>(window.get(), s::tabs);
    // Fatal, because the loop uses the tab number as an index into expected; the row and column
    // counts are asserted for the same reason.
    ASSERT_EQ(window->tabCount(), int(expected.size()));
    ASSERT_EQ(tabs->count(), int(expected.size()));
    QStringList titles;
    for (int t = 0; t < tabs->count(); ++t) {
        titles << tabs->tabText(t);
        QTableView *v = table(t);
        const ReportTable &e = expected[size_t(t)];
        ASSERT_EQ(v->model()->rowCount(), int(e.rows.size())) << e.title.toStdString();
        ASSERT_EQ(v->model()->columnCount(), int(e.columns.size()));
        for (int c = 0; c < int(e.columns.size()); ++c)
            EXPECT_EQ(v->model()->headerData(c, Qt::Horizontal).toString(), e.columns[size_t(c)].heading);
        for (int r = 0; r < int(e.rows.size()); ++r) {
            // value() gives an empty string past the end of a short row, so a missing cell must
            // show as blank.
            for (int c = 0; c < int(e.columns.size()); ++c)
                EXPECT_EQ(cell(t, r, c), e.rows[size_t(r)].cells.value(c));
        }
        EXPECT_FALSE(v->accessibleName().isEmpty());
    }
    // The standings pass wrote the sheets after the last heat: nothing is provisional.
    EXPECT_EQ(titles,
        QStringList({ "Cubs", "Scouts", "Ventures", "Rovers", "Overall", "Open Class", "Turtle and Rabbit" }))
        << titles.join(u',').toStdString();
    EXPECT_EQ(cell(0, 0, 1), QStringLiteral("AMY"));
    EXPECT_EQ(table(0)->model()->rowCount(), 3); // places 4 and 5 nobody took
    EXPECT_FALSE(child<QLabel>(window.get(), s::provisional)->isVisible());
}

TEST_F(StandingsTables, ColumnsSortAndEveryOpeningStartsInPlaceOrder)
{
    QTableView *cubs = table(0);
    // Setting the indicator on the header sorts the table as a click on the heading would. Of AMY,
    // ELI and IDA, descending order puts IDA on top.
    cubs->horizontalHeader()->setSortIndicator(1, Qt::DescendingOrder); // by name, Z first
    EXPECT_EQ(cell(0, 0, 1), QStringLiteral("IDA"));
    // Leaves 2.650, the worst score, on top, so the place order checked after reopening cannot be
    // left over from this sort.
    cubs->horizontalHeader()->setSortIndicator(3, Qt::DescendingOrder); // by score, slowest first
    EXPECT_EQ(cell(0, 0, 3), QStringLiteral("2.650"));
    // The same window is closed and shown again, not rebuilt, so the reset has to happen on
    // showing.
    window->close();
    window->show();
    EXPECT_EQ(cell(0, 0, 0), QStringLiteral("1st"));
    EXPECT_EQ(cell(0, 1, 0), QStringLiteral("2nd"));
    EXPECT_EQ(cell(0, 2, 0), QStringLiteral("3rd"));
}

TEST_F(StandingsTables, ARowOpensTheRacersSheetByTheKeyboard)
{
    // Ctrl+Tab goes on to the next table and back.
    auto *tabs = child<QTabWidget>(window.get(), s::tabs);
    table(0)->setFocus();
    QTest::keyClick(table(0), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(tabs->currentIndex(), 1);
    // Sent to the table of the second tab, which is the current one by now; Ctrl+Shift+Tab reaches
    // Qt as Backtab.
    QTest::keyClick(tabs->currentWidget(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(tabs->currentIndex(), 0);
    QTableView *cubs = table(0);
    cubs->setFocus();
    // Row 1 is second place among the Cubs, so Return must open ELI's sheet, with car 12 and score
    // 2.580.
    cubs->setCurrentIndex(cubs->model()->index(1, 0));
    QTest::keyClick(cubs, Qt::Key_Return);
    RacerSheetWindow *sheet = window->racerSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(sheet->windowTitle(), QStringLiteral("ELI   Car 12"));
    const QString summary = child<QLabel>(sheet, names::racerSheet::summary)->text();
    EXPECT_TRUE(summary.contains(QStringLiteral("Score 2.580"))) << summary.toStdString();
    EXPECT_TRUE(summary.contains(QStringLiteral("Place 2nd")));
    const ReportTable &heats = sheet->model().table();
    int regular = 0;
    // The comparison adds 1 for a match and 0 otherwise, so heats under another label in the first
    // column are not counted.
    for (const ReportRow &r : heats.rows)
        regular += r.cells[0] == QLatin1String("Groups 1-4");
    EXPECT_EQ(regular, 6);
}

TEST_F(StandingsTables, PrintHandsOverTheTableShownAsSorted)
{
    std::optional<Report> printed;
    // Takes the place of real printing and keeps a copy of the report. It has to be set before the
    // click, and printed stays empty if the handler is never called.
    window->setPrintHandler([&](const Report &r, QWidget *) { printed = r; });
    // Tab 1 is the Scouts; the title checked below shows that the report follows the current tab.
    child<QTabWidget>(window.get(), s::tabs)->setCurrentIndex(1);
    table(1)->horizontalHeader()->setSortIndicator(1, Qt::AscendingOrder);
    click(window.get(), s::print);
    ASSERT_TRUE(printed);
    // Just the table shown is handed over, not one for each tab.
    ASSERT_EQ(printed->tables.size(), 1u);
    EXPECT_EQ(printed->title, QStringLiteral("Standings: Scouts"));
    QStringList names;
    for (const ReportRow &r : printed->tables[0].rows)
        names << r.cells[1];
    EXPECT_EQ(names, QStringList({ "BO", "FAYE", "JAY", "MAX" }));
}

} // namespace
