// The Track window through its widgets, its charts drawn offscreen and its pages as a PDF.

#include "ui/TrackWindow.h"
#include "event/stats/MadeUpDay.h"
#include "event/stats/TrackFigures.h"
#include "ui/ControlNames.h"
#include "ui/DayWindows.h"
#include "ui/TrackCharts.h"
#include "ui/TrackPrint.h"

#include "support/GuiHelpers.h"
#include "support/TestRoot.h"

#include <QBoxPlotSeries>
#include <QChart>
#include <QChartView>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPageSize>
#include <QPlainTextEdit>
#include <QProcess>
#include <QStackedWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace hb;
using namespace hb::test;
namespace tn = hb::names::track;

namespace {

// The fixed seed gives the same day in every run, so tests can expect exact counts and heat
// numbers in the texts. lane2Bias is in seconds, and 0 plants no bias in any lane.
SimulatedDay madeUpDay(double lane2Bias)
{
    DayPlan plan;
    plan.cars = 45;
    plan.seed = 11;
    plan.laneBias = { 0, lane2Bias, 0 };
    return simulateDay(plan);
}

// The constructor points the context at the test's own root, the same one writeMadeUpDay() fills,
// so the window reads the files a test has just written.
class TrackWindowTest : public ::testing::Test {
protected:
    TrackWindowTest() { context.root = root.root(); }

    // The pointer is to the window DayWindows keeps for this context; callers must not delete it.
    TrackWindow *openTrack()
    {
        DayWindows::of(context).showTrack();
        return &DayWindows::of(context).track();
    }

    TestRoot root;
    TrackDay context;
};

// The day has to be on disk before openTrack(), because the window takes its figures on opening
// and then again on refresh.
TEST_F(TrackWindowTest, ShowsTheSlowLaneInWordsAndCharts)
{
    ASSERT_TRUE(writeMadeUpDay(root.root(), madeUpDay(0.03)));
    TrackWindow *w = openTrack();
    ASSERT_TRUE(w->isVisible());
    EXPECT_EQ(w->objectName(), tn::window);
    // Only the first digits, 0.0, are fixed here: with run noise the estimate lands near the
    // planted 0.03 s, not exactly on it.
    const QString verdict = textOf(w, tn::verdict);
    EXPECT_TRUE(verdict.startsWith(QStringLiteral("Lane 2 is 0.0"))) << verdict.toStdString();
    EXPECT_TRUE(
        verdict.contains(QStringLiteral(" s slower than the others on the same cars (95% interval ")));
    EXPECT_TRUE(verdict.contains(QStringLiteral(", 45 cars)")));
    const QString report = child<QPlainTextEdit>(w, tn::report)->toPlainText();
    EXPECT_TRUE(report.contains(QStringLiteral("45 of 45 cars; none left out")));
    EXPECT_TRUE(
        report.contains(QStringLiteral("Run order: 39 of 45 cars ran their lanes in the order 2-1-3-2-1-3")));
    // 45 cars with six runs each fill 45 * 6 / 3 = 90 heats, so the last thirty are 61 to 90.
    EXPECT_TRUE(report.contains(QStringLiteral("Last 30 heats of Groups 1-4 (heats 61-90)")));
    auto *pages = child<QStackedWidget>(w, tn::pages);
    EXPECT_EQ(pages->currentWidget(), child<QPlainTextEdit>(w, tn::report));
    // The report is the page shown at first; a click on the page button must bring its chart to
    // the front of the stack.
    click(w, tn::residualPage);
    EXPECT_EQ(pages->currentWidget(), child<QChartView>(w, tn::residualChart));

    QChart *box = child<QChartView>(w, tn::contrastChart)->chart();
    ASSERT_EQ(box->series().size(), 1);
    // The cast gives null if the chart holds another kind of series. The ASSERT then ends the test
    // before boxes is used, as the count check below does before boxSets()[1] is read.
    auto *boxes = qobject_cast<QBoxPlotSeries *>(box->series()[0]);
    ASSERT_NE(boxes, nullptr);
    ASSERT_EQ(boxes->count(), 3);
    // Lane 2's box sits about the planted 0.03 s.
    EXPECT_NEAR(boxes->boxSets()[1]->at(QBoxSet::Median), 0.03, 0.01);
    EXPECT_EQ(
        child<QChartView>(w, tn::residualChart)->chart()->series().size(), 6); // points and median per lane
    EXPECT_EQ(child<QChartView>(w, tn::marginChart)->chart()->series().size(), 1);
}

// Opens on a root without results, where the verdict counts 0 cars, and writes the day only
// afterwards. The new verdict can therefore come only from the click on refresh.
TEST_F(TrackWindowTest, RefreshReadsTheDayAgain)
{
    TrackWindow *w = openTrack();
    EXPECT_TRUE(textOf(w, tn::verdict).startsWith(QStringLiteral("Too few cars to tell: 0 with a time")));
    ASSERT_TRUE(writeMadeUpDay(root.root(), madeUpDay(0)));
    click(w, tn::refresh);
    // A day without planted bias may be worded either way, depending on how much the data can rule
    // out. Both wordings pass, but one that names a slower lane does not.
    const QString verdict = textOf(w, tn::verdict);
    EXPECT_TRUE(verdict.startsWith(QStringLiteral("No lane differs by more than 0.01 s"))
        || verdict.startsWith(QStringLiteral("No clear difference; the data allow up to \u00b1")))
        << verdict.toStdString();
}

// The two-field record is written after the day, so that writing the day cannot replace it. The
// window must report the file and still reach the lane 2 verdict from the other results.
TEST_F(TrackWindowTest, ADamagedFileIsNamedAndTheRestShown)
{
    ASSERT_TRUE(writeMadeUpDay(root.root(), madeUpDay(0.03)));
    root.write(QStringLiteral("Groups1-4/GrpTiesResults.dat"), "\"only\",\"two\"\r\n");
    TrackWindow *w = openTrack();
    EXPECT_TRUE(child<QLabel>(w, tn::message)->isVisible());
    EXPECT_TRUE(
        child<QPlainTextEdit>(w, tn::report)->toPlainText().contains(QStringLiteral("Could not be read:")));
    EXPECT_TRUE(textOf(w, tn::verdict).startsWith(QStringLiteral("Lane 2 is")));
}

// How many pixels of the image are near this colour.
int pixelsLike(const QImage &image, const QColor &colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The three channel differences are added up, which lets in slightly blended pixels at
            // the edges of lines. Against (214, 39, 40), a pixel of (224, 49, 50) is 30 away and
            // counts; (228, 53, 54) is 42 away and does not.
            if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green())
                    + std::abs(c.blue() - colour.blue())
                < 40)
                ++n;
        }
    }
    return n;
}

// Draws each chart without a window, saves it and reads the file back, so the saved PNG is what
// gets tested.
TEST(TrackCharts, RenderOffscreenToPng)
{
    DayLaneRuns runs;
    runs.runs = madeUpDay(0.03).runs;
    const TrackFigures f = trackFigures(runs);
    QTemporaryDir dir;
    struct Case {
        const char *file;
        std::unique_ptr<QChart> chart;
        QColor drawn; // a colour the chart must hold
    };
    // Each colour must match one the chart itself draws with, so a change of colour in a chart has
    // to be repeated here.
    Case cases[] = {
        { "contrasts.png", std::unique_ptr<QChart>(contrastChart(f.report)), QColor(0xd6, 0x27, 0x28) },
        { "residuals.png", std::unique_ptr<QChart>(residualChart(f.residuals)), QColor(0x2c, 0xa0, 0x2c) },
        { "margins.png", std::unique_ptr<QChart>(marginChart(f.margins)), QColor(0x55, 0x55, 0x88) },
    };
    // Taken by reference, since a Case holds a unique_ptr and cannot be copied.
    for (Case &c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.file));
        ASSERT_TRUE(chartImage(c.chart.get(), QSize(800, 480)).save(path)) << c.file;
        const QImage back(path);
        ASSERT_EQ(back.size(), QSize(800, 480)) << c.file;
        // Size alone would also pass for an empty chart; more than 200 pixels in the expected
        // colour show that the data was drawn.
        EXPECT_GT(pixelsLike(back, c.drawn), 200) << c.file;
    }
}

// Checks the PDF by its extracted words. The total of 4 pages is one page of words and one for
// each of the three charts, so a report that runs on to a second page changes the numbers expected
// below.
TEST(TrackPrint, PagesOfWordsThenOneForEachChart)
{
    DayLaneRuns runs;
    runs.runs = madeUpDay(0.03).runs;
    const TrackFigures f = trackFigures(runs);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("track.pdf"));
    ASSERT_TRUE(writePdf(path,
        trackPrintable(f, PageHeading { { QStringLiteral("PINE HILL"), QStringLiteral("OUTPOST 7") }, {} }),
        QPageSize::A4));
    QFile pdf(path);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5) == "%PDF-");
    QProcess text;
    // Needs the pdftotext program on the search path; the final "-" sends the text to standard
    // output. If the program cannot be started, waitForFinished() returns false and the test
    // fails.
    text.start(QStringLiteral("pdftotext"), { QStringLiteral("-layout"), path, QStringLiteral("-") });
    ASSERT_TRUE(text.waitForFinished(20000));
    const QString words = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(words.contains(QStringLiteral("Is the track fair?")));
    EXPECT_TRUE(words.contains(QStringLiteral("PINE HILL")));
    EXPECT_TRUE(words.contains(QStringLiteral("OUTPOST 7")));
    EXPECT_TRUE(words.contains(QStringLiteral("Page 1 of 4")));
    EXPECT_TRUE(words.contains(QStringLiteral("Page 4 of 4")));
    EXPECT_TRUE(words.contains(QStringLiteral("Lane 2 is")));
    EXPECT_TRUE(words.contains(QStringLiteral("Winning margins")));
}

} // namespace
