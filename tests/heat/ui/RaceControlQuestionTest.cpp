// A heat during which the link to the controller dropped is recorded only on
// the official's word, asked in the console's own question panel.

#include "support/ConsoleFixture.h"

#include "support/GuiHelpers.h"
#include "ui/ControlNames.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

using namespace hb;
using namespace hb::test;

namespace {

const QString Ready = QStringLiteral("Ready to Race - Click on START RACE button...");

class LinkDrop : public ::testing::Test {
protected:
    void SetUp() override
    {
        f.writeRegistry(3, 3);
        f.writeGroupHeats({ { "ANN - 1", "BOB - 2", "CY - 3" }, { "DEE - 4", "ED - 5", "FAY - 6" } });
        w = f.open();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        click(w, names::console::loadGroups);
    }
    void key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        // A choice's Alt key works in the active window, as a shortcut does.
        if (mods != Qt::NoModifier) {
            w->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        }
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w, k, mods);
    }
    bool enabled(QLatin1StringView name) { return child<QWidget>(w, name)->isEnabled(); }
    QWidget *panel() { return child<QWidget>(w, names::question::panel); }
    // The question is open: its panel shows.
    bool asking()
    {
        auto *p = w->findChild<QWidget *>(names::question::panel);
        return p && p->isVisible();
    }
    QByteArray results() { return f.root.read(QStringLiteral("Groups1-4/Grp14Results.dat")); }

    // Lane 1 home at 2.00; the device is unplugged and plugged back; the "*"
    // at 9.99 opens it again and reads what it sent meanwhile.
    void raceWithADropOut(QSize *sizeBeforeTheEnd = nullptr)
    {
        f.startHeat();
        f.report('1', 2000);
        f.tick(2500);
        f.link->dropOut();
        f.tick(9990);
        EXPECT_EQ(f.link->sent, (QList<QByteArray> { "SR", "*" }));
        f.report('2', 10000);
        f.report('3', 10000);
        if (sizeBeforeTheEnd)
            *sizeBeforeTheEnd = w->size();
        f.report('*', 10000);
    }
    void raceCleanly()
    {
        f.startHeat();
        f.report('1', 2500);
        f.report('2', 2600);
        f.report('3', 2700);
        f.tick(2710);
        f.report('*', 2800);
    }

    ConsoleFixture f;
    RaceControlWindow *w = nullptr;
};

TEST_F(LinkDrop, TheHeatWaitsForTheOfficialInAPanelOverTheStatusLine)
{
    QSize size;
    raceWithADropOut(&size);
    ASSERT_TRUE(asking());
    const QString reasons = textOf(w, names::question::reasons);
    EXPECT_TRUE(reasons.contains(QStringLiteral("dropped during this heat"))) << reasons.toStdString();
    EXPECT_TRUE(reasons.contains(QStringLiteral("/dev/ttyFAKE")));
    EXPECT_TRUE(reasons.contains(QStringLiteral("2.50")));
    EXPECT_EQ(textOf(w, names::question::text), QStringLiteral("Record this heat?"));
    EXPECT_EQ(child<QLabel>(w, names::question::reasons)->textFormat(), Qt::PlainText);

    // Nothing is recorded, and nothing starts or cancels, while it waits.
    EXPECT_FALSE(w->timerEnabled(names::console::regularHeatDone));
    EXPECT_EQ(results(), QByteArray("<missing>"));
    EXPECT_FALSE(enabled(names::console::startRace));
    EXPECT_FALSE(enabled(names::console::cancel));
    EXPECT_FALSE(enabled(names::console::next));
    key(Qt::Key_F5);
    EXPECT_EQ(f.link->sent, (QList<QByteArray> { "SR", "*" }));

    // It lies over the status line inside the window, which did not grow.
    EXPECT_EQ(w->size(), size) << w->width() << "x" << w->height() << " from " << size.width() << "x"
                               << size.height();
    const QRect status(child<QWidget>(w, names::console::status)->mapTo(w, QPoint(0, 0)),
        child<QWidget>(w, names::console::status)->size());
    EXPECT_EQ(panel()->geometry().top(), status.top());
    EXPECT_TRUE(w->rect().contains(panel()->geometry())) << panel()->geometry().height();
    // The named choices, each named for the screen reader, none the default.
    const QLatin1StringView choices[] = { names::question::choice1, names::question::choice2,
        names::question::choice3, names::question::choice4 };
    const QStringList words { QStringLiteral("Record"), QStringLiteral("Re-run lanes\u2026"),
        QStringLiteral("Race it again"), QStringLiteral("Do not record") };
    for (int i = 0; i < 4; ++i) {
        auto *button = child<QPushButton>(w, choices[i]);
        EXPECT_TRUE(button->isVisible());
        EXPECT_EQ(button->accessibleName(), words[i]);
        EXPECT_EQ(button->text(), words[i]);
        EXPECT_FALSE(button->hasFocus());
        EXPECT_FALSE(button->isDefault());
        EXPECT_TRUE(w->rect().contains(QRect(button->mapTo(w, QPoint(0, 0)), button->size())))
            << QString(choices[i]).toStdString();
    }
    EXPECT_FALSE(child<QPushButton>(w, names::question::yes)->isVisible());
}

struct Answer {
    const char *name;
    const char *button; // clicked, or nullptr
    Qt::Key key; // pressed when no button
    Qt::KeyboardModifiers mods;
    const char *focus; // the choice that has the focus first, or nullptr
    bool answers; // false: the question stays open
    bool records;
};

void PrintTo(const Answer &a, std::ostream *os)
{
    *os << a.name;
}

class LinkDropAnswered : public LinkDrop, public ::testing::WithParamInterface<Answer> { };

TEST_P(LinkDropAnswered, RecordRecordsAsEverAndTheOthersLeaveTheHeatToRaceAgain)
{
    const Answer &a = GetParam();
    raceWithADropOut();
    ASSERT_TRUE(asking());
    if (a.focus)
        child<QWidget>(w, QString::fromLatin1(a.focus))->setFocus();
    if (a.button)
        click(w, QString::fromLatin1(a.button));
    else
        key(a.key, a.mods);
    if (!a.answers) {
        // No default answer: a stray key leaves the heat waiting.
        EXPECT_TRUE(asking());
        EXPECT_FALSE(w->timerEnabled(names::console::regularHeatDone));
        return;
    }
    EXPECT_FALSE(asking());

    if (a.records) {
        ASSERT_TRUE(f.fire(names::console::regularHeatDone));
        EXPECT_EQ(results(), QByteArray("\"ANN - 1\",\"BOB - 2\",\"CY - 3\",\"2.00\",\"9.99\",\"9.99\"\r\n"));
        EXPECT_EQ(f.context.racingDay().state().CurrentHeat, 2);
        EXPECT_EQ(textOf(w, names::console::status), Ready);
        return;
    }
    EXPECT_FALSE(w->timerEnabled(names::console::regularHeatDone));
    EXPECT_EQ(results(), QByteArray("<missing>"));
    EXPECT_EQ(f.context.racingDay().state().CurrentHeat, 1);
    EXPECT_TRUE(textOf(w, names::console::status).contains(QStringLiteral("not recorded")))
        << textOf(w, names::console::status).toStdString();
    EXPECT_TRUE(enabled(names::console::startRace));
    EXPECT_EQ(textOf(w, names::console::startRace), QStringLiteral("START RACE"));
    EXPECT_TRUE(enabled(names::console::next));
    EXPECT_FALSE(enabled(names::console::cancel));
    // Raced again at once, with the link whole: recorded without a question.
    raceCleanly();
    EXPECT_FALSE(asking());
    ASSERT_TRUE(f.fire(names::console::regularHeatDone));
    EXPECT_EQ(results(), QByteArray("\"ANN - 1\",\"BOB - 2\",\"CY - 3\",\"2.50\",\"2.60\",\"2.70\"\r\n"));
}

INSTANTIATE_TEST_SUITE_P(Answers, LinkDropAnswered,
    ::testing::Values(Answer { "Record", "QuestionChoice1", Qt::Key_unknown, {}, nullptr, true, true },
        Answer { "RaceItAgain", "QuestionChoice3", Qt::Key_unknown, {}, nullptr, true, false },
        Answer { "DoNotRecord", "QuestionChoice4", Qt::Key_unknown, {}, nullptr, true, false },
        Answer { "AltR", nullptr, Qt::Key_R, Qt::AltModifier, nullptr, true, true },
        Answer { "AltD", nullptr, Qt::Key_D, Qt::AltModifier, nullptr, true, false },
        Answer { "EnterOnRecord", nullptr, Qt::Key_Return, {}, "QuestionChoice1", true, true },
        Answer { "SpaceOnDoNotRecord", nullptr, Qt::Key_Space, {}, "QuestionChoice4", true, false },
        Answer { "KeyY", nullptr, Qt::Key_Y, {}, nullptr, false, false },
        Answer { "KeyN", nullptr, Qt::Key_N, {}, nullptr, false, false },
        Answer { "Enter", nullptr, Qt::Key_Return, {}, nullptr, false, false },
        Answer { "Escape", nullptr, Qt::Key_Escape, {}, nullptr, false, false }),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(LinkDrop, ADropInACancelledHeatOrBetweenHeatsAsksNothing)
{
    f.startHeat();
    f.at(1500);
    click(w, names::console::cancel);
    f.link->dropOut();
    f.report('*', 1600);
    EXPECT_FALSE(asking());
    f.clock.advanceMs(10000);
    ASSERT_TRUE(f.fire(names::console::startRaceBack));

    f.link->dropOut(); // between heats: the next start opens the port again
    raceCleanly();
    EXPECT_FALSE(asking());
    EXPECT_TRUE(w->timerEnabled(names::console::regularHeatDone));
}

TEST_F(LinkDrop, WhileTheLinkIsDownTheConsoleDoesNotSayReady)
{
    EXPECT_EQ(textOf(w, names::console::status), Ready);
    f.link->dropOut();
    EXPECT_NE(textOf(w, names::console::status), Ready);
    click(w, names::console::next); // would say "Ready to Race"
    EXPECT_TRUE(
        textOf(w, names::console::status).contains(QStringLiteral("track controller cannot be reached")))
        << textOf(w, names::console::status).toStdString();
    EXPECT_TRUE(w->problemText().contains(QStringLiteral("has gone away")));
    click(w, names::console::previous);
    EXPECT_TRUE(w->problemText().contains(QStringLiteral("has gone away")));
    EXPECT_NE(textOf(w, names::console::status), Ready);

    // START RACE opens it again: the words go, and the heat runs.
    click(w, names::console::startRace);
    EXPECT_EQ(w->problemText(), QString());
    EXPECT_EQ(textOf(w, names::console::status), QStringLiteral("Start Racing..."));
}

} // namespace

TEST_F(LinkDrop, AHeatThatLooksWrongIsAskedAboutInWordsAndTheKeyboardAnswers)
{
    // Lane 2 home in 0.30 s while the others take their time: a false trip.
    f.startHeat();
    f.report('2', 300);
    f.report('1', 2500);
    f.report('3', 2700);
    f.tick(2710);
    f.report('*', 2800);
    ASSERT_TRUE(asking());
    EXPECT_EQ(textOf(w, names::question::reasons),
        QStringLiteral(
            "Lane 2 (BOB - 2) finished in 0.30 seconds, faster than the shortest plausible time of "
            "1.00 seconds: a sensor may have tripped by mistake."));
    EXPECT_EQ(textOf(w, names::question::text), QStringLiteral("Record this heat?"));
    key(Qt::Key_D, Qt::AltModifier); // "Do not record"
    EXPECT_FALSE(asking());
    EXPECT_EQ(results(), QByteArray("<missing>"));
    EXPECT_TRUE(enabled(names::console::startRace));

    // Raced again as heats are raced: recorded without a question.
    raceCleanly();
    EXPECT_FALSE(asking());
    EXPECT_TRUE(w->timerEnabled(names::console::regularHeatDone));
}

// "Re-run lanes…" ticks the lanes to race again; the console races them only
// and records the merged heat. A refusal is said where the lanes are ticked,
// and Back returns to the question.
// "Re-run lanes…" on a recorded heat browsed back to: the ticked lane races
// alone and the heat is recorded again with the merged times.
TEST_F(LinkDrop, ReRunLanesOfARecordedHeatBrowsedToRecordsTheMergedHeat)
{
    raceCleanly();
    ASSERT_TRUE(f.fire(names::console::regularHeatDone));
    EXPECT_FALSE(enabled(names::console::rerunLanes)) << "heat 2 is not recorded";
    click(w, names::console::previous);
    ASSERT_EQ(f.context.racingDay().state().CurrentHeat, 1);
    ASSERT_TRUE(enabled(names::console::rerunLanes));
    click(w, names::console::rerunLanes);
    ASSERT_TRUE(asking());
    EXPECT_EQ(textOf(w, names::question::lane2), QStringLiteral("Lane 2: BOB - 2"));
    click(w, names::question::lane2);
    click(w, names::question::raceLanes);
    EXPECT_FALSE(asking());
    EXPECT_TRUE(
        textOf(w, names::console::status).startsWith(QStringLiteral("Lane 2 re-run; lanes 1 and 3 kept")))
        << textOf(w, names::console::status).toStdString();
    EXPECT_FALSE(enabled(names::console::rerunLanes));
    EXPECT_EQ(textOf(w, names::console::laneTime[0]), QStringLiteral("2.50"));
    EXPECT_EQ(textOf(w, names::console::laneTime[1]), QString());

    f.startHeat();
    f.report('2', 2400);
    f.tick(2410);
    f.report('*', 2500);
    EXPECT_FALSE(asking());
    ASSERT_TRUE(f.fire(names::console::regularHeatDone));
    EXPECT_EQ(results().toStdString(), "\"ANN - 1\",\"BOB - 2\",\"CY - 3\",\"2.50\",\"2.40\",\"2.70\"\r\n");
    EXPECT_FALSE(f.root.exists(QStringLiteral("system/rerun.state")));
}

TEST_F(LinkDrop, ReRunLanesRacesTheTickedLanesOnlyAndRecordsTheMergedHeat)
{
    raceWithADropOut();
    ASSERT_TRUE(asking());
    click(w, names::question::choice2);
    ASSERT_TRUE(asking());
    EXPECT_TRUE(child<QWidget>(w, names::question::lane2)->isVisible());
    EXPECT_FALSE(child<QWidget>(w, names::question::choice1)->isVisible());
    EXPECT_EQ(textOf(w, names::question::lane1), QStringLiteral("Lane 1: ANN - 1"));
    // Nothing ticked: said, and asked again.
    click(w, names::question::raceLanes);
    ASSERT_TRUE(asking());
    EXPECT_EQ(textOf(w, names::question::reasons), QStringLiteral("Tick the lanes to race again."));
    // Back, and the question is there again; Esc on the lanes is Back too.
    click(w, names::question::back);
    ASSERT_TRUE(asking());
    EXPECT_TRUE(child<QWidget>(w, names::question::choice1)->isVisible());
    click(w, names::question::choice2);
    key(Qt::Key_Escape);
    EXPECT_TRUE(child<QWidget>(w, names::question::choice1)->isVisible());
    click(w, names::question::choice2);

    click(w, names::question::lane2);
    click(w, names::question::lane3);
    click(w, names::question::raceLanes);
    EXPECT_FALSE(asking());
    EXPECT_TRUE(
        textOf(w, names::console::status).startsWith(QStringLiteral("Lanes 2 and 3 re-run; lane 1 kept")))
        << textOf(w, names::console::status).toStdString();
    EXPECT_EQ(results(), QByteArray("<missing>"));
    EXPECT_TRUE(enabled(names::console::startRace));
    EXPECT_EQ(textOf(w, names::console::laneTime[0]), QStringLiteral("2.00"));
    EXPECT_EQ(textOf(w, names::console::laneTime[1]), QString());
    EXPECT_EQ(child<QWidget>(w, names::console::laneRacer[0])->toolTip(),
        QStringLiteral("Kept from the first run: Lanes 2 and 3 re-run; lane 1 kept"));
    EXPECT_EQ(child<QWidget>(w, names::console::laneRacer[1])->accessibleDescription(),
        QStringLiteral("Racing again: Lanes 2 and 3 re-run; lane 1 kept"));

    f.startHeat();
    f.report('1', 1500); // lane 1's sensor: its car is not racing
    f.report('2', 2400);
    f.report('3', 2600);
    f.tick(2610);
    f.report('*', 2700);
    EXPECT_FALSE(asking());
    ASSERT_TRUE(f.fire(names::console::regularHeatDone));
    EXPECT_EQ(results().toStdString(), "\"ANN - 1\",\"BOB - 2\",\"CY - 3\",\"2.00\",\"2.40\",\"2.60\"\r\n");
    EXPECT_EQ(f.context.racingDay().state().CurrentHeat, 2);
    EXPECT_FALSE(f.root.exists(QStringLiteral("system/rerun.state")));
    EXPECT_EQ(child<QWidget>(w, names::console::laneRacer[0])->toolTip(), QString());
}
