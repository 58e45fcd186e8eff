/*
 * Keeps a table of named factories, one to a window, and the harness that opens a window and
 * brings it to a steady state. A factory builds its window unshown from a sample event; Opened
 * then places it, shows it, works the console's buttons where the entry asks for it and lets
 * events run. Tests then reach the controls through the accessors and namedControls. The event is
 * a member of Opened, so it outlasts the window made from it.
 */
#include "WindowCases.h"

#include "event/stats/MadeUpDay.h"
#include "files/DataFiles.h"
#include "ui/AudienceControl.h"
#include "ui/ControlNames.h"
#include "ui/ControlPanel.h"
#include "ui/DayWindows.h"
#include "ui/FileViewer.h"
#include "ui/HandTimesDialog.h"
#include "ui/MainMenu.h"
#include "ui/RacerSheetWindow.h"
#include "ui/ResultsWindow.h"
#include "ui/StandingsWindow.h"
#include "ui/TrackWindow.h"

#include "support/GuiHelpers.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

namespace hb::test {

namespace {

// The flags after a factory are console and startHeat, false when left out; startHeat counts only
// together with console. consoleCase() picks its row by position, so a row put in above
// ConsoleSimulateOn shifts it.
const WindowCase Windows[] = {
    { "MainMenu", [](Event &e) -> QWidget * { return e.menu.release(); } },
    { "SetUp", [](Event &e) -> QWidget * { return e.openSetUp(); } },
    { "ControlPanel", [](Event &e) -> QWidget * { return new ControlPanel(e.context); } },
    { "ConsoleSimulateOn", [](Event &e) { return e.openConsole(1); }, true },
    { "ConsoleSimulateOff", [](Event &e) { return e.openConsole(2); }, true, true },
    { "PrintAndExport", [](Event &e) -> QWidget * { return new ResultsWindow(e.context); } },
    { "FileViewer",
        [](Event &e) -> QWidget * {
            return new FileViewer(e.root.root().data(files::groupsLaneSheet), {});
        } },
    { "AudienceControl", [](Event &e) -> QWidget * { return &DayWindows::of(e.context).control(); } },
    { "Standings", [](Event &e) -> QWidget * { return &DayWindows::of(e.context).standings(); } },
    // On a whole made-up day: every line of the report and full charts.
    { "Track",
        [](Event &e) -> QWidget * {
            DayPlan plan;
            plan.laneBias = { 0, 0.03, 0 };
            // EXPECT rather than ASSERT: a fatal assertion returns void, which does not compile in
            // a lambda returning a pointer.
            EXPECT_TRUE(writeMadeUpDay(e.root.root(), simulateDay(plan)));
            return &DayWindows::of(e.context).track();
        } },
    { "RacerSheet",
        [](Event &) -> QWidget * {
            // A long name, and a day of his six heats, a tie-breaker and the final.
            RacerDay racer { QStringLiteral("MAXIMILIANA-KONSTANZE WOLFESCHLEGELSTEIN - 1234"),
                QStringLiteral("MAXIMILIANA-KONSTANZE WOLFESCHLEGELSTEIN"), QStringLiteral("1234"),
                QStringLiteral("Cubs"), {}, QStringLiteral("2.503"), 1, true, { QStringLiteral("Rabbit") } };
            // The third value cycles through 2, 3, 1: h = 1 gives 1 % 3 + 1 = 2.
            for (int h = 1; h <= 9; ++h)
                racer.heats.push_back({ QStringLiteral("Groups 1-4"), h, h % 3 + 1, QStringLiteral("2.50"),
                    QStringLiteral("218.2"), 1, false });
            auto *sheet = new RacerSheetWindow;
            sheet->setRacer(racer);
            return sheet;
        } },
    { "ControlPanelTimer",
        [](Event &e) -> QWidget * {
            auto *panel = new ControlPanel(e.context);
            // click() runs directly connected slots before it returns, so the page is chosen while
            // the window is still unshown.
            panel->findChild<QPushButton *>(QString(names::controlPanel::timerPage))->click();
            return panel;
        } },
    { "SetUpEvent",
        [](Event &e) -> QWidget * {
            QWidget *setup = e.openSetUp();
            setup->findChild<QPushButton *>(QString(names::setup::eventPage))->click();
            return setup;
        } },
    { "EnterTimes",
        [](Event &) -> QWidget * {
            auto *dialog = new HandTimesDialog(nullptr);
            dialog->setHeat(QStringLiteral("Groups 1-4"), 12,
                { QStringLiteral("ALEXANDRA WILLIAMSON - 012"),
                    QStringLiteral("CHRISTOPHER MONTGOMERY - 104"), QString() });
            return dialog;
        } },
};

} // namespace

std::span<const WindowCase> windowCases()
{
    return Windows;
}

const WindowCase &consoleCase()
{
    return Windows[3];
}

QScreen *screenNamed(const QString &name)
{
    for (QScreen *s : QGuiApplication::screens()) {
        if (s->name() == name)
            return s;
    }
    ADD_FAILURE() << "no screen " << name.toStdString()
                  << ": run through CTest, which gives the offscreen platform tests/screenfit/screens*.json";
    return nullptr;
}

Opened::Opened(const WindowCase &c, const QString &screenName)
{
    m_window = c.make(m_event);
    // Keeps a closed window alive until ~Opened deletes it, so window() does not turn null halfway
    // through a test.
    m_window->setAttribute(Qt::WA_DeleteOnClose, false);
    if (!screenName.isEmpty()) {
        QScreen *screen = screenNamed(screenName);
        m_window->setScreen(screen);
        // A window opens on the screen it is placed on; the first screen is where they open unplaced.
        if (screen != QGuiApplication::primaryScreen())
            m_window->move(screen->availableGeometry().topLeft());
    }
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

Opened::~Opened()
{
    // The destructor's body runs before the members go, so m_event still exists while the window
    // is torn down. If the window is already gone the QPointer is null, and deleting null does
    // nothing.
    delete m_window.data();
}

QScrollArea *Opened::area() const
{
    return m_window->findChild<QScrollArea *>(names::screenFit::scroll);
}

QWidget *Opened::content() const
{
    // Without a scroll area the window is its own content; view() falls back the same way, so the
    // two can be compared in either case.
    return area() ? area()->widget() : m_window.data();
}

QWidget *Opened::view() const
{
    return area() ? area()->viewport() : m_window.data();
}

void Opened::fillRacerResults(int lines)
{
    for (int box = 1; box <= 5; ++box) {
        QStringList text;
        for (int k = 0; k < lines; ++k) {
            const QString who = QStringLiteral("RACER NAME %1").arg(k, 2, 10, QLatin1Char('0'));
            // Plus binds tighter than <<, so the times follow either form of the name: k = 3 in
            // box 5 starts with RACER NAME 03 - 123.
            text << (box == 5 ? who + QStringLiteral(" - 123") : who) + QStringLiteral("  2.345  2.50  2.20");
        }
        resultsBox(box)->setPlainText(text.join(QLatin1Char('\n')));
    }
    settle();
}

QPlainTextEdit *Opened::resultsBox(int n) const
{
    return child<QPlainTextEdit>(m_window, names::console::results[size_t(n - 1)]);
}

void Opened::settle() const
{
    // One pass may post new events, such as a layout request after a text change; the further
    // passes deal with those.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

QList<QWidget *> namedControls(QWidget *window)
{
    QList<QWidget *> out;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        const QString name = w->objectName();
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")) || name == names::screenFit::scroll
            || name == names::screenFit::content)
            continue;
        // Asks whether the control would show if the window did, so controls on a hidden page are
        // left out, while an unshown window still lists its own.
        if (w->isVisibleTo(window))
            out << w;
    }
    return out;
}

} // namespace hb::test
