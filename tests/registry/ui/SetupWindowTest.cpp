#include "ui/SetupWindow.h"
#include "event/TrackDay.h"
#include "event/record/DayStand.h"
#include "files/Formats.h"
#include "support/FakeClock.h"
#include "support/FileSizeLimit.h"
#include "support/GuiHelpers.h"
#include "support/ModalAnswer.h"
#include "support/TestRoot.h"
#include "ui/ControlNames.h"
#include "ui/DocumentIcon.h"
#include "ui/FileViewer.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace hb;
using namespace hb::test;
// The set-up window's controls, by their object names.
namespace su = hb::names::setup;

namespace {

const QColor Red(255, 0, 0);
const QColor White(255, 255, 255);
const QColor Yellow(255, 255, 0);
const QColor PaleYellow(255, 255, 128);
const QColor Black(0, 0, 0);

const QByteArray Seven = "\"ANN\",\"1\",1\r\n\"OLA\",\"0\",5\r\n\"BOB\",\"07\",1\r\n\"CY\",\"3\",1\r\n"
                         "\"DEE\",\"4\",2\r\n\"PIP\",\"9\",5\r\n\"ED\",\"5\",2\r\n\"FAY\",\"6\",2\r\n"
                         "\"GUS\",\"012\",1\r\n";

class SetupWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_ctx.root = m_root.root();
        m_ctx.clock = &m_clock;
    }
    void TearDown() override { delete m_window.data(); }

    SetupWindow *open(const QByteArray &registry = Seven)
    {
        m_root.write(QStringLiteral("system/patrol_info.dat"), registry);
        m_ctx.setUpOpens(); // as the main menu does
        m_window = new SetupWindow(m_ctx);
        m_window->show();
        return m_window;
    }
    QByteArray registryFile() const { return m_root.read(QStringLiteral("system/patrol_info.dat")); }
    QWidget *w() const { return m_window; }

    QColor base(const QString &name) const
    {
        return child<QWidget>(w(), name)->palette().color(QPalette::Base);
    }
    QColor ink(const QString &name) const
    {
        return child<QWidget>(w(), name)->palette().color(QPalette::WindowText);
    }
    bool enabled(const QString &name) const { return child<QWidget>(w(), name)->isEnabled(); }
    QComboBox *combo() const { return child<QComboBox>(w(), su::racerSelector); }
    QStringList selectorNames() const
    {
        QStringList names;
        for (int i = 0; i < combo()->count(); ++i)
            names.append(combo()->itemText(i));
        return names;
    }
    // The roster of a group, 1-4, or of the Open Class, 5.
    QString rosterBox(int group) const
    {
        return child<QPlainTextEdit>(w(), su::roster[size_t(group - 1)])->toPlainText();
    }
    // Picks a name in the selector and presses ENTER, as the official does.
    void pick(const QString &name)
    {
        combo()->setEditText(name);
        QTest::keyClick(combo(), Qt::Key_Return);
    }
    void enter(const QString &name, const QString &car, int option = 0)
    {
        // Key clicks carry ASCII only; other letters arrive as if pasted.
        bool ascii = true;
        for (QChar c : name)
            ascii = ascii && c.unicode() < 0x80;
        if (ascii)
            type(w(), su::nameBox, name);
        else
            child<QLineEdit>(w(), su::nameBox)->setText(name);
        type(w(), su::carNumberBox, car);
        if (option)
            click(w(), su::groupOption[size_t(option - 1)]);
        click(w(), su::enterData);
    }
    static void tick(QTimer *timer) { QMetaObject::invokeMethod(timer, "timeout"); }
    QTimer *timer(QLatin1StringView name) const { return w()->findChild<QTimer *>(name); }

    TestRoot m_root;
    FakeClock m_clock;
    TrackDay m_ctx;
    QPointer<SetupWindow> m_window;
};

} // namespace

TEST_F(SetupWindowTest, LoadShowsTheRegistryRostersCountsAndHeats)
{
    m_ctx.site.groupNames[0] = QStringLiteral("TIGERS");
    m_ctx.site.groupNames[3] = QStringLiteral("BEARS");
    open();
    EXPECT_EQ(w()->objectName(), su::window);
    EXPECT_EQ(w()->windowTitle(), QStringLiteral("  Set-Up Races:     ") + dateTimeText(m_clock.now()));
    EXPECT_EQ(selectorNames(), QStringList({ "ANN", "OLA", "BOB", "CY", "DEE", "PIP", "ED", "FAY", "GUS" }));
    EXPECT_EQ(combo()->currentText(), QStringLiteral("Select Name and press ENTER key"));
    EXPECT_EQ(rosterBox(1), QStringLiteral("ANN - 1\nBOB - 07\nCY - 3\nGUS - 012"));
    EXPECT_EQ(rosterBox(2), QStringLiteral("DEE - 4\nED - 5\nFAY - 6"));
    EXPECT_EQ(rosterBox(3), QString());
    EXPECT_EQ(rosterBox(5), QStringLiteral("OLA - 0\nPIP - 9"));
    EXPECT_EQ(textOf(w(), su::rosterCount[0]), QStringLiteral("4"));
    EXPECT_EQ(textOf(w(), su::rosterCount[1]), QStringLiteral("3"));
    EXPECT_EQ(textOf(w(), su::rosterCount[2]), QString());
    EXPECT_EQ(textOf(w(), su::rosterCount[4]), QStringLiteral("2"));
    EXPECT_EQ(textOf(w(), su::groupRacers), QStringLiteral("7"));
    EXPECT_EQ(ink(su::groupRacers), PaleYellow);
    EXPECT_EQ(textOf(w(), su::openRacers), QStringLiteral("2"));
    EXPECT_EQ(ink(su::openRacers), Red);
    // The red count says why in words beside it.
    EXPECT_TRUE(child<QLabel>(w(), su::tooFewRacers)->isVisible());
    EXPECT_EQ(textOf(w(), su::tooFewRacers),
        QStringLiteral("The Open Class needs at least 7 racers to draw its heats: 2 are entered"));
    EXPECT_EQ(textOf(w(), su::groupHeats), QStringLiteral("14"));
    EXPECT_EQ(textOf(w(), su::openHeats), QStringLiteral("0"));
    EXPECT_EQ(textOf(w(), su::groupHeading[0]), QStringLiteral("TIGERS"));
    EXPECT_EQ(textOf(w(), su::groupHeading[1]), QStringLiteral("GROUP 2"));
    EXPECT_EQ(textOf(w(), su::groupHeading[3]), QStringLiteral("BEARS"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(child<QLabel>(w(), su::groupHeading[0]))
                  ->text(QAccessible::Name),
        QStringLiteral("TIGERS"));
    EXPECT_EQ(textOf(w(), su::clearResultsNote),
        QStringLiteral("Note: clear race results before starting a new Racing Event!!"));
    EXPECT_FALSE(enabled(su::enterData));
    EXPECT_FALSE(enabled(su::replace));
    EXPECT_FALSE(enabled(su::clearResults));
    EXPECT_TRUE(enabled(su::exitButton));
    EXPECT_TRUE(child<QRadioButton>(w(), su::groupOption[0])->isChecked());
    EXPECT_EQ(ink(su::groupOption[0]), Yellow);
    EXPECT_EQ(ink(su::groupOption[4]), Black);
    EXPECT_EQ(textOf(w(), su::groupOption[4]), QStringLiteral("OPEN"));
    EXPECT_FALSE(child<QLabel>(w(), su::rosterWarning)->isVisible());
    EXPECT_TRUE(timer(su::captionClock)->isActive());
    EXPECT_EQ(timer(su::captionClock)->interval(), 1000);
    EXPECT_FALSE(timer(su::warningBlink)->isActive());
    EXPECT_EQ(child<QWidget>(w(), su::nameBox)->accessibleName(), QStringLiteral("Racer name"));
    EXPECT_EQ(child<QWidget>(w(), su::carNumberBox)->accessibleName(), QStringLiteral("Car number"));
    // The load rewrote the derived files from the registry.
    EXPECT_EQ(m_root.read(QStringLiteral("SetUp/NoGroup25.dat")), QByteArray("0,1,1,0\r\n"));
    EXPECT_EQ(m_root.read(QStringLiteral("Groups1-4/Grp_RaceEvent.dat")).count("\r\n"), 14);
}

TEST_F(SetupWindowTest, DocumentIconsOpenTheFourScheduleFilesInTheViewer)
{
    open();
    QStringList opened;
    for (QLatin1StringView name :
        { su::groupHeatsIcon, su::openHeatsIcon, su::groupSheetIcon, su::openSheetIcon }) {
        click(w(), name);
        FileViewer *viewer = child<DocumentIcon>(w(), name)->viewer();
        ASSERT_NE(viewer, nullptr);
        EXPECT_TRUE(viewer->isVisible());
        opened.append(QFileInfo(viewer->path()).fileName());
    }
    EXPECT_EQ(opened,
        QStringList({ "Grp_RaceEvent.dat", "OC_RaceEvent.dat", "Grp_EventPrint.dat", "OC_EventPrint.dat" }));
    EXPECT_EQ(textOf(w(), su::groupHeatsIcon), QStringLiteral("Group Races"));
    EXPECT_EQ(textOf(w(), su::openSheetIcon), QStringLiteral("Open Races Print"));
}

TEST_F(SetupWindowTest, EnterDataStoresUpperCaseAndRebuilds)
{
    open();
    enter(QStringLiteral("jane roe"), QStringLiteral("12"), 3);
    EXPECT_TRUE(registryFile().endsWith("\"GUS\",\"012\",1\r\n\"JANE ROE\",\"12\",3\r\n"));
    EXPECT_EQ(selectorNames().back(), QStringLiteral("JANE ROE"));
    EXPECT_EQ(rosterBox(3), QStringLiteral("JANE ROE - 12"));
    EXPECT_EQ(textOf(w(), su::nameBox), QString());
    EXPECT_EQ(textOf(w(), su::carNumberBox), QString());
    EXPECT_FALSE(enabled(su::enterData));
    EXPECT_TRUE(enabled(su::replace));
    // Group 3 of one racer now fails the check.
    EXPECT_FALSE(enabled(su::exitButton));
    EXPECT_EQ(textOf(w(), su::groupHeats), QStringLiteral("16"));
    EXPECT_EQ(m_root.read(QStringLiteral("SetUp/Group33.dat")), QByteArray("\"JANE ROE - 12\"\r\n"));
}

struct RefusedEntry {
    const char16_t *name;
    const char *car;
    bool nameRed;
    bool carRed;
    const char *words; // what the note beside the boxes says; nullptr: nothing, the racer is stored
};

TEST_F(SetupWindowTest, EnterDataRefusalsTurnABoxRedAndSayWhyBesideIt)
{
    const RefusedEntry cases[] = {
        { u"jane roe", "55", false, false, nullptr }, // the first one is stored
        { u"JANE ROE", "6", true, false,
            "A racer named JANE ROE is already entered" }, // duplicate ignoring case
        { u"Jane Roe", "6", true, false, "already entered" },
        { u"BIG \"AL\"", "7", true, false, "double quote" }, // a quote cannot be stored
        { u"\u0141UKASZ", "7", true, false,
            "the character \"\u0141\" is not in the files' character set" }, // nor a letter outside the
                                                                             // single-byte set
        { u"", "7", true, false, "the Racer Name box is empty" },
        { u"   ", "7", true, false, "the Racer Name box is empty" },
        { u"delete", "7", true, false, "would not be kept" }, // names the save drops
        { u"no car", "7", true, false, "cannot be named \"NO CAR\"" },
        { u"NEW ONE", "", false, true, "the Car Number box is empty" },
        { u"NEW ONE", "1x", false, true, "\"1x\" is not a car number" },
        { u"NEW ONE", "7.5", false, true, "whole numbers from 1 to 99999" },
        { u"NEW ONE", "-1", false, true, "whole numbers from 1 to 99999" },
        { u"NEW ONE", "0", false, true, "whole numbers from 1 to 99999" },
    };
    open();
    const QByteArray expected = Seven + "\"JANE ROE\",\"55\",1\r\n";
    auto *note = child<QLabel>(w(), su::entryNote);
    EXPECT_EQ(note->textFormat(), Qt::PlainText);
    for (const RefusedEntry &c : cases) {
        const QString name = QString::fromUtf16(c.name);
        SCOPED_TRACE(name.toStdString() + " / " + c.car);
        enter(name, QString::fromLatin1(c.car));
        EXPECT_EQ(registryFile(), expected);
        EXPECT_EQ(base(su::nameBox), c.nameRed ? Red : White);
        EXPECT_EQ(base(su::carNumberBox), c.carRed ? Red : White);
        if (!c.words) {
            EXPECT_FALSE(note->isVisible()) << note->text().toStdString();
            continue;
        }
        EXPECT_TRUE(note->isVisible());
        EXPECT_TRUE(note->text().contains(QString::fromUtf8(c.words))) << note->text().toStdString();
        EXPECT_TRUE(note->text().endsWith(QStringLiteral("Nothing was entered.")))
            << note->text().toStdString();
        // What was typed stays, to be put right; the red box has the focus.
        EXPECT_EQ(textOf(w(), su::nameBox), name);
        EXPECT_EQ(textOf(w(), su::carNumberBox), QString::fromLatin1(c.car));
        EXPECT_EQ(w()->focusWidget(), child<QWidget>(w(), c.nameRed ? su::nameBox : su::carNumberBox));
    }
}

TEST_F(SetupWindowTest, ACarNumberIsStoredInThePlainFormWithAWordWhenItChanged)
{
    const struct {
        const char *typed;
        const char *stored;
    } cases[] = { { "021", "21" }, { " 8", "8" }, { "+19", "19" }, { "0022", "22" }, { "13", "13" } };
    open();
    QByteArray expected = Seven;
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        const QString name = QStringLiteral("RACER %1").arg(++n);
        enter(name, QString::fromLatin1(c.typed), 2);
        expected += "\"" + name.toLatin1() + "\",\"" + c.stored + "\",2\r\n";
        EXPECT_EQ(registryFile(), expected);
        const QString note = textOf(w(), su::entryNote);
        if (QByteArray(c.typed) == c.stored) {
            EXPECT_TRUE(note.isEmpty()) << note.toStdString();
        } else {
            EXPECT_EQ(note,
                QStringLiteral("Car number \"%1\" was stored as %2, the form in which the heats show it.")
                    .arg(QString::fromLatin1(c.typed), QString::fromLatin1(c.stored)));
        }
    }
    // Its roster line is the text of its heats, so its times are collected.
    EXPECT_TRUE(rosterBox(2).endsWith(
        QStringLiteral("RACER 1 - 21\nRACER 2 - 8\nRACER 3 - 19\nRACER 4 - 22\nRACER 5 - 13")));
    EXPECT_TRUE(m_root.read(QStringLiteral("Groups1-4/Grp_RaceEvent.dat")).contains("\"RACER 1 - 21\""));
    EXPECT_TRUE(m_root.read(QStringLiteral("SetUp/Group22.dat")).contains("\"RACER 1 - 21\"\r\n"));

    // Replace stores the plain form too.
    pick(QStringLiteral("BOB"));
    EXPECT_EQ(textOf(w(), su::carNumberBox), QStringLiteral("07"));
    click(w(), su::replace);
    EXPECT_TRUE(registryFile().contains("\"BOB\",\"7\",1\r\n"));
    EXPECT_TRUE(textOf(w(), su::entryNote).contains(QStringLiteral("stored as 7")));
    type(w(), su::carNumberBox, QStringLiteral("7.5"));
    click(w(), su::replace);
    EXPECT_TRUE(registryFile().contains("\"BOB\",\"7\",1\r\n"));
    EXPECT_EQ(base(su::carNumberBox), Red);
    EXPECT_TRUE(textOf(w(), su::entryNote).endsWith(QStringLiteral("Nothing was changed.")));
}

TEST_F(SetupWindowTest, AHandWrittenCarNumberIsNamedWithItsRacerAndTheFileKeptAsItIs)
{
    open();
    const QString notice = textOf(w(), su::notice);
    EXPECT_TRUE(child<QLabel>(w(), su::notice)->isVisible());
    for (const char *named : { "Racer OLA has car number \"0\"", "Racer BOB has car number \"07\"",
             "Racer GUS has car number \"012\"" })
        EXPECT_TRUE(notice.contains(QString::fromLatin1(named))) << notice.toStdString();
    EXPECT_FALSE(notice.contains(QStringLiteral("ANN")));
    EXPECT_EQ(registryFile(), Seven);
    EXPECT_EQ(rosterBox(1), QStringLiteral("ANN - 1\nBOB - 07\nCY - 3\nGUS - 012"));
    // Put right, BOB is named no more.
    pick(QStringLiteral("BOB"));
    type(w(), su::carNumberBox, QStringLiteral("7"));
    click(w(), su::replace);
    EXPECT_FALSE(textOf(w(), su::notice).contains(QStringLiteral("BOB")));
    EXPECT_TRUE(textOf(w(), su::notice).contains(QStringLiteral("GUS")));
}

TEST_F(SetupWindowTest, NamesTheRegistryWouldDropAreRefusedInWordsAlsoOnReplace)
{
    open();
    for (const char *name : { "no car", "Delete", "" }) {
        SCOPED_TRACE(name);
        pick(QStringLiteral("CY"));
        type(w(), su::nameBox, QString::fromLatin1(name));
        click(w(), su::replace);
        EXPECT_EQ(registryFile(), Seven); // CY is kept
        EXPECT_EQ(base(su::nameBox), Red);
        EXPECT_TRUE(textOf(w(), su::entryNote).endsWith(QStringLiteral("Nothing was changed.")));
    }
}

TEST_F(SetupWindowTest, AGroupCheckedWithoutAClickIsTheGroupSaved)
{
    // A screen reader toggles the option through its accessible action, with no click.
    const std::function<void(QRadioButton *)> ways[] = {
        [](QRadioButton *o) { o->setChecked(true); },
        [](QRadioButton *o) {
            QAccessibleInterface *a = QAccessible::queryAccessibleInterface(o);
            ASSERT_NE(a, nullptr);
            ASSERT_NE(a->actionInterface(), nullptr);
            ASSERT_TRUE(
                a->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
            a->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        },
    };
    open();
    int n = 0;
    for (const auto &check : ways) {
        ++n;
        SCOPED_TRACE(n);
        auto *option = child<QRadioButton>(w(), su::groupOption[size_t(n)]);
        check(option);
        ASSERT_TRUE(option->isChecked());
        EXPECT_EQ(ink(su::groupOption[size_t(n)]), Yellow);
        EXPECT_EQ(ink(su::groupOption[0]), Black);
        const QString name = QStringLiteral("READER %1").arg(n);
        type(w(), su::nameBox, name);
        type(w(), su::carNumberBox, QString::number(20 + n));
        click(w(), su::enterData);
        EXPECT_TRUE(registryFile().endsWith(
            QStringLiteral("\"%1\",\"%2\",%3\r\n").arg(name).arg(20 + n).arg(n + 1).toLatin1()))
            << registryFile().toStdString();
        child<QRadioButton>(w(), su::groupOption[0])->setChecked(true);
        EXPECT_EQ(ink(su::groupOption[0]), Yellow);
    }
}

TEST_F(SetupWindowTest, TheKeyboardEntersARacerAndPressesTheFocusedButton)
{
    open();
    auto *nameBox = child<QLineEdit>(w(), su::nameBox);
    auto *carBox = child<QLineEdit>(w(), su::carNumberBox);
    auto *note = child<QLabel>(w(), su::entryNote);
    // ENTER in the name box goes on to the car number, ENTER there enters the racer.
    type(w(), su::nameBox, QStringLiteral("keys"));
    QTest::keyClick(nameBox, Qt::Key_Return);
    EXPECT_EQ(w()->focusWidget(), carBox);
    QTest::keyClicks(carBox, QStringLiteral("41"));
    QTest::keyClick(carBox, Qt::Key_Return);
    EXPECT_TRUE(registryFile().endsWith("\"KEYS\",\"41\",1\r\n"));
    EXPECT_EQ(w()->focusWidget(), nameBox); // ready for the next racer
    EXPECT_EQ(nameBox->text(), QString());

    // A red box says why, also from the keyboard.
    QTest::keyClicks(nameBox, QStringLiteral("Keys"));
    QTest::keyClick(nameBox, Qt::Key_Return);
    QTest::keyClicks(carBox, QStringLiteral("42"));
    QTest::keyClick(carBox, Qt::Key_Enter);
    EXPECT_EQ(registryFile().count("KEYS"), 1);
    EXPECT_EQ(base(su::nameBox), Red);
    EXPECT_TRUE(note->text().contains(QStringLiteral("A racer named KEYS is already entered")))
        << note->text().toStdString();
    EXPECT_EQ(w()->focusWidget(), nameBox);

    // ENTER on a focused button presses it: an option, Enter Data, Delete.
    auto *option4 = child<QRadioButton>(w(), su::groupOption[3]);
    option4->setFocus();
    QTest::keyClick(option4, Qt::Key_Return);
    EXPECT_TRUE(option4->isChecked());
    type(w(), su::nameBox, QStringLiteral("BUTTON"));
    auto *enterData = child<QPushButton>(w(), su::enterData);
    enterData->setFocus();
    QTest::keyClick(enterData, Qt::Key_Enter);
    EXPECT_TRUE(registryFile().endsWith("\"BUTTON\",\"42\",4\r\n")) << registryFile().toStdString();
    // A disabled button is not pressed: Enter Data is off until a box changes.
    ASSERT_FALSE(enterData->isEnabled());
    const QByteArray before = registryFile();
    QTest::keyClick(enterData, Qt::Key_Return);
    QTest::keyClick(carBox, Qt::Key_Return);
    EXPECT_EQ(registryFile(), before);
    EXPECT_FALSE(note->isVisible());
    pick(QStringLiteral("KEYS"));
    auto *del = child<QPushButton>(w(), su::deleteRacer);
    del->setFocus();
    BoxAnswer yes(QStringLiteral("Yes"));
    QTest::keyClick(del, Qt::Key_Return);
    EXPECT_FALSE(registryFile().contains("KEYS"));
}

TEST_F(SetupWindowTest, RegistryTakesFiveHundredAndOneRacersAndRefusesTheNext)
{
    QByteArray registry;
    for (int i = 0; i < 500; ++i)
        registry += QStringLiteral("\"R%1\",\"%1\",1\r\n").arg(i).toLatin1();
    open(registry);
    enter(QStringLiteral("LAST ONE"), QStringLiteral("501"));
    EXPECT_EQ(selectorNames().size(), 501);
    EXPECT_TRUE(registryFile().endsWith("\"LAST ONE\",\"501\",1\r\n"));
    enter(QStringLiteral("ONE TOO MANY"), QStringLiteral("502"));
    EXPECT_EQ(selectorNames().size(), 501);
    EXPECT_FALSE(registryFile().contains("ONE TOO MANY"));
    EXPECT_EQ(base(su::nameBox), Red);
    EXPECT_TRUE(textOf(w(), su::entryNote).contains(QStringLiteral("full")));
}

TEST_F(SetupWindowTest, EnterInTheSelectorLooksUpTheRacer)
{
    open();
    type(w(), su::carNumberBox, QStringLiteral("x"));
    click(w(), su::enterData); // turns the car box red
    combo()->setCurrentIndex(4); // DEE, picked from the list
    QTest::keyClick(combo(), Qt::Key_Return);
    EXPECT_EQ(textOf(w(), su::nameBox), QStringLiteral("DEE"));
    EXPECT_EQ(textOf(w(), su::carNumberBox), QStringLiteral("4"));
    EXPECT_TRUE(child<QRadioButton>(w(), su::groupOption[1])->isChecked());
    EXPECT_EQ(ink(su::groupOption[1]), Yellow);
    EXPECT_EQ(ink(su::groupOption[0]), Black);
    EXPECT_EQ(base(su::nameBox), White);
    EXPECT_EQ(base(su::carNumberBox), White);
    // The lookup is exact: a name in another case finds nobody.
    type(w(), su::nameBox, QString());
    pick(QStringLiteral("bob"));
    EXPECT_EQ(textOf(w(), su::nameBox), QString());
}

TEST_F(SetupWindowTest, ReplaceOverwritesThePickedRacer)
{
    open();
    pick(QStringLiteral("BOB"));
    type(w(), su::nameBox, QStringLiteral("Bobby"));
    type(w(), su::carNumberBox, QStringLiteral("8"));
    click(w(), su::groupOption[3]);
    click(w(), su::replace);
    QByteArray expected = Seven;
    expected.replace("\"BOB\",\"07\",1", "\"BOBBY\",\"8\",4");
    EXPECT_EQ(registryFile(), expected);
    // The boxes keep their text; a second Replace changes the same racer.
    EXPECT_EQ(textOf(w(), su::nameBox), QStringLiteral("Bobby"));
    type(w(), su::carNumberBox, QStringLiteral("9"));
    click(w(), su::replace);
    expected.replace("\"BOBBY\",\"8\",4", "\"BOBBY\",\"9\",4");
    EXPECT_EQ(registryFile(), expected);
}

// A racer of a tie-breaker under way renamed through Replace: the tie-breaker's
// list, its heats raced and to race, and the day's state carry the new name.
TEST_F(SetupWindowTest, ReplaceDuringATieBreakerRenamesHimInItAndInTheDaysState)
{
    open();
    const QString heatFile = QStringLiteral("Groups1-4/Grp_RaceEvent.dat");
    QByteArray raced;
    for (const QByteArray &line : m_root.read(heatFile).split('\n')) {
        if (line.contains("\"BOB - 7\"")) {
            raced = line.left(line.lastIndexOf('"') + 1) + ",\"2.50\",\"2.60\",\"2.70\"\r\n";
            break;
        }
    }
    ASSERT_FALSE(raced.isEmpty());
    m_root.write(QStringLiteral("Groups1-4/Grp14Results.dat"), raced);
    m_root.write(QStringLiteral("Groups1-4/Grp1Tie.dat"), "\"ANN - 1\"\r\n\"BOB - 7\"\r\n");
    m_root.write(QStringLiteral("Groups1-4/GrpTiesResults.dat"),
        "\"BOB - 7\",\"ANN - 1\",\"none\",\"2.50\",\"2.60\",\"9.99\"\r\n");
    DayStand stand;
    stand.underWay = true;
    stand.stage = DayStage::TieBreakers;
    stand.heatCount = 3;
    stand.currentHeat = 2;
    stand.record.of(ResultsList::TieBreaker).add(1);
    stand.heats = { { "BOB - 7", "ANN - 1", "none" }, { "none", "BOB - 7", "ANN - 1" },
        { "ANN - 1", "none", "BOB - 7" } };
    stand.tieBreaker = TieBreaker { 1, 1,
        Tie { TiePattern::Places12, { { 2, QStringLiteral("ANN - 1") }, { 1, QStringLiteral("BOB - 7") } } },
        false };
    ASSERT_TRUE(writeDayStand(m_root.root(), stand));

    pick(QStringLiteral("BOB"));
    type(w(), su::nameBox, QStringLiteral("Bobby"));
    {
        BoxAnswer rename(QStringLiteral("Rename in his raced heats"));
        click(w(), su::replace);
        EXPECT_TRUE(rename.shown());
    }
    EXPECT_EQ(
        m_root.read(QStringLiteral("Groups1-4/Grp1Tie.dat")), QByteArray("\"ANN - 1\"\r\n\"BOBBY - 7\"\r\n"));
    EXPECT_EQ(m_root.read(QStringLiteral("Groups1-4/GrpTiesResults.dat")),
        QByteArray("\"BOBBY - 7\",\"ANN - 1\",\"none\",\"2.50\",\"2.60\",\"9.99\"\r\n"));
    const Result<DayStand> after = readDayStand(m_root.root());
    ASSERT_TRUE(after) << after.error().text().toStdString();
    EXPECT_EQ(after->heats[1], (DayStand::Heat { "none", "BOBBY - 7", "ANN - 1" }));
    EXPECT_EQ(after->tieBreaker.tie->racers[1].entrant, QStringLiteral("BOBBY - 7"));
}

TEST_F(SetupWindowTest, ReplaceOfARacerWhoHasRacedAsksWhetherToRenameHimInTheHeatsRaced)
{
    open();
    const QString heatFile = QStringLiteral("Groups1-4/Grp_RaceEvent.dat");
    const QString resultsFile = QStringLiteral("Groups1-4/Grp14Results.dat");
    // The first heat with BOB is recorded.
    QByteArray raced;
    for (const QByteArray &line : m_root.read(heatFile).split('\n')) {
        if (line.contains("\"BOB - 7\"")) {
            raced = line.left(line.lastIndexOf('"') + 1) + ",\"2.50\",\"2.60\",\"2.70\"\r\n";
            break;
        }
    }
    ASSERT_FALSE(raced.isEmpty()) << m_root.read(heatFile).toStdString();
    m_root.write(resultsFile, raced);

    // Yes: his heats, raced or not, carry the new name; nothing is withdrawn or added.
    pick(QStringLiteral("BOB"));
    type(w(), su::nameBox, QStringLiteral("Bobby"));
    {
        BoxAnswer rename(QStringLiteral("Rename in his raced heats"));
        click(w(), su::replace);
        EXPECT_EQ(rename.text(), QStringLiteral("Rename BOB to BOBBY in the heats already raced?"));
        EXPECT_EQ(rename.buttons(),
            QStringList({ QStringLiteral("Rename in his raced heats"),
                QStringLiteral("Withdraw (six make-up heats)"), QStringLiteral("Cancel") }));
        EXPECT_EQ(rename.defaultButton(), QString()); // ENTER answers nothing
    }
    QByteArray renamed = raced;
    renamed.replace("\"BOB - 7\"", "\"BOBBY - 7\"");
    EXPECT_EQ(m_root.read(resultsFile), renamed);
    EXPECT_FALSE(m_root.read(heatFile).contains("\"BOB - 7\""));
    EXPECT_FALSE(m_root.exists(QStringLiteral("system/latechanges.txt")));

    // Cancel, or Escape: nothing changes.
    type(w(), su::nameBox, QStringLiteral("Robert"));
    const QByteArray registryBefore = registryFile();
    {
        BoxAnswer cancel(QStringLiteral("Cancel"));
        click(w(), su::replace);
    }
    {
        BoxAnswer escape(BoxAnswer::EscapeKey);
        click(w(), su::replace);
        EXPECT_TRUE(escape.shown());
    }
    EXPECT_EQ(registryFile(), registryBefore);
    EXPECT_FALSE(m_root.exists(QStringLiteral("system/latechanges.txt")));

    // Withdraw: the new name is a new racer, the old one withdrawn.
    {
        BoxAnswer withdraw(QStringLiteral("Withdraw (six make-up heats)"));
        click(w(), su::replace);
        EXPECT_EQ(withdraw.text(), QStringLiteral("Rename BOBBY to ROBERT in the heats already raced?"));
    }
    EXPECT_EQ(m_root.read(resultsFile), renamed);
    EXPECT_TRUE(m_root.read(QStringLiteral("system/latechanges.txt")).contains("withdrawn\tBOBBY - 7"));
    EXPECT_EQ(m_root.read(heatFile).count("ROBERT - 7"), 6);
}

TEST_F(SetupWindowTest, ReplaceRefusals)
{
    open();
    // Nothing picked since the load: nothing changes.
    type(w(), su::nameBox, QStringLiteral("NEW"));
    type(w(), su::carNumberBox, QStringLiteral("1"));
    click(w(), su::replace);
    EXPECT_EQ(registryFile(), Seven);
    EXPECT_EQ(base(su::nameBox), Red);

    // Another racer's name, in any case.
    pick(QStringLiteral("CY"));
    type(w(), su::nameBox, QStringLiteral("ann"));
    click(w(), su::replace);
    EXPECT_EQ(registryFile(), Seven);
    EXPECT_EQ(base(su::nameBox), Red);

    // Keeping its own name is fine.
    type(w(), su::nameBox, QStringLiteral("cy"));
    type(w(), su::carNumberBox, QStringLiteral("zz"));
    click(w(), su::replace);
    EXPECT_EQ(base(su::carNumberBox), Red);
    EXPECT_EQ(registryFile(), Seven);
    type(w(), su::carNumberBox, QStringLiteral("33"));
    click(w(), su::replace);
    EXPECT_TRUE(registryFile().contains("\"CY\",\"33\",1\r\n"));

    // After a deletion has moved the positions the pick is no longer valid.
    pick(QStringLiteral("GUS"));
    pick(QStringLiteral("ANN"));
    {
        BoxAnswer yes(QStringLiteral("Yes"));
        click(w(), su::deleteRacer); // deletes ANN; the others move up
    }
    const QByteArray afterDelete = registryFile();
    type(w(), su::nameBox, QStringLiteral("ZED"));
    type(w(), su::carNumberBox, QStringLiteral("2"));
    click(w(), su::replace);
    EXPECT_EQ(registryFile(), afterDelete);
    EXPECT_EQ(base(su::nameBox), Red);
}

TEST_F(SetupWindowTest, DeleteCases)
{
    open();
    // An empty selector text does nothing, not even clearing the boxes.
    click(w(), su::groupOption[2]);
    type(w(), su::nameBox, QStringLiteral("KEEP"));
    combo()->setEditText(QString());
    click(w(), su::deleteRacer);
    EXPECT_EQ(textOf(w(), su::nameBox), QStringLiteral("KEEP"));
    EXPECT_TRUE(child<QRadioButton>(w(), su::groupOption[2])->isChecked());

    // A name not in the registry still empties the boxes and selects Group 1.
    combo()->setEditText(QStringLiteral("NOBODY"));
    click(w(), su::deleteRacer);
    EXPECT_EQ(registryFile(), Seven);
    EXPECT_EQ(textOf(w(), su::nameBox), QString());
    EXPECT_TRUE(child<QRadioButton>(w(), su::groupOption[0])->isChecked());
    EXPECT_EQ(ink(su::groupOption[0]), Yellow);
    EXPECT_EQ(ink(su::groupOption[2]), Black);

    // The exact name is deleted, on the official's word, and the later racers move up.
    combo()->setEditText(QStringLiteral("PIP"));
    {
        BoxAnswer no(QStringLiteral("No"));
        click(w(), su::deleteRacer);
        EXPECT_EQ(no.text(), QStringLiteral("Delete PIP?"));
        EXPECT_EQ(no.defaultButton(), QStringLiteral("No"));
    }
    EXPECT_EQ(registryFile(), Seven);
    {
        BoxAnswer yes(QStringLiteral("Yes"));
        click(w(), su::deleteRacer);
    }
    QByteArray expected = Seven;
    expected.replace("\"PIP\",\"9\",5\r\n", "");
    EXPECT_EQ(registryFile(), expected);
    EXPECT_FALSE(selectorNames().contains(QStringLiteral("PIP")));
    EXPECT_EQ(rosterBox(5), QStringLiteral("OLA - 0"));
}

TEST_F(SetupWindowTest, DeleteAllAskedAndAnswered)
{
    open();
    {
        BoxAnswer no(QStringLiteral("No"));
        click(w(), su::deleteAll);
        EXPECT_EQ(no.text(), QStringLiteral("Are You Sure?"));
    }
    EXPECT_EQ(registryFile(), Seven);
    EXPECT_EQ(selectorNames().size(), 9);

    {
        BoxAnswer yes(QStringLiteral("Yes"));
        click(w(), su::deleteAll);
    }
    EXPECT_EQ(registryFile(), QByteArray());
    EXPECT_TRUE(selectorNames().isEmpty());
    for (int group = 1; group <= 5; ++group)
        EXPECT_EQ(rosterBox(group), QString()) << group;
    EXPECT_EQ(textOf(w(), su::groupRacers), QStringLiteral("0"));
    EXPECT_EQ(ink(su::groupRacers), Red);
    EXPECT_EQ(ink(su::openRacers), Red);
    EXPECT_FALSE(child<QLabel>(w(), su::tooFewRacers)->isVisible()); // no racers: no programme held
    EXPECT_EQ(textOf(w(), su::groupHeats), QStringLiteral("0"));
    EXPECT_EQ(m_root.read(QStringLiteral("SetUp/Group_Racers.dat")), QByteArray());
    EXPECT_EQ(m_root.read(QStringLiteral("Groups1-4/Grp_RaceEvent.dat")), QByteArray());
    EXPECT_EQ(m_root.read(QStringLiteral("SetUp/NoGroup25.dat")), QByteArray("1,1,1,1\r\n"));
    EXPECT_FALSE(enabled(su::exitButton));
}

TEST_F(SetupWindowTest, FailingRosterCheckBlinksTheNoteAndHoldsExit)
{
    open("\"A\",\"1\",1\r\n\"B\",\"2\",1\r\n\"C\",\"3\",1\r\n\"D\",\"4\",1\r\n\"E\",\"5\",3\r\n\"F\",\"6\","
         "3\r\n\"G\",\"7\",3\r\n");
    auto *note = child<QLabel>(w(), su::rosterWarning);
    EXPECT_FALSE(enabled(su::exitButton));
    EXPECT_TRUE(timer(su::warningBlink)->isActive());
    EXPECT_EQ(timer(su::warningBlink)->interval(), 500);
    EXPECT_FALSE(note->isVisible());
    EXPECT_EQ(note->text(),
        QStringLiteral(
            "Note: Cannot Skip a Group OR have < 3 Racers in a Group, Otherwise program will malfunction! "));
    tick(timer(su::warningBlink));
    EXPECT_TRUE(note->isVisible());
    EXPECT_EQ(ink(su::rosterWarning), Yellow);
    tick(timer(su::warningBlink));
    EXPECT_TRUE(note->isVisible());
    EXPECT_EQ(ink(su::rosterWarning), Black);
    tick(timer(su::warningBlink));
    EXPECT_EQ(ink(su::rosterWarning), Yellow);

    // Moving the three Group 3 racers to Group 2 corrects the layout.
    for (const char *name : { "E", "F", "G" }) {
        pick(QString::fromLatin1(name));
        click(w(), su::groupOption[1]);
        click(w(), su::replace);
    }
    EXPECT_TRUE(enabled(su::exitButton));
    EXPECT_FALSE(timer(su::warningBlink)->isActive());
    EXPECT_FALSE(note->isVisible());
}

TEST_F(SetupWindowTest, CaptionClockFollowsTheClock)
{
    open();
    m_clock.advanceMs(61000);
    tick(timer(su::captionClock));
    EXPECT_EQ(w()->windowTitle(), QStringLiteral("  Set-Up Races:     ") + dateTimeText(m_clock.now()));
    // The lane sheets carry the stamp of the last tick.
    enter(QStringLiteral("NEW"), QStringLiteral("1"));
    EXPECT_TRUE(
        m_root.read(QStringLiteral("Groups1-4/Grp_EventPrint.dat"))
            .startsWith(
                ("PATHWARDEN - GROUPS 1-4 LANE ASSIGNMENTS.   " + dateTimeText(m_clock.now())).toLatin1()));
}

TEST_F(SetupWindowTest, ClearRaceResultsOncePerVisit)
{
    m_root.write(QStringLiteral("RaceResults/raceresults.dat"), "old log\r\n");
    m_root.write(QStringLiteral("Groups1-4/Grp14Results.dat"), "\"X\"\r\n");
    open();
    EXPECT_FALSE(enabled(su::clearResults));
    m_window->openedFromMainMenu();
    EXPECT_TRUE(enabled(su::clearResults));
    // No keeps every result.
    {
        BoxAnswer no(QStringLiteral("No"));
        click(w(), su::clearResults);
        EXPECT_EQ(no.text(),
            QStringLiteral(
                "Clear all race results? They are archived first as raceresults_012107_134502.old"));
    }
    EXPECT_EQ(m_root.read(QStringLiteral("Groups1-4/Grp14Results.dat")), QByteArray("\"X\"\r\n"));
    EXPECT_TRUE(enabled(su::clearResults));
    {
        BoxAnswer yes(QStringLiteral("Yes"));
        click(w(), su::clearResults);
    }
    EXPECT_FALSE(enabled(su::clearResults));
    EXPECT_EQ(
        m_root.read(QStringLiteral("RaceResults/raceresults_012107_134502.old")), QByteArray("old log\r\n"));
    EXPECT_TRUE(m_root.read(QStringLiteral("RaceResults/raceresults.dat"))
                    .startsWith("Slopecar Derby Race Results       "));
    EXPECT_EQ(m_root.read(QStringLiteral("Groups1-4/Grp14Results.dat")), QByteArray());
    EXPECT_EQ(registryFile(), Seven);
    EXPECT_EQ(textOf(w(), su::notice),
        QStringLiteral("The race results were cleared. The results log was archived as ")
            + QDir::toNativeSeparators(
                m_root.root().data(QStringLiteral("RaceResults/raceresults_012107_134502.old"))));
}

TEST_F(SetupWindowTest, FailedClearIsShownInWords)
{
    m_root.write(QStringLiteral("RaceResults/raceresults.dat"), "old log\r\n");
    open();
    m_window->openedFromMainMenu();
    {
        // The archive copy cannot be written in full.
        test::FileSizeLimit limit(4);
        BoxAnswer yes(QStringLiteral("Yes"));
        click(w(), su::clearResults);
    }
    EXPECT_TRUE(child<QLabel>(w(), su::notice)->isVisible());
    EXPECT_TRUE(textOf(w(), su::notice).contains(QStringLiteral("not cleared")));
    EXPECT_EQ(m_root.read(QStringLiteral("RaceResults/raceresults.dat")), QByteArray("old log\r\n"));
}

TEST_F(SetupWindowTest, ExitAndCloseBoxSaveAndLeave)
{
    open();
    QSignalSpy left(m_window.data(), &ChildWindow::left);
    m_root.write(QStringLiteral("system/patrol_info.dat"), QByteArray()); // the close writes it again
    click(w(), su::exitButton);
    EXPECT_EQ(left.count(), 1);
    EXPECT_EQ(registryFile(), Seven);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(m_window.isNull());

    // With the roster check failing only the close box is left, and it leaves too.
    open("\"A\",\"1\",1\r\n");
    EXPECT_FALSE(enabled(su::exitButton));
    QSignalSpy leftAgain(m_window.data(), &ChildWindow::left);
    m_window->close();
    EXPECT_EQ(leftAgain.count(), 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(m_window.isNull());
}

TEST_F(SetupWindowTest, EntryWithAGroupCodeOutsideOneToFiveIsNamed)
{
    open(Seven + "\"ODD\",\"9\",8\r\n");
    const QString notice = textOf(w(), su::notice);
    EXPECT_TRUE(notice.contains(QStringLiteral("ODD"))) << notice.toStdString();
    EXPECT_TRUE(child<QLabel>(w(), su::notice)->isVisible());
    EXPECT_TRUE(registryFile().endsWith("\"ODD\",\"9\",8\r\n"));
    EXPECT_EQ(textOf(w(), su::groupRacers), QStringLiteral("7"));
    EXPECT_EQ(textOf(w(), su::groupHeats), QStringLiteral("16")); // raced with Groups 1-4
    // Looking it up leaves the group options as they were.
    click(w(), su::groupOption[2]);
    pick(QStringLiteral("ODD"));
    EXPECT_EQ(textOf(w(), su::carNumberBox), QStringLiteral("9"));
    EXPECT_TRUE(child<QRadioButton>(w(), su::groupOption[2])->isChecked());
}

TEST_F(SetupWindowTest, TheWindowShowsStartUpsLoadAndRebuildsNothingItself)
{
    m_root.write(QStringLiteral("system/patrol_info.dat"), Seven);
    m_ctx.loadRegistry(); // start-up
    m_root.write(QStringLiteral("SetUp/Group11.dat"), "HAND\r\n");
    m_window = new SetupWindow(m_ctx);
    m_window->show();
    EXPECT_EQ(m_root.read(QStringLiteral("SetUp/Group11.dat")), QByteArray("HAND\r\n"));
    EXPECT_TRUE(selectorNames().contains(QStringLiteral("ANN")));
    EXPECT_EQ(textOf(w(), su::groupRacers), QStringLiteral("7"));
}

TEST_F(SetupWindowTest, UnreadableRegistryIsNeverSavedOver)
{
    m_root.write(QStringLiteral("SetUp/Group1.dat"), "KEPT\r\n");
    QDir().mkpath(registryPath(m_root.root()));
    m_ctx.setUpOpens();
    m_window = new SetupWindow(m_ctx);
    m_window->show();
    EXPECT_TRUE(textOf(w(), su::notice).contains(QStringLiteral("patrol_info.dat")));
    enter(QStringLiteral("NEW"), QStringLiteral("1"));
    EXPECT_TRUE(selectorNames().isEmpty());
    EXPECT_EQ(m_root.read(QStringLiteral("SetUp/Group1.dat")), QByteArray("KEPT\r\n"));
    QSignalSpy left(m_window.data(), &ChildWindow::left);
    m_window->close();
    EXPECT_EQ(left.count(), 1);
    EXPECT_TRUE(QFileInfo(registryPath(m_root.root())).isDir());
}

TEST_F(SetupWindowTest, FailedSaveKeepsTheRacerAndSaysSo)
{
    open();
    // The registry's folder goes away: the save cannot be made.
    const QString system = m_root.root().data(QStringLiteral("system"));
    QDir(system).removeRecursively();
    enter(QStringLiteral("KEPT RACER"), QStringLiteral("4"));
    EXPECT_TRUE(selectorNames().contains(QStringLiteral("KEPT RACER")));
    EXPECT_TRUE(textOf(w(), su::notice).contains(QStringLiteral("patrol_info.dat")));
    // Closing would lose the racer, so the window stays.
    QSignalSpy left(m_window.data(), &ChildWindow::left);
    m_window->close();
    EXPECT_EQ(left.count(), 0);
    EXPECT_TRUE(m_window->isVisible());
    // Once the folder is back the next close saves everything and leaves.
    QDir().mkpath(system);
    m_window->close();
    EXPECT_EQ(left.count(), 1);
    EXPECT_TRUE(registryFile().endsWith("\"KEPT RACER\",\"4\",1\r\n"));
}

TEST_F(SetupWindowTest, AfterARecordedHeatChangesKeepTheHeatsAndARedrawIsTheOfficialsChoice)
{
    open();
    const QString heatsFile = QStringLiteral("Groups1-4/Grp_RaceEvent.dat");
    const QByteArray drawn = m_root.read(heatsFile);
    const QByteArray heat1 = drawn.left(drawn.indexOf('\n') + 1);
    m_root.write(QStringLiteral("Groups1-4/Grp14Results.dat"),
        heat1.left(heat1.lastIndexOf('"') + 1) + ",\"2.50\",\"2.60\",\"2.70\"\r\n");
    delete m_window.data();
    open(registryFile()); // a start-up rebuild
    EXPECT_EQ(m_root.read(heatsFile), drawn);

    enter(QStringLiteral("IVY"), QStringLiteral("8"));
    EXPECT_TRUE(textOf(w(), su::notice)
                    .contains(QStringLiteral("IVY - 8 came to Groups 1-4 after heats were "
                                             "recorded")))
        << textOf(w(), su::notice).toStdString();
    EXPECT_EQ(textOf(w(), su::groupHeats), QStringLiteral("20"));
    EXPECT_TRUE(m_root.read(heatsFile).startsWith(drawn));

    combo()->setEditText(QStringLiteral("ANN"));
    {
        BoxAnswer yes(QStringLiteral("Yes"));
        click(w(), su::deleteRacer);
    }
    EXPECT_TRUE(textOf(w(), su::notice).contains(QStringLiteral("ANN - 1 was withdrawn")));
    EXPECT_EQ(textOf(w(), su::withdrawn),
        QStringLiteral("Withdrawn from Groups 1-4 after racing (no place or award): ANN - 1"));
    EXPECT_EQ(textOf(w(), su::groupHeats), QStringLiteral("20"));

    // Redrawing asks first, naming the archive; No changes nothing.
    const QByteArray kept = m_root.read(heatsFile);
    BoxAnswer no(QStringLiteral("No"));
    click(w(), su::redrawHeats);
    EXPECT_EQ(no.text(),
        QStringLiteral("Groups 1-4 has recorded heats. Draw its heats anew from the racers entered now? Its "
                       "results are archived first as Grp14Results_012107_134502.old and then cleared, and "
                       "every heat of Groups 1-4 is raced again."));
    EXPECT_EQ(m_root.read(heatsFile), kept);
    BoxAnswer yes(QStringLiteral("Yes"));
    click(w(), su::redrawHeats);
    EXPECT_TRUE(textOf(w(), su::notice)
                    .startsWith(QStringLiteral("The heats of Groups 1-4 were drawn anew: 14 "
                                               "heats")))
        << textOf(w(), su::notice).toStdString();
    EXPECT_EQ(textOf(w(), su::groupHeats), QStringLiteral("14"));
    EXPECT_EQ(m_root.read(QStringLiteral("Groups1-4/Grp14Results.dat")), QByteArray());
    EXPECT_FALSE(child<QLabel>(w(), su::withdrawn)->isVisible());
}
