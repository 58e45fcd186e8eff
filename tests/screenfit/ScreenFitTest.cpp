// Every window on the screens officials have: a 1366x768 laptop, the 960x540
// that a scale factor of 2 leaves of a 1920x1080 screen, and a 1920x1080 one;
// under the desktop styles officials meet (Fusion, Adwaita, Adwaita-Dark and
// a dark palette); at the default font setting and, in a second run, at 120
// dpi. CTest gives the offscreen platform these screens (screens.json, and
// screens-120dpi.json for the second run). Neither tells a frame before a
// window is shown, as an X window manager does not: the windows then assume
// a title bar, which is how Set-Up came to open at 916x489 on X.

#include "WindowCases.h"

#include "event/scoring/ResultsLog.h"
#include "ui/ControlNames.h"
#include "ui/FileViewer.h"

#include "support/GuiHelpers.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleFactory>
#include <QTextBlock>

#include <gtest/gtest.h>

#include <cmath>

using namespace hb;
using namespace hb::test;

namespace {

// What a window takes for a window manager's frame before it is told.
const QMargins TitleBar(2, 32, 2, 2);
// The room a laptop screen leaves a window under a desktop's panel and a title bar.
const QSize LaptopRoom(1366, 708);

QSize roomOn(const QScreen *screen)
{
    return screen->availableGeometry().size().shrunkBy(TitleBar);
}

std::string describe(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

std::string describe(const QSize &s)
{
    return QStringLiteral("%1x%2").arg(s.width()).arg(s.height()).toStdString();
}

QRect rectIn(const QWidget *w, const QWidget *ancestor)
{
    return QRect(w->mapTo(ancestor, QPoint(0, 0)), w->size());
}

// ---- The desktop's look ----

QPalette darkPalette()
{
    QPalette p;
    const QColor window(53, 53, 53), base(35, 35, 35), text(235, 235, 235), muted(127, 127, 127);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::ToolTipBase, base);
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, window);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::BrightText, Qt::red);
    p.setColor(QPalette::Link, QColor(42, 130, 218));
    p.setColor(QPalette::Highlight, QColor(42, 130, 218));
    p.setColor(QPalette::HighlightedText, Qt::black);
    for (auto role : { QPalette::WindowText, QPalette::Text, QPalette::ButtonText })
        p.setColor(QPalette::Disabled, role, muted);
    return p;
}

struct Look {
    const char *name;
    const char *style; // a key of QStyleFactory
    bool dark = false; // a dark palette over the style's own
    // A dark look lays windows out as its light twin does (the same style's
    // measures): it is looked at where its colours matter, on the laptop.
    bool laptopOnly = false;
};

void PrintTo(const Look &l, std::ostream *os)
{
    *os << l.name;
}

const Look Looks[] = {
    { "Fusion", "Fusion" },
    { "Adwaita", "Adwaita" },
    { "AdwaitaDark", "Adwaita-Dark", false, true },
    { "DarkPalette", "Fusion", true, true },
};

// The application's style and palette for one test; the plain Fusion look after it.
class WithLook {
public:
    explicit WithLook(const Look &look)
    {
        QStyle *style = QStyleFactory::create(QString::fromLatin1(look.style));
        if (!style) {
            ADD_FAILURE() << "the style " << look.style
                          << " is not installed (scripts/install-deps.sh installs it)";
            return;
        }
        QApplication::setStyle(style);
        QApplication::setPalette(look.dark ? darkPalette() : style->standardPalette());
        m_ok = true;
    }
    ~WithLook()
    {
        QStyle *fusion = QStyleFactory::create(QStringLiteral("Fusion"));
        QApplication::setStyle(fusion);
        QApplication::setPalette(fusion->standardPalette());
    }
    bool ok() const { return m_ok; }

private:
    bool m_ok = false;
};

std::string fontSetting()
{
    return QStringLiteral("font setting %1 dpi")
        .arg(QGuiApplication::primaryScreen()->logicalDotsPerInch())
        .toStdString();
}

// ---- What a fitting window looks like ----

// A control shows all it holds: never squeezed below what it needs (a
// wrapped note as tall as its lines at its width).
void expectShownWhole(QWidget *c)
{
    const QSizePolicy policy = c->sizePolicy();
    if (policy.horizontalPolicy() == QSizePolicy::Ignored || policy.verticalPolicy() == QSizePolicy::Ignored)
        return; // fits what it shows to its size itself
    // A minimum the control was given stands for a style's (as a layout takes it).
    QSize least = c->minimumSizeHint();
    if (c->minimumWidth() > 0)
        least.setWidth(c->minimumWidth());
    if (c->minimumHeight() > 0)
        least.setHeight(c->minimumHeight());
    const std::string what = c->objectName().toStdString() + " at " + describe(c->size());
    if (auto *box = qobject_cast<QLineEdit *>(c)) {
        // A style's least width for a line box is room for more than its few figures.
        const QFontMetrics fm(box->font());
        EXPECT_GE(box->width(), fm.horizontalAdvance(box->text()) + 8)
            << what << " cuts \"" << box->text().toStdString() << '"';
        EXPECT_GE(box->height(), fm.height()) << what << " cuts its text";
        return;
    }
    if (c->hasHeightForWidth()) {
        EXPECT_GE(c->height() + 1, c->heightForWidth(c->width())) << what << " cuts its lines";
        return;
    }
    EXPECT_GE(c->width(), least.width()) << what << " is narrower than its least " << describe(least);
    EXPECT_GE(c->height(), least.height()) << what << " is lower than its least " << describe(least);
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
        expectShownWhole(c);
    }
}

// ---- Readable in every look ----

double luminance(const QColor &c)
{
    const auto channel
        = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a), lb = luminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

// What a label is painted on: the nearest of it and its parents that fills
// its own background, or the window.
QColor backgroundOf(const QWidget *w)
{
    for (const QWidget *at = w; at; at = at->parentWidget()) {
        if (at->autoFillBackground() || at->isWindow())
            return at->palette().color(at->backgroundRole());
    }
    return w->palette().color(QPalette::Window);
}

// Every label's words stand out from what they are painted on, a dark
// desktop's as much as a light one's (3:1, the least for a caption).
void expectReadable(QWidget *window)
{
    for (QLabel *l : window->findChildren<QLabel *>()) {
        if (l->objectName().isEmpty() || !l->isVisibleTo(window) || l->text().trimmed().isEmpty())
            continue;
        const QColor ink = l->palette().color(l->foregroundRole());
        const QColor paper = backgroundOf(l);
        EXPECT_GE(contrast(ink, paper), 3.0)
            << l->objectName().toStdString() << ": " << ink.name().toStdString() << " on "
            << paper.name().toStdString();
    }
}

// Opens as large as its controls prefer where the screen has the room (the
// console: all the room), and its least layout fits the screen.
void expectOpeningSize(const Opened &o, const WindowCase &c)
{
    QWidget *w = o.window();
    const QSize room = roomOn(w->screen());
    const QSize least = o.content()->minimumSizeHint();
    EXPECT_LE(least.width(), room.width()) << "least layout " << describe(least);
    EXPECT_LE(least.height(), room.height()) << "least layout " << describe(least);
    if (c.console) {
        EXPECT_EQ(describe(w->size()), describe(room));
        return;
    }
    const QSize wanted = o.content()->sizeHint().boundedTo(room);
    EXPECT_GE(w->width(), wanted.width())
        << "opens at " << describe(w->size()) << " for " << describe(wanted);
    EXPECT_GE(w->height(), wanted.height())
        << "opens at " << describe(w->size()) << " for " << describe(wanted);
}

// A note says something only when there is something to say: it wraps, so
// a long one takes more lines, not a wider window. Every one of them, shown
// at once with a long text, still leaves every control in view.
void expectNotesWrap(Opened &o)
{
    QWidget *w = o.window();
    const QString longNote = QStringLiteral(
        "The file C:/projects/heatboard/data/Groups1-4/Grp14Results.dat could not be read: the disk "
        "reported an error. Check the disk and try again; nothing recorded so far is lost. ")
                                 .repeated(2);
    QList<QLabel *> notes;
    for (QLabel *l : w->findChildren<QLabel *>()) {
        if (l->objectName().isEmpty() || l->isVisibleTo(w) || !l->parentWidget()->isVisibleTo(w))
            continue;
        EXPECT_TRUE(l->wordWrap()) << l->objectName().toStdString() << ", shown when needed, does not wrap";
        notes << l;
    }
    for (QLabel *l : notes) {
        SCOPED_TRACE(l->objectName().toStdString() + " shown");
        const QString before = l->text();
        l->setText(longNote);
        l->show();
        o.settle();
        expectAllInView(o);
        expectReadable(o.window());
        l->hide();
        l->setText(before);
    }
}

// ---- Every window, every screen ----

class ScreenFit : public ::testing::TestWithParam<Look> { };

TEST_P(ScreenFit, EveryWindowFitsEveryScreen)
{
    WithLook look(GetParam());
    ASSERT_TRUE(look.ok());
    SCOPED_TRACE(fontSetting());
    for (const WindowCase &c : windowCases()) {
        SCOPED_TRACE(c.name);
        {
            SCOPED_TRACE("on the laptop");
            Opened o(c, QStringLiteral("laptop"));
            expectOpeningSize(o, c);
            expectAllInView(o);
            expectReadable(o.window());
            // The room left under a desktop's panel and a title bar.
            o.window()->resize(o.window()->size().boundedTo(LaptopRoom));
            o.settle();
            expectAllInView(o);
            if (!c.console)
                expectNotesWrap(o);
        }
        if (GetParam().laptopOnly)
            continue;
        {
            SCOPED_TRACE("on the large screen");
            Opened o(c, QStringLiteral("large"));
            expectOpeningSize(o, c);
            expectAllInView(o);
        }
        {
            SCOPED_TRACE("on the small screen");
            Opened o(c, QStringLiteral("small"));
            QWidget *w = o.window();
            const QRect available = w->screen()->availableGeometry();
            EXPECT_TRUE(available.contains(w->frameGeometry()))
                << describe(w->frameGeometry()) << " is not within " << describe(available);
            // Below its least layout a window scrolls: every control can be scrolled to.
            QWidget *viewport = o.view();
            const QRect view(QPoint(0, 0), viewport->size());
            for (QWidget *control : namedControls(w)) {
                // A frame larger than the view is reached piece by piece: its controls are checked.
                if (control->width() > view.width() || control->height() > view.height())
                    continue;
                if (QScrollArea *area = o.area()) {
                    area->ensureVisible(rectIn(control, area->widget()).center().x(),
                        rectIn(control, area->widget()).center().y(), control->width() / 2 + 1,
                        control->height() / 2 + 1);
                    o.settle();
                }
                EXPECT_TRUE(view.contains(rectIn(control, viewport)))
                    << control->objectName().toStdString() << " at " << describe(rectIn(control, viewport))
                    << " cannot be scrolled into the view " << describe(view);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLook, ScreenFit, ::testing::ValuesIn(Looks),
    [](const ::testing::TestParamInfo<Look> &info) { return std::string(info.param.name); });

// ---- The file viewer ----

// The results log's heat rows, with long entrant texts, run on to the third
// lane's speed: where the screen has room for them, none is cut.
TEST(FileViewerScreenFit, ShowsTheResultsLogsWidestLineWhereTheScreenHasRoom)
{
    SCOPED_TRACE(fontSetting());
    const WindowCase log { "ResultsLog", [](Event &e) -> QWidget * {
                              HeatOutcome heat;
                              const char *const who[3] = { "ALEXANDRA WILLIAMSON - 012",
                                  "CHRISTOPHER MONTGOMERY - 104", "BARTHOLOMEW HENDERSON - 033" };
                              for (int n = 0; n < 3; ++n)
                                  heat.lanes[size_t(n)] = { QString::fromLatin1(who[n]),
                                      QStringLiteral("2.41"), QStringLiteral("226.3"), n + 1 };
                              EXPECT_TRUE(appendHeatRow(e.root.root(), heat));
                              return new FileViewer(resultsLogPath(e.root.root()), {});
                          } };
    for (const char *screen : { "laptop", "large" }) {
        SCOPED_TRACE(screen);
        Opened o(log, QString::fromLatin1(screen));
        auto *text = child<QPlainTextEdit>(o.window(), names::fileViewer::text);
        const QFontMetrics fm(text->font());
        int widest = 0;
        for (QTextBlock line = text->document()->firstBlock(); line.isValid(); line = line.next())
            widest = qMax(widest, fm.horizontalAdvance(line.text()));
        if (widest + 60 > roomOn(o.window()->screen()).width())
            continue; // wider than the screen: the lines scroll sideways
        EXPECT_EQ(text->horizontalScrollBar()->maximum(), 0)
            << "a line of " << widest << " px is cut in a box of " << text->viewport()->width();
    }
}

// ---- The console ----

int laneTimePixels(const Opened &o)
{
    return QFontInfo(child<QLineEdit>(o.window(), names::console::laneTime[0])->font()).pixelSize();
}

TEST(ConsoleScreenFit, UsesTheRoomOfALargerScreen)
{
    Opened laptop(consoleCase(), QStringLiteral("laptop"));
    Opened large(consoleCase(), QStringLiteral("large"));

    EXPECT_EQ(describe(large.window()->size()), describe(roomOn(large.window()->screen())));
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
    SCOPED_TRACE(fontSetting());
    for (const char *screen : { "laptop", "large" }) {
        SCOPED_TRACE(screen);
        Opened o(consoleCase(), QString::fromLatin1(screen));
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
