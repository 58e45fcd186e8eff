// Every window on the screens officials have: a 1366x768 laptop, the 960x540
// that a scale factor of 2 leaves of a 1920x1080 screen, and a 1920x1080 one.
// CTest gives the offscreen platform these three screens (screens.json).

#include "app/DemoEvent.h"
#include "event/stats/MadeUpDay.h"
#include "files/DataFiles.h"
#include "ui/AudienceControl.h"
#include "ui/ControlNames.h"
#include "ui/ControlPanel.h"
#include "ui/DayWindows.h"
#include "ui/FileViewer.h"
#include "ui/MainMenu.h"
#include "ui/RaceControlWindow.h"
#include "ui/ResultsWindow.h"
#include "ui/StandingsWindow.h"
#include "ui/TrackWindow.h"
#include "ui/Windows.h"

#include "support/FakeClock.h"
#include "support/GuiHelpers.h"
#include "support/SampleEventWindows.h"
#include "support/TestRoot.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>

#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace hb;
using namespace hb::test;

namespace {

// The room a laptop screen leaves a window: its panel and the title bar take about 60 px.
const QSize LaptopRoom(1366, 708);

QScreen *screenNamed(const QString &name)
{
    for (QScreen *s : QGuiApplication::screens()) {
        if (s->name() == name)
            return s;
    }
    ADD_FAILURE() << "no screen " << name.toStdString()
                  << ": run through CTest, which gives the offscreen platform tests/screenfit/screens.json";
    return nullptr;
}

using Event = hb::test::SampleEventWindows;

QWidget *openConsole(Event &e, int simulateMode)
{
    return e.openConsole(simulateMode);
}

struct WindowCase {
    const char *name;
    std::function<QWidget *(Event &)> make; // the window, not shown yet; owned by the caller
    bool console;
    bool startHeat = false; // START RACE with no controller: the console says why on two more lines
};

void PrintTo(const WindowCase &c, std::ostream *os)
{
    *os << c.name;
}

const WindowCase Windows[] = {
    { "MainMenu", [](Event &e) -> QWidget * { return e.menu.release(); }, false },
    { "SetUp", [](Event &e) -> QWidget * { return e.menu->setupWindow(); }, false },
    { "ControlPanel", [](Event &e) -> QWidget * { return new ControlPanel(e.context); }, false },
    { "ConsoleSimulateOn", [](Event &e) { return openConsole(e, 1); }, true },
    { "ConsoleSimulateOff", [](Event &e) { return openConsole(e, 2); }, true, true },
    { "PrintAndExport", [](Event &e) -> QWidget * { return new ResultsWindow(e.context); }, false },
    { "FileViewer",
        [](Event &e) -> QWidget * { return new FileViewer(e.root.root().data(files::groupsLaneSheet), {}); },
        false },
    { "AudienceControl", [](Event &e) -> QWidget * { return &DayWindows::of(e.context).control(); }, false },
    { "Standings", [](Event &e) -> QWidget * { return &DayWindows::of(e.context).standings(); }, false },
    // On a whole made-up day: every line of the report and full charts.
    { "Track",
        [](Event &e) -> QWidget * {
            DayPlan plan;
            plan.laneBias = { 0, 0.03, 0 };
            EXPECT_TRUE(writeMadeUpDay(e.root.root(), simulateDay(plan)));
            return &DayWindows::of(e.context).track();
        },
        false },
    { "ControlPanelTimer",
        [](Event &e) -> QWidget * {
            auto *panel = new ControlPanel(e.context);
            panel->findChild<QPushButton *>(QString(names::controlPanel::timerPage))->click();
            return panel;
        },
        false },
    { "SetUpEvent",
        [](Event &e) -> QWidget * {
            QWidget *setup = e.menu->setupWindow();
            setup->findChild<QPushButton *>(QString(names::setup::eventPage))->click();
            return setup;
        },
        false },
};

// One window of one case, opened on a screen.
class Opened {
public:
    Opened(const WindowCase &c, const QString &screenName)
    {
        m_window = c.make(m_event);
        m_window->setAttribute(Qt::WA_DeleteOnClose, false);
        QScreen *screen = screenNamed(screenName);
        m_window->setScreen(screen);
        // A window opens on the screen it is placed on; the first screen is where they open unplaced.
        if (screen != QGuiApplication::primaryScreen())
            m_window->move(screen->availableGeometry().topLeft());
        m_window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_window));
        if (c.console) {
            click(m_window, names::console::loadGroups); // a programme on the console
            if (c.startHeat)
                click(m_window, names::console::startRace);
            fillRacerResults(5);
        }
        settle();
    }
    ~Opened() { delete m_window.data(); }

    QWidget *window() const { return m_window; }
    // The scroll area the window's controls sit in, if they do.
    QScrollArea *area() const { return m_window->findChild<QScrollArea *>(names::screenFit::scroll); }
    // Where the controls are laid out, and the part of the window that shows them.
    QWidget *content() const { return area() ? area()->widget() : m_window.data(); }
    QWidget *view() const { return area() ? area()->viewport() : m_window.data(); }

    // Five boxes of racers' lines as the scores fill them: name (or entrant
    // text for the Open Class), score, slowest and fastest time.
    void fillRacerResults(int lines)
    {
        for (int box = 1; box <= 5; ++box) {
            QStringList text;
            for (int k = 0; k < lines; ++k) {
                const QString who = QStringLiteral("RACER NAME %1").arg(k, 2, 10, QLatin1Char('0'));
                text << (box == 5 ? who + QStringLiteral(" - 123") : who)
                        + QStringLiteral("  2.345  2.50  2.20");
            }
            resultsBox(box)->setPlainText(text.join(QLatin1Char('\n')));
        }
        settle();
    }
    QPlainTextEdit *resultsBox(int n) const
    {
        return child<QPlainTextEdit>(m_window, names::console::results[size_t(n - 1)]);
    }

    void settle() const
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

private:
    Event m_event;
    QPointer<QWidget> m_window;
};

// Every control a window shows under a name of its own (not Qt's inner parts).
QList<QWidget *> namedControls(QWidget *window)
{
    QList<QWidget *> out;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        const QString name = w->objectName();
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")) || name == names::screenFit::scroll
            || name == names::screenFit::content)
            continue;
        if (w->isVisibleTo(window))
            out << w;
    }
    return out;
}

QRect rectIn(const QWidget *w, const QWidget *ancestor)
{
    return QRect(w->mapTo(ancestor, QPoint(0, 0)), w->size());
}

std::string describe(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

// The window lies on the screen, needs no scrolling, and shows every control whole.
void expectAllInView(const Opened &o)
{
    QWidget *w = o.window();
    const QRect available = w->screen()->availableGeometry();
    EXPECT_TRUE(available.contains(w->frameGeometry()))
        << describe(w->frameGeometry()) << " is not within " << describe(available);
    if (QScrollArea *area = o.area()) {
        EXPECT_FALSE(area->horizontalScrollBar()->isVisible())
            << "scrolls sideways at " << describe(w->geometry());
        EXPECT_FALSE(area->verticalScrollBar()->isVisible()) << "scrolls at " << describe(w->geometry());
    }
    const QRect view = rectIn(o.view(), w);
    for (QWidget *c : namedControls(w)) {
        EXPECT_TRUE(view.contains(rectIn(c, w)))
            << c->objectName().toStdString() << " at " << describe(rectIn(c, w)) << " is outside the view "
            << describe(view);
    }
}

// Moves the scroll bars as an official would until the control is in view, as
// far as they go. (ensureWidgetVisible shows a text box's cursor, not the box.)
void scrollTo(QScrollArea *area, QWidget *control)
{
    const QRect r = rectIn(control, area->widget());
    const QSize view = area->viewport()->size();
    const auto bring = [](QScrollBar *bar, int first, int last, int length) {
        if (first < bar->value())
            bar->setValue(first);
        else if (last >= bar->value() + length)
            bar->setValue(last - length + 1);
    };
    bring(area->horizontalScrollBar(), r.left(), r.right(), view.width());
    bring(area->verticalScrollBar(), r.top(), r.bottom(), view.height());
}

class ScreenFit : public ::testing::TestWithParam<WindowCase> { };

TEST_P(ScreenFit, FitsALaptopWithEveryControlInView)
{
    Opened o(GetParam(), QStringLiteral("laptop"));
    // Below its content's minimum a window scrolls; a laptop never needs to.
    EXPECT_LE(o.content()->minimumSizeHint().width(), LaptopRoom.width());
    EXPECT_LE(o.content()->minimumSizeHint().height(), LaptopRoom.height());
    EXPECT_LE(o.window()->minimumSizeHint().width(), LaptopRoom.width());
    EXPECT_LE(o.window()->minimumSizeHint().height(), LaptopRoom.height());
    expectAllInView(o);

    // The room left under a desktop's panel and a title bar.
    o.window()->resize(o.window()->size().boundedTo(LaptopRoom));
    o.settle();
    expectAllInView(o);
}

TEST_P(ScreenFit, ScrollsToEveryControlOnTheSmallestScreen)
{
    Opened o(GetParam(), QStringLiteral("small"));
    QWidget *w = o.window();
    const QRect available = w->screen()->availableGeometry();
    EXPECT_TRUE(available.contains(w->frameGeometry()))
        << describe(w->frameGeometry()) << " is not within " << describe(available);

    QWidget *viewport = o.view();
    const QRect view(QPoint(0, 0), viewport->size());
    for (QWidget *c : namedControls(w)) {
        // A frame larger than the view is reached piece by piece: its controls are checked.
        if (c->width() > view.width() || c->height() > view.height())
            continue;
        if (QScrollArea *area = o.area()) {
            scrollTo(area, c);
            o.settle();
        }
        EXPECT_TRUE(view.contains(rectIn(c, viewport)))
            << c->objectName().toStdString() << " at " << describe(rectIn(c, viewport))
            << " cannot be scrolled into the view " << describe(view);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, ScreenFit, ::testing::ValuesIn(Windows),
    [](const ::testing::TestParamInfo<WindowCase> &info) { return std::string(info.param.name); });

int laneTimePixels(const Opened &o)
{
    return QFontInfo(child<QLineEdit>(o.window(), names::console::laneTime[0])->font()).pixelSize();
}

TEST(ConsoleScreenFit, UsesTheRoomOfALargerScreen)
{
    const WindowCase &console = Windows[3];
    Opened laptop(console, QStringLiteral("laptop"));
    Opened large(console, QStringLiteral("large"));

    // The console opens as large as the screen allows.
    EXPECT_EQ(
        describe(large.window()->frameGeometry()), describe(large.window()->screen()->availableGeometry()));
    EXPECT_GT(laneTimePixels(large), laneTimePixels(laptop));
    EXPECT_GT(large.resultsBox(1)->height(), laptop.resultsBox(1)->height());

    // No empty band along an edge: the controls reach the content's edges.
    QRect used;
    for (QWidget *c : namedControls(large.window()))
        used |= rectIn(c, large.content());
    const QRect all = large.content()->rect();
    EXPECT_LE(used.left() - all.left(), 12) << describe(used);
    EXPECT_LE(used.top() - all.top(), 12) << describe(used);
    EXPECT_LE(all.right() - used.right(), 12) << describe(used);
    EXPECT_LE(all.bottom() - used.bottom(), 12) << describe(used);
}

// Lines are whole: none cut at the right (the fastest time ends each line) and
// none cut in half at the bottom.
void expectWholeLines(const Opened &o, int box)
{
    QPlainTextEdit *b = o.resultsBox(box);
    const int viewHeight = b->viewport()->height();
    int shown = 0;
    for (QTextBlock line = b->document()->firstBlock(); line.isValid(); line = line.next()) {
        QTextCursor at(line);
        // Lines sit at fractions of a pixel: one pixel row either way is no cut.
        const QRect r = b->cursorRect(at);
        if (r.top() >= viewHeight - 1)
            break;
        EXPECT_LE(r.bottom(), viewHeight)
            << "line " << line.blockNumber() << " of Text1_" << box << " is cut";
        ++shown;
    }
    EXPECT_GE(shown, 5) << "Text1_" << box;
}

TEST(ConsoleScreenFit, RacerResultsShowWholeLines)
{
    for (const char *screen : { "laptop", "large" }) {
        SCOPED_TRACE(screen);
        Opened o(Windows[3], QString::fromLatin1(screen));
        for (int box = 1; box <= 5; ++box) {
            QPlainTextEdit *b = o.resultsBox(box);
            // Five racers' lines fit, each one whole.
            EXPECT_EQ(b->verticalScrollBar()->maximum(), 0) << "Text1_" << box;
            EXPECT_EQ(b->horizontalScrollBar()->maximum(), 0) << "Text1_" << box;
            QTextCursor end(b->document());
            end.movePosition(QTextCursor::End);
            EXPECT_LE(b->cursorRect(end).bottom(), b->viewport()->height()) << "Text1_" << box;
        }
        // A whole group: the box scrolls, and the lines it shows are whole.
        o.fillRacerResults(40);
        for (int box = 1; box <= 5; ++box)
            expectWholeLines(o, box);
    }
}

} // namespace
