// A tab in a racer's name, as a paste from a spreadsheet brings it: Set-Up
// refuses it, and a registry that holds one anyway (a hand edit, or a name
// stored by an older version) is named at start and holds up racing until
// Set-Up mends it, through the program's real start and windows.

#include "FaultFixtures.h"

#include "app/Startup.h"
#include "event/registry/RegistryLoad.h"
#include "files/DataFiles.h"
#include "ui/ControlNames.h"
#include "ui/SetupWindow.h"

#include "support/GuiHelpers.h"
#include "support/TestRoot.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

using namespace hb;
using namespace hb::test;
namespace su = hb::names::setup;
namespace rc = hb::names::console;

namespace {

// The set-up window on the data root, as the main menu opens it.
class SetUpWindow {
public:
    explicit SetUpWindow(const DataRoot &root)
    {
        m_ctx.root = root;
        m_ctx.clock = &m_clock;
        m_ctx.setUpOpens(); // as the main menu does
        m_window = new SetupWindow(m_ctx);
        m_window->show();
    }
    ~SetUpWindow() { delete m_window.data(); }
    QWidget *window() const { return m_window; }
    QLineEdit *nameBox() const { return child<QLineEdit>(m_window, su::nameBox); }
    // A name pasted into the box, with the car number and group 1.
    void enter(const QString &name, const QString &car)
    {
        nameBox()->setText(name);
        child<QLineEdit>(m_window, su::carNumberBox)->setText(car);
        click(m_window, su::enterData);
    }
    void pick(const QString &name)
    {
        auto *selector = child<QComboBox>(m_window, su::racerSelector);
        selector->setEditText(name);
        QTest::keyClick(selector, Qt::Key_Return);
    }

private:
    FakeClock m_clock;
    TrackDay m_ctx;
    QPointer<SetupWindow> m_window;
};

} // namespace

TEST(TabInAName, SetUpRefusesItInWordsAndKeepsNoTabOrBlankAtTheEnds)
{
    TestRoot t;
    t.seed();
    writeRegistryAndRosters(t.root());
    const QByteArray before = t.read(QString(files::registry));
    SetUpWindow setUp(t.root());

    setUp.enter(QStringLiteral("MAE\tWEST"), QStringLiteral("40"));
    EXPECT_EQ(t.read(QString(files::registry)), before);
    EXPECT_EQ(setUp.nameBox()->palette().color(QPalette::Base), QColor(255, 0, 0));
    const QString note = textOf(setUp.window(), su::entryNote);
    EXPECT_TRUE(note.startsWith(QStringLiteral("The name holds a tab (one often comes along when a name is "
                                               "pasted from a spreadsheet)")))
        << note.toStdString();
    EXPECT_TRUE(note.endsWith(QStringLiteral("Nothing was entered.")));

    // A cell pasted whole brings its tab and line break at the end: they go.
    setUp.enter(QStringLiteral(" mae west\t\r\n"), QStringLiteral("40"));
    EXPECT_EQ(t.read(QString(files::registry)), before + "\"MAE WEST\",\"40\",1\r\n");
}

TEST(TabInAName, ARegistryThatHoldsOneIsNamedAtStartAndNotRacedUntilSetUpMendsIt)
{
    TestRoot t;
    t.seed();
    writeRegistryAndRosters(t.root());
    QByteArray registry = t.read(QString(files::registry));
    registry.replace("\"BOB\"", "\"BOB\tBY\"");
    t.write(QString(files::registry), registry);
    // The manual is there already: its first writing is not what is tested.
    QFile(t.root().path(QStringLiteral("Docs/Heatboard_Manual.pdf"))).open(QIODevice::WriteOnly);

    // The program's start: the main menu's problems name him with the mend.
    FakeClock clock;
    TrackDay context;
    context.clock = &clock;
    StartupOptions options;
    options.root = t.root();
    const QString told = prepareContext(context, options).join(u'\n');
    EXPECT_TRUE(told.contains(QStringLiteral("Racer BOB[tab]BY (car 2) has a tab in the name")))
        << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("In Set-Up pick the racer")));
    ASSERT_TRUE(LoadRegistry(t.root(), registryPath(t.root()), QStringLiteral("now")).ok());
    EXPECT_EQ(t.read(QString(files::registry)), registry); // read as it stands, not rewritten
    const QByteArray state = t.read(QString(files::raceDayState));
    const QByteArray log = t.read(QStringLiteral("RaceResults/raceresults.dat"));

    {
        // Race Control names him too, and GROUPS 1-4 says why it loads nothing.
        SimulatedConsole console(t.root());
        EXPECT_TRUE(console.window()->problemText().contains(QStringLiteral("BOB[tab]BY")))
            << console.window()->problemText().toStdString();
        click(console.window(), rc::loadGroups);
        const QString status = textOf(console.window(), rc::status);
        EXPECT_TRUE(status.startsWith(
            QStringLiteral("Groups 1-4 cannot be raced yet: the name of racer BOB[tab]BY holds a tab")))
            << status.toStdString();
        EXPECT_TRUE(status.contains(QStringLiteral("press Replace")));
        EXPECT_EQ(textOf(console.window(), rc::totalHeats), QString());
        EXPECT_EQ(t.read(QString(files::raceDayState)), state);
        EXPECT_EQ(t.read(QStringLiteral("RaceResults/raceresults.dat")), log);
    }

    {
        // Set-Up offers his name with a blank in the tab's place; Replace stores it.
        SetUpWindow setUp(t.root());
        setUp.pick(QStringLiteral("BOB\tBY"));
        EXPECT_EQ(setUp.nameBox()->text(), QStringLiteral("BOB BY"));
        EXPECT_TRUE(textOf(setUp.window(), su::entryNote).contains(QStringLiteral("holds a tab")));
        click(setUp.window(), su::replace);
        EXPECT_TRUE(t.read(QString(files::registry)).contains("\"BOB BY\",\"2\",1\r\n"));
        EXPECT_FALSE(t.read(QString(files::registry)).contains('\t'));
    }

    SimulatedConsole console(t.root());
    EXPECT_FALSE(console.window()->problemText().contains(QStringLiteral("BOB")))
        << console.window()->problemText().toStdString();
    click(console.window(), rc::loadGroups);
    EXPECT_EQ(textOf(console.window(), rc::totalHeats), QStringLiteral("24"));
    console.race({ 3000, 3100, 3200 });
    EXPECT_TRUE(t.read(QStringLiteral("Groups1-4/Grp14Results.dat")).startsWith("\"ANN - 1\""));
}

TEST(TabInAName, ADayUnderWayIsNotOfferedToGoOnWhileANameHoldsOne)
{
    TestRoot t;
    t.seed();
    writeRegistryAndRosters(t.root());
    {
        SimulatedConsole console(t.root());
        click(console.window(), rc::loadGroups);
        console.race({ 3000, 3100, 3200 });
    }
    {
        // Offered as the day stood.
        SimulatedConsole console(t.root());
        EXPECT_TRUE(child<QWidget>(console.window(), names::question::panel)->isVisible());
    }
    // By hand, between two starts, CAL's name gets a tab; the start's Set-Up load follows.
    QByteArray registry = t.read(QString(files::registry));
    t.write(QString(files::registry), registry.replace("\"CAL\"", "\"CAL\tX\""));
    ASSERT_TRUE(LoadRegistry(t.root(), registryPath(t.root()), QStringLiteral("now")).ok());
    const QByteArray state = t.read(QString(files::raceDayState));

    SimulatedConsole console(t.root());
    EXPECT_FALSE(child<QWidget>(console.window(), names::question::panel)->isVisible());
    EXPECT_TRUE(
        textOf(console.window(), rc::status)
            .startsWith(QStringLiteral("Groups 1-4 cannot be raced yet: the name of racer CAL[tab]X")))
        << textOf(console.window(), rc::status).toStdString();
    EXPECT_TRUE(console.window()->problemText().contains(QStringLiteral("CAL[tab]X")));
    EXPECT_EQ(t.read(QString(files::raceDayState)), state);
}
