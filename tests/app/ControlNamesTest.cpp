// Every object a window names is in the table of control names, every name in
// the table is given by some window, and no window lists one name twice, so
// the windows and the tests cannot drift apart.

#include "ui/ControlNames.h"
#include "app/DemoEvent.h"
#include "event/console/ConsoleTimers.h"
#include "files/DataFiles.h"
#include "ui/AudienceControl.h"
#include "ui/AudienceDisplay.h"
#include "ui/ControlPanel.h"
#include "ui/DayWindows.h"
#include "ui/FileViewer.h"
#include "ui/MainMenu.h"
#include "ui/RaceControlWindow.h"
#include "ui/RacerSheetWindow.h"
#include "ui/ResultsWindow.h"
#include "ui/StandingsWindow.h"
#include "ui/TrackWindow.h"
#include "ui/Windows.h"

#include "support/FakeClock.h"
#include "support/GuiHelpers.h"
#include "support/SampleEventWindows.h"
#include "support/TestRoot.h"

#include <QFile>
#include <QMap>
#include <QMessageBox>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>

#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace hb;
using namespace hb::test;

namespace {

// The table's own text, comments left out (they quote captions, not names).
QString tableText()
{
    QFile f(qEnvironmentVariable("HEATBOARD_SOURCE_DIR") + QStringLiteral("/src/ui/ControlNames.h"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << "run through CTest, which sets HEATBOARD_SOURCE_DIR";
    QString text = QString::fromUtf8(f.readAll());
    static const QRegularExpression comment(QStringLiteral("//[^\n]*"));
    return text.remove(comment);
}

// The names the table lists, by the window they belong to.
QMap<QString, QStringList> namesByWindow()
{
    QMap<QString, QStringList> byWindow;
    static const QRegularExpression block(
        QStringLiteral("namespace (\\w+) \\{(.*?)\n\\}"), QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression quoted(QStringLiteral("\"([^\"]+)\""));
    const QString text = tableText();
    for (auto b = block.globalMatch(text); b.hasNext();) {
        const QRegularExpressionMatch m = b.next();
        QStringList &names = byWindow[m.captured(1)];
        for (auto q = quoted.globalMatch(m.captured(2)); q.hasNext();)
            names.append(q.next().captured(1));
    }
    // The console's timers are listed from the console model's names.
    for (ConsoleTimer timer : AllConsoleTimers)
        byWindow[QStringLiteral("console")].append(timerName(timer));
    return byWindow;
}

QSet<QString> allNames()
{
    QSet<QString> all;
    for (const QStringList &names : namesByWindow())
        all.unite(QSet<QString>(names.begin(), names.end()));
    return all;
}

using Event = hb::test::SampleEventWindows;

struct WindowCase {
    const char *name;
    std::function<QWidget *(Event &)> make; // owned by the caller
};

void PrintTo(const WindowCase &c, std::ostream *os)
{
    *os << c.name;
}

QWidget *openConsole(Event &e, int simulateMode)
{
    return e.openConsole(simulateMode);
}

const WindowCase Windows[] = {
    { "MainMenu", [](Event &e) -> QWidget * { return e.menu.release(); } },
    { "SetUp", [](Event &e) -> QWidget * { return e.openSetUp(); } },
    { "ControlPanel", [](Event &e) -> QWidget * { return new ControlPanel(e.context); } },
    { "ConsoleSimulateOn", [](Event &e) { return openConsole(e, 1); } },
    { "ConsoleSimulateOff", [](Event &e) { return openConsole(e, 2); } },
    { "PrintAndExport", [](Event &e) -> QWidget * { return new ResultsWindow(e.context); } },
    { "FileViewer",
        [](Event &e) -> QWidget * { return new FileViewer(e.root.root().data(files::registry), {}); } },
    { "AudienceDisplay", [](Event &e) -> QWidget * { return &DayWindows::of(e.context).display(); } },
    { "AudienceControl", [](Event &e) -> QWidget * { return &DayWindows::of(e.context).control(); } },
    { "Standings", [](Event &e) -> QWidget * { return &DayWindows::of(e.context).standings(); } },
    { "Track", [](Event &e) -> QWidget * { return &DayWindows::of(e.context).track(); } },
    { "RacerSheet", [](Event &) -> QWidget * { return new RacerSheetWindow; } },
    { "ControlPanelTimer",
        [](Event &e) -> QWidget * {
            auto *panel = new ControlPanel(e.context);
            panel->findChild<QPushButton *>(QString(names::controlPanel::timerPage))->click();
            return panel;
        } },
};

class ControlNames : public ::testing::TestWithParam<WindowCase> { };

// The names of a window and of every object in it.
QSet<QString> objectNamesIn(const QWidget *window)
{
    QSet<QString> names { window->objectName() };
    for (const QObject *o : window->findChildren<QObject *>())
        names.insert(o->objectName());
    return names;
}

} // namespace

TEST(ControlNamesTable, NoWindowListsANameTwice)
{
    const QMap<QString, QStringList> byWindow = namesByWindow();
    for (const char *window : { "mainMenu", "setup", "controlPanel", "console", "soundFrame", "question" })
        EXPECT_TRUE(byWindow.contains(QLatin1String(window))) << window;
    for (auto w = byWindow.cbegin(); w != byWindow.cend(); ++w) {
        QSet<QString> seen;
        for (const QString &name : w.value()) {
            EXPECT_FALSE(seen.contains(name))
                << w.key().toStdString() << " lists " << name.toStdString() << " twice";
            seen.insert(name);
        }
    }
}

TEST_P(ControlNames, EveryNamedObjectIsInTheTable)
{
    Event event;
    QPointer<QWidget> window = GetParam().make(event);
    ASSERT_NE(window, nullptr);
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->show();
    const QSet<QString> table = allNames();
    QList<QObject *> objects = window->findChildren<QObject *>();
    objects.prepend(window);
    for (const QObject *o : objects) {
        const QString name = o->objectName();
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")))
            continue; // Qt's own parts of a control
        EXPECT_TRUE(table.contains(name))
            << name.toStdString() << " (" << o->metaObject()->className() << ") is not in ui/ControlNames.h";
    }
    delete window.data();
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, ControlNames, ::testing::ValuesIn(Windows),
    [](const ::testing::TestParamInfo<WindowCase> &info) { return std::string(info.param.name); });

TEST(ControlNamesTable, EveryNameIsGivenBySomeWindow)
{
    QSet<QString> given;
    for (const WindowCase &c : Windows) {
        Event event;
        QPointer<QWidget> window = c.make(event);
        ASSERT_NE(window, nullptr) << c.name;
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->show();
        if (window->objectName() == names::mainMenu::window) {
            click(window, names::mainMenu::about);
            EXPECT_NE(window->findChild<QMessageBox *>(names::mainMenu::aboutBox), nullptr);
        }
        given.unite(objectNamesIn(window));
        delete window.data();
    }
    // Named outside any window: the box of a refused start, the sound frame's
    // player, which no widget owns, the question box, which no window owns, and
    // the box that says why the Control Panel waits for a heat (shown only then).
    given << QString(names::startUp::refusedBox) << QString(names::soundFrame::player)
          << QString(names::mainMenu::controlPanelRefusal) << QString(names::questionBox::box)
          << QString(names::questionBox::yes) << QString(names::questionBox::no)
          << QString(names::fileChoice::dialog);
    for (QLatin1StringView choice : names::questionBox::choice)
        given << QString(choice);
    for (const QString &name : allNames())
        EXPECT_TRUE(given.contains(name)) << name.toStdString() << " is in the table but no window gives it";
}
