#include "ui/MainMenu.h"
#include "app/Startup.h"
#include "support/FakeClock.h"
#include "support/GuiHelpers.h"
#include "support/TestRoot.h"
#include "ui/ChildWindow.h"
#include "ui/ControlNames.h"

#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace hb;
using namespace hb::test;

namespace {

QByteArray setupIni(const char *simulate)
{
    return QByteArray("\"Site\"\r\n\"Place\",\"Riverside Hall <b>bold</b>\"\r\n\"Unit\",\"42\"\r\n"
                      "\"Region\",\"North Woods\"\r\n\"G1\",\"Cubs\"\r\n\"G2\",\"Scouts\"\r\n"
                      "\"G3\",\"Ventures\"\r\n\"G4\",\"Rovers\"\r\n\"Simulate\",")
        + simulate + "\r\n";
}

struct Menu {
    TestRoot root;
    FakeClock clock;
    TrackDay context;
    std::unique_ptr<MainMenu> menu;
    int setupMade = 0;
    int raceMade = 0;

    void start(const QByteArray &ini, bool withWindows = true)
    {
        root.write(QStringLiteral("system/setup.ini"), ini);
        context.clock = &clock;
        StartupOptions o;
        o.root = root.root();
        const QStringList problems = prepareContext(context, o);
        WindowFactories f;
        if (withWindows) {
            f.setup = [this](TrackDay &) {
                ++setupMade;
                return new ChildWindow;
            };
            f.raceControl = [this](TrackDay &) {
                ++raceMade;
                return new ChildWindow;
            };
        }
        menu = std::make_unique<MainMenu>(context, f, problems);
        loadAtStart(context, *menu);
    }
};

} // namespace

TEST(MainMenu, ShowsTheSiteLabelsAndPublishesTheSettings)
{
    Menu m;
    m.start(setupIni("2"));
    QWidget *w = m.menu.get();
    EXPECT_EQ(w->objectName(), names::mainMenu::window);
    EXPECT_EQ(w->windowTitle(),
        QStringLiteral("Slopecar Derby Race Management Program    rev #3.10       1-21-2007"));
    EXPECT_EQ(textOf(w, names::mainMenu::place), QStringLiteral("Riverside Hall <b>bold</b>"));
    EXPECT_EQ(child<QLabel>(w, names::mainMenu::place)->textFormat(), Qt::PlainText);
    EXPECT_EQ(textOf(w, names::mainMenu::unitNumber), QStringLiteral("OUTPOST# 42"));
    EXPECT_EQ(textOf(w, names::mainMenu::region), QStringLiteral("North Woods"));
    // The region once: a second copy of it said nothing new.
    int regionShown = 0;
    for (const QLabel *l : w->findChildren<QLabel *>())
        regionShown += l->text() == QStringLiteral("North Woods") ? 1 : 0;
    EXPECT_EQ(regionShown, 1);
    EXPECT_EQ(textOf(w, names::mainMenu::banner), QStringLiteral("Pathwardens Slopecar Derby Racing"));
    EXPECT_EQ(textOf(w, names::mainMenu::controlFunctions), QStringLiteral("Control Functions"));
    EXPECT_EQ(textOf(w, names::mainMenu::openSetup), QStringLiteral("Set-Up"));
    EXPECT_EQ(textOf(w, names::mainMenu::openControlPanel), QStringLiteral("Control Panel"));
    EXPECT_EQ(textOf(w, names::mainMenu::openRaceControl), QStringLiteral("Race Control"));
    EXPECT_EQ(textOf(w, names::mainMenu::exitButton), QStringLiteral("Exit"));
    EXPECT_EQ(textOf(w, names::mainMenu::userManual), QStringLiteral("User Manual"));
    EXPECT_EQ(m.context.site.groupNames[0], QStringLiteral("Cubs"));
    EXPECT_EQ(m.context.site.groupNames[3], QStringLiteral("Rovers"));
    EXPECT_FALSE(m.context.site.simulate);
    EXPECT_FALSE(child<QLabel>(w, names::mainMenu::startupNote)->isVisibleTo(w));
}

TEST(MainMenu, MakesNoSetUpWindowAtStartAndLoadsRaceControlHiddenOnlyInSimulateMode)
{
    const struct {
        const char *field17;
        int mode;
        int raceWindows;
    } cases[] = { { "1", 1, 1 }, { "2", 2, 0 }, { "0", 2, 0 }, { "3", 2, 0 } };
    for (const auto &c : cases) {
        Menu m;
        m.start(setupIni(c.field17));
        EXPECT_EQ(m.context.site.simulate, c.mode == 1) << c.field17;
        // Start-up rebuilt the rosters before the menu: Set-Up is made when it opens.
        EXPECT_EQ(m.setupMade, 0);
        EXPECT_EQ(m.menu->setupWindow(), nullptr);
        EXPECT_EQ(m.raceMade, c.raceWindows) << c.field17;
    }
}

TEST(MainMenu, OpeningAWindowHidesTheMenuAndLeavingItBringsItBack)
{
    Menu m;
    m.start(setupIni("2"));
    m.menu->show();
    click(m.menu.get(), names::mainMenu::openSetup);
    EXPECT_FALSE(m.menu->isVisible());
    ASSERT_NE(m.menu->setupWindow(), nullptr);
    EXPECT_TRUE(m.menu->setupWindow()->isVisible());
    emit m.menu->setupWindow()->left();
    EXPECT_TRUE(m.menu->isVisible());

    click(m.menu.get(), names::mainMenu::openRaceControl);
    EXPECT_EQ(m.raceMade, 1);
    ChildWindow *race = m.menu->raceControlWindow();
    ASSERT_NE(race, nullptr);
    delete race; // a window that closes for good is made afresh next time
    EXPECT_EQ(m.menu->raceControlWindow(), nullptr);
    click(m.menu.get(), names::mainMenu::openRaceControl);
    EXPECT_EQ(m.raceMade, 2);
}

TEST(MainMenu, ButtonsWithoutTheirWindowAreDisabled)
{
    Menu m;
    m.start(setupIni("2"), false);
    for (QLatin1StringView name :
        { names::mainMenu::openSetup, names::mainMenu::openControlPanel, names::mainMenu::openRaceControl })
        EXPECT_FALSE(child<QPushButton>(m.menu.get(), name)->isEnabled()) << name.data();
    EXPECT_TRUE(child<QPushButton>(m.menu.get(), names::mainMenu::exitButton)->isEnabled());
}

TEST(MainMenu, AnIncompleteSetupIniIsReportedOnTheMenu)
{
    Menu m;
    m.start("\"Site\",\"Place\",\"Hall\"\r\n");
    auto *note = child<QLabel>(m.menu.get(), names::mainMenu::startupNote);
    EXPECT_TRUE(note->isVisibleTo(m.menu.get()));
    EXPECT_TRUE(note->text().contains(QStringLiteral("setup.ini")));
    EXPECT_EQ(textOf(m.menu.get(), names::mainMenu::place), QStringLiteral("Hall"));
    EXPECT_EQ(m.context.site.groupNames[1], QStringLiteral("GROUP 2"));
    EXPECT_TRUE(m.context.site.simulate);
}

TEST(MainMenu, AHandWrittenCarNumberIsNamedWithItsRacerAtStart)
{
    Menu m;
    const QByteArray registry = "\"ANN\",\"1\",1\r\n\"BOB\",\"07\",1\r\n";
    m.root.write(QStringLiteral("system/patrol_info.dat"), registry);
    m.start(setupIni("2"));
    auto *note = child<QLabel>(m.menu.get(), names::mainMenu::startupNote);
    EXPECT_TRUE(note->isVisibleTo(m.menu.get()));
    EXPECT_TRUE(note->text().contains(QStringLiteral("Racer BOB has car number \"07\"")))
        << note->text().toStdString();
    EXPECT_FALSE(note->text().contains(QStringLiteral("ANN")));
    EXPECT_EQ(m.root.read(QStringLiteral("system/patrol_info.dat")), registry); // kept as it is
}

TEST(MainMenu, AboutShowsHeatboardsOwnVersionAndFitsTheScreen)
{
    Menu m;
    m.start(setupIni("2"));
    m.menu->show();
    click(m.menu.get(), names::mainMenu::about);
    auto *box = m.menu->findChild<QMessageBox *>(names::mainMenu::aboutBox);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->textFormat(), Qt::PlainText);
    EXPECT_TRUE(box->text().startsWith(QStringLiteral("Heatboard " HEATBOARD_PROJECT_VERSION "\n")))
        << box->text().toStdString();
    EXPECT_TRUE(box->text().contains(QDir::toNativeSeparators(m.context.root.root())));
    EXPECT_LE(box->frameGeometry().width(), 1366);
    EXPECT_LE(box->frameGeometry().height(), 708);
    EXPECT_LE(m.menu->minimumSizeHint().height(), 708);
    box->close();
}

TEST(Startup, RootAndPortFromTheCommandLine)
{
    qputenv("HEATBOARD_ROOT", "/tmp/from-env");
    EXPECT_EQ(
        parseStartupOptions({ QStringLiteral("heatboard") })->root.root(), QStringLiteral("/tmp/from-env"));
    const Result<StartupOptions> o
        = parseStartupOptions({ QStringLiteral("heatboard"), QStringLiteral("--root"),
            QStringLiteral("/tmp/from-args"), QStringLiteral("--port"), QStringLiteral("/dev/pts/7") });
    qunsetenv("HEATBOARD_ROOT");
    ASSERT_TRUE(o.ok());
    EXPECT_EQ(o->root.root(), QStringLiteral("/tmp/from-args"));
    EXPECT_EQ(o->portOverride, QStringLiteral("/dev/pts/7"));
    EXPECT_EQ(parseStartupOptions({ QStringLiteral("heatboard") })->root.root(),
        QDir::homePath() + QStringLiteral("/heatboard"));
}
