// Racer and group names that look like markup are shown as typed, everywhere:
// the set-up window's selector and roster boxes, the race console's lane,
// next-heat and Racer Results boxes, and every label of every window.

#include "FaultFixtures.h"

#include "app/Startup.h"
#include "ui/ChildWindow.h"
#include "ui/MainMenu.h"
#include "ui/Windows.h"

#include "support/GuiHelpers.h"
#include "support/TestRoot.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

using namespace hb;
using namespace hb::test;

namespace {

// Typed in lower case; the registry keeps names in upper case, and rich text
// reads tags and numeric entities in either case.
const char *const typedNames[] = { "<b>bold</b>", "<i>italic", "a &amp; b", "<img src=x>",
    "<font color=red>red</font>", "&#60;lt&#62;", "<h1>big</h1>" };

QStringList savedNames()
{
    QStringList names;
    for (const char *n : typedNames)
        names << QString::fromLatin1(n).toUpper();
    return names;
}

const QString GroupName = QStringLiteral("<i>Cubs</i> & <b>Co</b>");

// Every label of a window is plain text; no tool tip carries a name.
void expectPlainLabels(QWidget *window, const QStringList &names)
{
    ASSERT_NE(window, nullptr);
    for (QLabel *l : window->findChildren<QLabel *>()) {
        EXPECT_EQ(l->textFormat(), Qt::PlainText)
            << window->objectName().toStdString() << "." << l->objectName().toStdString() << ": "
            << l->text().toStdString();
    }
    for (QWidget *w : window->findChildren<QWidget *>()) {
        for (const QString &n : names)
            EXPECT_FALSE(w->toolTip().contains(n)) << w->objectName().toStdString();
    }
}

QString boxText(QWidget *window, const QString &name)
{
    QWidget *w = window->findChild<QWidget *>(name);
    if (auto *e = qobject_cast<QPlainTextEdit *>(w))
        return e->toPlainText();
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return e->text();
    ADD_FAILURE() << "no box " << name.toStdString();
    return {};
}

} // namespace

TEST(MarkupNames, AreShownLiterallyEverywhere)
{
    TestRoot root;
    FakeClock clock;
    TrackDay context;
    context.clock = &clock;
    root.write(QStringLiteral("system/setup.ini"),
        "\"Site\"\r\n\"Place\",\"<b>Hall</b>\"\r\n\"Unit\",\"42\"\r\n\"Region\",\"North\"\r\n\"G1\",\""
            + GroupName.toLatin1()
            + "\"\r\n\"G2\",\"Scouts\"\r\n\"G3\",\"Ventures\"\r\n\"G4\",\"Rovers\"\r\n"
              "\"Simulate\",1\r\n");
    QFile manual(root.root().path(QStringLiteral("Docs/Heatboard_Manual.pdf")));
    ASSERT_TRUE(manual.open(QIODevice::WriteOnly));
    StartupOptions o;
    o.root = root.root();
    o.portOverride = root.root().path(QStringLiteral("no-controller"));
    const QStringList problems = prepareContext(context, o);
    context.loadRegistry();
    MainMenu menu(context, standardWindows(), problems);
    loadAtStart(context, menu);
    menu.show();
    const QStringList names = savedNames();

    // The set-up window: seven Open Class racers typed in.
    click(&menu, QStringLiteral("CMDSU"));
    QWidget *setup = menu.setupWindow();
    ASSERT_NE(setup, nullptr);
    for (int i = 0; i < 7; ++i) {
        type(setup, QStringLiteral("Text1_0"), QString::fromLatin1(typedNames[i]));
        type(setup, QStringLiteral("Text1_1"), QString::number(i + 1));
        click(setup, QStringLiteral("Option5"));
        click(setup, QStringLiteral("CMDEnterData"));
    }
    auto *combo = child<QComboBox>(setup, QStringLiteral("Combo1"));
    QStringList listed;
    for (int i = 0; i < combo->count(); ++i)
        listed << combo->itemText(i);
    EXPECT_EQ(listed, names);
    const QString roster = boxText(setup, QStringLiteral("Text15"));
    for (int i = 0; i < 7; ++i)
        EXPECT_TRUE(roster.contains(names[i] + QStringLiteral(" - %1").arg(i + 1))) << roster.toStdString();
    EXPECT_EQ(textOf(setup, QStringLiteral("Label21")), GroupName);
    expectPlainLabels(setup, names);
    setup->close();

    // The race console: the Open Class programme raced to its end.
    // Simulate mode loaded the console at start, before there was an Open
    // Class: it is closed and opened again, as after any change of racers.
    click(&menu, QStringLiteral("CMDRC"));
    ASSERT_NE(menu.raceControlWindow(), nullptr);
    click(menu.raceControlWindow(), QStringLiteral("CMDExit"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(menu.raceControlWindow(), nullptr);
    click(&menu, QStringLiteral("CMDRC"));
    auto *console = qobject_cast<RaceControlWindow *>(menu.raceControlWindow());
    ASSERT_NE(console, nullptr);
    click(console, QStringLiteral("CMD_OpenClass"));
    const DayState &s = context.racingDay().state();
    ASSERT_EQ(s.HeatCount, 14);
    for (int heat = 1; heat <= s.HeatCount; ++heat) {
        SCOPED_TRACE(heat);
        ASSERT_EQ(s.CurrentHeat, heat);
        for (int lane = 1; lane <= 3; ++lane) {
            EXPECT_EQ(boxText(console, QStringLiteral("Text2_%1").arg(lane)), s.heatLane(lane, heat));
            EXPECT_TRUE(s.heatLane(lane, heat).contains(u'<') || s.heatLane(lane, heat).contains(u'&'));
            if (heat < s.HeatCount) {
                EXPECT_EQ(
                    boxText(console, QStringLiteral("Text%1").arg(6 + lane)), s.heatLane(lane, heat + 1));
            }
        }
        click(console, QStringLiteral("CMDSRACE"));
        for (int i = 0; i < 2; ++i) {
            clock.advanceMs(500);
            console->fireTimer(QStringLiteral("Timer1"));
        }
        for (int lane = 1; lane <= 3; ++lane) {
            clock.advanceMs(lane == 1 ? 3005 + 10 * heat : 100);
            click(console, QStringLiteral("cmdTest%1").arg(lane));
        }
        clock.advanceMs(10);
        console->fireTimer(QStringLiteral("Timer2"));
        expectPlainLabels(console, names); // WINNER and the status line in the middle of a heat
        click(console, QStringLiteral("CMDTest4"));
        ASSERT_TRUE(console->fireTimer(QStringLiteral("Timer4")));
        clock.advanceMs(1000);
    }
    EXPECT_EQ(textOf(console, QStringLiteral("Label6")), QStringLiteral("RACING COMPLETE..."));
    const QString results = boxText(console, QStringLiteral("Text1_5"));
    for (const QString &n : names)
        EXPECT_TRUE(results.contains(n)) << results.toStdString();
    EXPECT_EQ(console->problemText().contains(u'<'), false) << console->problemText().toStdString();

    // Every window of the program, the main menu too.
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->objectName().startsWith(QLatin1String("FRM")))
            expectPlainLabels(w, names);
    }
    EXPECT_EQ(textOf(&menu, QStringLiteral("Label6")), QStringLiteral("<b>Hall</b>"));
}
