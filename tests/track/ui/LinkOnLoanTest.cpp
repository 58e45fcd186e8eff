// The one link to the track controller, lent by the main menu's windows one at
// a time, over a pseudo-terminal as the real port would be used.

#include "event/TrackDay.h"
#include "event/registry/Registry.h"
#include "event/registry/RegistryLoad.h"
#include "files/RecordWriter.h"
#include "track/LinkKeeper.h"
#include "ui/ControlNames.h"
#include "ui/ControlPanel.h"
#include "ui/MainMenu.h"
#include "ui/RaceControlWindow.h"
#include "ui/Windows.h"

#include "support/FakeClock.h"
#include "support/GuiHelpers.h"
#include "support/ModalAnswer.h"
#include "support/Pty.h"
#include "support/TestRoot.h"

#include <QPointer>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace hb;
using namespace hb::test;

namespace {

// The main menu with the program's windows, its port a pseudo-terminal and
// seven Open Class racers.
class LinkOnLoan : public ::testing::Test {
protected:
    // An ASSERT that fails here ends SetUp and skips the test body, but TearDown still runs, so
    // TearDown has to cope with a menu and windows that were not made. The registry is written
    // before LoadRegistry reads it, and the context is filled in before the menu is built on it.
    void SetUp() override
    {
        ASSERT_TRUE(pty.isValid());
        root.seed();
        context.root = root.root();
        context.clock = &clock;
        context.site.simulate = false;
        context.serialPort = pty.slavePath();
        RecordWriter registry;
        const char *names[] = { "ANN", "BOB", "CY", "DEE", "ED", "FAY", "GUS" };
        // The second field is the position counted from one, as text: ANN gets "1" and GUS "7".
        for (int i = 0; i < 7; ++i)
            registry.record({ Field::text(names[i]), Field::text(QString::number(i + 1)), Field::number(5) });
        root.write(QStringLiteral("system/patrol_info.dat"), registry.take());
        ASSERT_TRUE(LoadRegistry(root.root(), registryPath(root.root()), QString()).ok());
        menu = std::make_unique<MainMenu>(context, standardWindows());
        // Connected before a test can click, so that the windows a click creates are caught in
        // race and panel.
        QObject::connect(menu.get(), &MainMenu::windowCreated, [this](ChildWindow *w) {
            if (auto *r = qobject_cast<RaceControlWindow *>(w))
                race = r;
            if (auto *p = qobject_cast<ControlPanel *>(w))
                panel = p;
        });
        menu->show();
    }
    void TearDown() override
    {
        // The windows go before the menu. One that a test has already closed has left its QPointer
        // null, and deleting null does nothing.
        delete panel.data();
        delete race.data();
        menu.reset();
    }
    // The menu's button, pressed as the official would if the menu were up.
    void openControlPanel() { child<QPushButton>(menu.get(), names::mainMenu::openControlPanel)->click(); }
    // The cast is unchecked: the link passed in must really be a LinkLoan.
    static bool live(ControllerLink &link) { return static_cast<LinkLoan &>(link).isLive(); }

    Pty pty;
    TestRoot root;
    FakeClock clock;
    TrackDay context;
    std::unique_ptr<MainMenu> menu;
    QPointer<RaceControlWindow> race;
    QPointer<ControlPanel> panel;
};

TEST_F(LinkOnLoan, TheControlPanelDuringAHeatIsAnsweredInWordsAndOpensOnceRaceControlIsDone)
{
    click(menu.get(), names::mainMenu::openRaceControl);
    ASSERT_NE(race, nullptr);
    click(race, names::console::loadOpenClass);
    click(race, names::console::startRace);
    EXPECT_EQ(pty.read(2), QByteArray("SR"));
    {
        // In place before the click, because the box comes up while the click is still being
        // handled.
        BoxAnswer answer(QStringLiteral("OK"));
        openControlPanel();
        EXPECT_EQ(answer.title(), QStringLiteral("Control Panel"));
        EXPECT_EQ(answer.text(),
            QStringLiteral("Race Control is racing a heat on the track controller's port. Open the Control "
                           "Panel once the heat is over."));
    }
    EXPECT_EQ(panel, nullptr);
    // The refusal must not have cost the racing window its loan.
    EXPECT_TRUE(live(race->link()));

    race->close();
    // The pointer turns null only when the window is destroyed, so waiting on it makes sure race
    // control is gone before the panel asks for the link.
    ASSERT_TRUE(waitUntil([&] { return race.isNull(); }));
    openControlPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(live(panel->link()));
    ASSERT_TRUE(panel->link().send("T1"));
    EXPECT_EQ(pty.read(2), QByteArray("T1"));
}

TEST_F(LinkOnLoan, RaceControlBetweenHeatsLendsTheLinkOnAndHasItBackWhenThePanelCloses)
{
    click(menu.get(), names::mainMenu::openRaceControl);
    ASSERT_NE(race, nullptr);
    click(race, names::console::loadOpenClass);
    // Cars are loaded but no heat has been started, so this time the panel gets the link instead
    // of the box.
    openControlPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(live(panel->link()));
    EXPECT_FALSE(live(race->link()));
    EXPECT_EQ(context.serialLink().holder(), LinkKeeper::Borrower::ControlPanel);

    panel->close();
    ASSERT_TRUE(waitUntil([&] { return panel.isNull(); }));
    EXPECT_TRUE(live(race->link()));
    // Being live again is not taken on its word: the start command has to come out at the far end
    // of the port.
    click(race, names::console::startRace);
    EXPECT_EQ(pty.read(2), QByteArray("SR"));
}

} // namespace
