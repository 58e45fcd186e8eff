// The console by keyboard: F5 and Esc press START RACE and CANCEL as their own
// rules allow, Space presses only the focused button, and Tab reaches every button.

#include "support/ConsoleFixture.h"

#include "support/GuiHelpers.h"
#include "ui/ControlNames.h"

#include <QApplication>
#include <QPushButton>
#include <QSet>
#include <QTest>

#include <gtest/gtest.h>

using namespace hb;
using namespace hb::test;

namespace {

class ConsoleKeys : public ::testing::Test {
protected:
    void SetUp() override
    {
        f.writeRegistry(3, 3);
        f.writeGroupHeats({ { "ANN - 1", "BOB - 2", "CY - 3" }, { "DEE - 4", "ED - 5", "FAY - 6" } });
        w = f.open();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }
    void key(Qt::Key k) { QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w, k); }
    bool enabled(QLatin1StringView name) { return child<QWidget>(w, name)->isEnabled(); }

    ConsoleFixture f;
    RaceControlWindow *w = nullptr;
};

TEST_F(ConsoleKeys, F5StartsAndEscCancelsOnlyWhenTheirButtonsWould)
{
    key(Qt::Key_F5); // no programme loaded: START RACE is off
    EXPECT_TRUE(f.link->sent.isEmpty());
    click(w, names::console::loadGroups);

    key(Qt::Key_F5);
    EXPECT_EQ(f.link->sent, QList<QByteArray> { "SR" });
    EXPECT_TRUE(f.fire(names::console::startLights));
    key(Qt::Key_F5); // the heat has started: START RACE is off
    EXPECT_EQ(f.link->sent, QList<QByteArray> { "SR" });
    f.clock.advanceMs(1000);
    f.fire(names::console::startLights);
    f.greenMs = f.clock.monotonicMs();

    f.at(500);
    key(Qt::Key_Escape); // CANCEL's own rule: not before a second of racing
    EXPECT_FALSE(f.window()->heat().cancelled());
    f.at(1500);
    key(Qt::Key_Escape);
    EXPECT_TRUE(f.window()->heat().cancelled());
    EXPECT_EQ(f.link->sent, (QList<QByteArray> { "SR", "*" }));
    EXPECT_FALSE(enabled(names::console::cancel));
    key(Qt::Key_Escape);
    EXPECT_EQ(f.link->sent, (QList<QByteArray> { "SR", "*" }));
    key(Qt::Key_F5); // the cancel's wait
    EXPECT_EQ(f.link->sent.count("SR"), 1);
}

TEST_F(ConsoleKeys, SpacePressesOnlyTheFocusedButton)
{
    click(w, names::console::loadGroups);
    auto *next = child<QPushButton>(w, names::console::next);
    next->setFocus();
    key(Qt::Key_Space);
    EXPECT_EQ(f.context.racingDay().state().CurrentHeat, 2);
    EXPECT_TRUE(f.link->sent.isEmpty());
    child<QPushButton>(w, names::console::startRace)->setFocus();
    key(Qt::Key_Space);
    EXPECT_EQ(f.link->sent, QList<QByteArray> { "SR" });
}

TEST_F(ConsoleKeys, TabReachesEveryButton)
{
    click(w, names::console::loadGroups);
    child<QWidget>(w, names::console::next)->setFocus();
    QSet<QString> reached;
    for (int i = 0; i < 80; ++i) {
        key(Qt::Key_Tab);
        if (QWidget *focus = QApplication::focusWidget())
            reached.insert(focus->objectName());
    }
    for (QLatin1StringView name :
        { names::console::next, names::console::startRace, names::console::reCalc, names::console::overAll,
            names::console::exitButton, names::soundFrame::crash, names::soundFrame::moveIt,
            names::soundFrame::soundOff, names::console::raceResultsIcon, names::console::openStandingsIcon })
        EXPECT_TRUE(reached.contains(name)) << QString(name).toStdString();
}

} // namespace
