// Set-Up's Event page, through its widgets: each setting written into
// setup.ini in its place (the file compared byte for byte with the expected
// one), the rest of the file kept, and the new settings in effect at once.

#include "event/PortInUse.h"
#include "event/TrackDay.h"
#include "event/audience/AudienceView.h"
#include "files/AtomicFile.h"
#include "files/SiteConfig.h"
#include "support/FakeClock.h"
#include "support/GuiHelpers.h"
#include "support/ModalAnswer.h"
#include "support/TestRoot.h"
#include "ui/ControlNames.h"
#include "ui/MainMenu.h"
#include "ui/RaceControlWindow.h"
#include "ui/Windows.h"

#include <QApplication>
#include <QCheckBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <memory>

using namespace hb;
using namespace hb::test;
namespace su = hb::names::setup;

namespace {

const QString SetupIni = QStringLiteral("system/setup.ini");
// Once this sheet is under the root, saving a changed group name asks first.
const QString StandingsSheet = QStringLiteral("Groups1-4/Grp14Stand.dat");

// Seven racers in Groups 1-2, so the Set-Up window may be left.
const QByteArray Registry = "\"ANN\",\"1\",1\r\n\"BOB\",\"2\",1\r\n\"CY\",\"3\",1\r\n\"DEE\",\"4\",2\r\n"
                            "\"ED\",\"5\",2\r\n\"FAY\",\"6\",2\r\n\"GUS\",\"7\",1\r\n";

// countTempFiles is a plain function with no state of its own, so its count lives here. A test
// sets it to zero before installing the observer.
int g_tempFiles = 0;
void countTempFiles(FileEvent event, const QString &)
{
    if (event == FileEvent::TempCreated)
        ++g_tempFiles;
}

// A program started on the hand-kept setup.ini, its Set-Up window showing the Event page.
struct Program {
    // Files and context must be ready before the menu is built: setup.ini and the registry are
    // written, the root and clock set, the settings read and the registry loaded. ASSERT_NE
    // returns from the function it stands in, so this has to be a void method and cannot be the
    // constructor, and a failure here does not end the calling test.
    void start(const QByteArray &ini = fixture(QStringLiteral("setup/site/hand.ini")))
    {
        m_root.write(SetupIni, ini);
        m_root.write(QStringLiteral("system/patrol_info.dat"), Registry);
        m_ctx.root = m_root.root();
        m_ctx.clock = &m_clock;
        m_ctx.site = readSiteConfig(m_root.root().data(SetupIni));
        // The port names a path under the test root that is not created, so no real device is
        // opened.
        m_ctx.serialPort = m_root.root().path(QStringLiteral("no-such-port"));
        m_ctx.loadRegistry(); // as every start does, before any window
        m_menu = std::make_unique<MainMenu>(m_ctx, standardWindows());
        child<QPushButton>(m_menu.get(), names::mainMenu::openSetup)->click();
        m_setup = m_menu->setupWindow();
        ASSERT_NE(m_setup, nullptr);
        m_setup->show();
        click(m_setup, su::eventPage);
    }
    // The console was made with new in openConsole, so it is deleted here, while the context it
    // was given still lives. If no console was opened the pointer is null and the delete does
    // nothing. The observer is global and would go on counting in later tests if it were left
    // installed.
    ~Program()
    {
        delete m_console.data();
        setFileEventObserver(nullptr);
    }

    QWidget *w() const { return m_setup; }
    QByteArray file() const { return m_root.read(SetupIni); }
    QString note() const { return textOf(w(), su::eventNote); }
    QCheckBox *simulate() const { return child<QCheckBox>(w(), su::simulateMode); }
    void save() { click(w(), su::saveEvent); }
    // The console works on the same context as the Set-Up window, which is how a saved setting can
    // reach it. Call this once per Program: a second call would overwrite m_console, and the first
    // window would not be deleted.
    QWidget *openConsole()
    {
        m_console = new RaceControlWindow(m_ctx);
        m_console->show();
        return m_console;
    }

    // The order of these members matters. They are destroyed from last to first, so the menu goes
    // before the context, and the context before the clock it points to and the root.
    TestRoot m_root;
    FakeClock m_clock;
    TrackDay m_ctx;
    std::unique_ptr<MainMenu> m_menu;
    QPointer<QWidget> m_setup;
    QPointer<QWidget> m_console;
};

// Tests that run through a table make a local Program for each row instead and leave the inherited
// one unstarted.
class EventPage : public ::testing::Test, public Program { };

} // namespace

TEST_F(EventPage, ShowsTheSettingsInEffect)
{
    start();
    // The fixture stores the accented letters in Latin-1, while the literal here is UTF-8, so both
    // have to be decoded before they can be equal.
    EXPECT_EQ(textOf(w(), su::placeBox), QString::fromUtf8("Salle des Fêtes, Québec"));
    EXPECT_EQ(textOf(w(), su::unitNumberBox), QStringLiteral("042"));
    EXPECT_EQ(textOf(w(), su::regionBox), QStringLiteral("North Shore"));
    const char *groups[] = { "Beavers", "Cubs", "Scouts", "Venturers" };
    for (size_t g = 0; g < 4; ++g) {
        EXPECT_EQ(textOf(w(), su::groupNameBox[g]), QLatin1String(groups[g]));
        // The group options of the Racers page are the groups' names.
        EXPECT_EQ(textOf(w(), su::groupOption[g]), QLatin1String(groups[g]));
    }
    EXPECT_EQ(textOf(w(), su::groupOption[4]), QStringLiteral("OPEN"));
    EXPECT_FALSE(simulate()->isChecked()); // "02" is off
    EXPECT_FALSE(child<QWidget>(w(), su::eventNote)->isVisible());
}

TEST_F(EventPage, EachSettingIsWrittenInItsPlaceAndEveryOtherByteIsKept)
{
    // A row changes one setting of hand.ini and names the complete file expected afterwards, so a
    // stray change elsewhere in the file fails the row too.
    const struct {
        QLatin1StringView box; // empty: the simulate mode box
        const char *text;
        const char *expected;
    } cases[] = {
        { su::placeBox, "Town Hall", "hand_place.ini" },
        { su::unitNumberBox, "7", "hand_unit.ini" },
        { su::regionBox, "South Shore", "hand_region.ini" }, // an unquoted value is quoted now
        { su::groupNameBox[0], "Biber & Co", "hand_group1.ini" },
        { su::groupNameBox[1], "Wolves", "hand_group2.ini" }, // a line ended by LF alone keeps it
        { su::groupNameBox[2], "Explorers", "hand_group3.ini" },
        { su::groupNameBox[3], "Rovers", "hand_group4.ini" },
        { {}, nullptr, "hand_simulate.ini" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.expected);
        // A new root for each row: a setting saved by one row would otherwise still be in the file
        // when the next is compared, and the expected files hold one change each.
        Program page;
        page.start();
        // The row without text clicks the box instead. hand.ini starts with simulate mode off, so
        // one click turns it on.
        if (c.text)
            type(page.w(), c.box, QLatin1String(c.text));
        else
            page.simulate()->click();
        page.save();
        EXPECT_EQ(page.file(), fixture(QStringLiteral("setup/site/") + QLatin1String(c.expected)));
        EXPECT_EQ(
            page.note(), QStringLiteral("The event settings were saved in setup.ini and are in effect."));
        // What was written is what a start reads.
        const SiteConfig read = readSiteConfig(page.m_root.root().data(SetupIni));
        EXPECT_TRUE(read.problem.isEmpty()) << read.problem.toStdString();
        // The port is not among the settings changed here. It has to survive the save as the file
        // had it, not as the path that start() put into the context.
        EXPECT_EQ(read.serialPort, QStringLiteral("/dev/ttyUSB0"));
        // The line of this name ends in LF alone, so reading it back shows that the saved line can
        // still be parsed.
        if (c.text && c.box == su::groupNameBox[1]) {
            EXPECT_EQ(read.groupNames[1], QStringLiteral("Wolves"));
        }
        if (!c.text) {
            EXPECT_TRUE(read.simulate);
        }
    }
}

TEST_F(EventPage, AnUnchangedPageRewritesNothing)
{
    start();
    const QByteArray before = file();
    // Counting begins after start(), so files written while the program opens are left out.
    g_tempFiles = 0;
    setFileEventObserver(countTempFiles);
    save(); // nothing touched
    type(w(), su::regionBox, QStringLiteral("North Shore")); // typed again as it was
    // Two clicks bring the box back to where it was. The page must compare values with the
    // settings in effect, not remember that something was touched.
    simulate()->click();
    simulate()->click();
    save();
    // Equal bytes alone would not tell a rewrite with the same content from no write at all; the
    // count of temporary files does.
    EXPECT_EQ(g_tempFiles, 0);
    EXPECT_EQ(file(), before);
    EXPECT_EQ(note(), QStringLiteral("Nothing to save: these are the settings in effect."));
}

TEST_F(EventPage, SiteTextsTakeEffectAtOnceOnTheMainMenuAndTheAudienceDisplay)
{
    start();
    QWidget *menu = m_menu.get();
    EXPECT_EQ(audienceView(m_ctx).state().siteTitle, QString::fromUtf8("Salle des Fêtes, Québec"));
    type(w(), su::placeBox, QStringLiteral("Town Hall"));
    type(w(), su::unitNumberBox, QStringLiteral("7"));
    type(w(), su::regionBox, QStringLiteral("South <b>Shore</b>"));
    save();
    EXPECT_EQ(textOf(menu, names::mainMenu::place), QStringLiteral("Town Hall"));
    EXPECT_EQ(textOf(menu, names::mainMenu::unitNumber), QStringLiteral("OUTPOST# 7"));
    EXPECT_EQ(textOf(menu, names::mainMenu::region), QStringLiteral("South <b>Shore</b>"));
    // By default a QLabel guesses whether its text is rich, and would show this region in bold
    // type instead of with its tags.
    EXPECT_EQ(child<QLabel>(menu, names::mainMenu::region)->textFormat(), Qt::PlainText);
    EXPECT_EQ(audienceView(m_ctx).state().siteTitle, QStringLiteral("Town Hall"));
    EXPECT_EQ(
        audienceView(m_ctx).state().siteSubtitle, QString::fromUtf8("OUTPOST# 7  ·  South <b>Shore</b>"));
    EXPECT_EQ(m_ctx.site.placeLine, QStringLiteral("Town Hall"));
}

TEST_F(EventPage, GroupNamesTakeEffectAtOnceWhileNoStandingsAreWritten)
{
    start();
    QWidget *console = openConsole();
    console->hide(); // left by its Exit button: loaded, not open
    type(w(), su::groupNameBox[0], QStringLiteral("Biber & Co"));
    type(w(), su::groupNameBox[3], QStringLiteral("Rovers"));
    save();
    // No standings sheet exists in this test, so the save has nothing to ask.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(m_ctx.site.groupNames[0], QStringLiteral("Biber & Co"));
    EXPECT_EQ(m_ctx.site.groupNames[3], QStringLiteral("Rovers"));
    EXPECT_EQ(textOf(w(), su::groupHeading[0]), QStringLiteral("Biber & Co"));
    EXPECT_EQ(textOf(w(), su::groupHeading[3]), QStringLiteral("Rovers"));
    // An & stays a letter on the option, not a shortcut key.
    EXPECT_EQ(textOf(w(), su::groupOption[0]), QStringLiteral("Biber && Co"));
    EXPECT_EQ(textOf(w(), su::groupOption[3]), QStringLiteral("Rovers"));
    // The hidden console can be shown again without being rebuilt, so its headings have to change
    // while it is out of sight.
    EXPECT_EQ(textOf(console, names::console::resultsHeading[0]), QStringLiteral("Biber & Co"));
    EXPECT_EQ(textOf(console, names::console::resultsHeading[3]), QStringLiteral("Rovers"));
    EXPECT_EQ(textOf(console, names::console::resultsHeading[1]), QStringLiteral("Cubs"));
}

TEST_F(EventPage, GroupNamesAfterStandingsWereWrittenChangeOnlyOnTheOfficialsWord)
{
    start();
    // The sheet appears after the program has started, so the save has to look for it on disk at
    // that moment.
    m_root.write(StandingsSheet, "01-21-2007 13:45\r\nBeavers : Standings\r\n");
    const QByteArray before = file();
    type(w(), su::groupNameBox[0], QStringLiteral("Biber"));
    type(w(), su::placeBox, QStringLiteral("Town Hall"));

    {
        // The answer must be in place before save(), which does not return while the question
        // stands open.
        BoxAnswer no(QStringLiteral("No"));
        save();
        EXPECT_TRUE(no.text().contains(QStringLiteral("Grp14Stand.dat"))) << no.text().toStdString();
        EXPECT_TRUE(no.text().contains(QStringLiteral("Change the group names now?")))
            << no.text().toStdString();
        EXPECT_EQ(no.defaultButton(), QStringLiteral("No"));
    }
    EXPECT_EQ(file(), before);
    EXPECT_EQ(m_ctx.site.groupNames[0], QStringLiteral("Beavers"));
    // The place was changed together with the group name. Answering No holds back both, so a save
    // is never half done here.
    EXPECT_EQ(m_ctx.site.placeLine, QString::fromUtf8("Salle des Fêtes, Québec"));
    EXPECT_EQ(note(), QStringLiteral("Nothing was saved: the group names stay as they are."));
    EXPECT_EQ(textOf(w(), su::groupNameBox[0]), QStringLiteral("Biber")); // kept for another try

    {
        BoxAnswer yes(QStringLiteral("Yes"));
        // The boxes still hold Biber and Town Hall from the refused try, so nothing is typed
        // again.
        save();
    }
    EXPECT_EQ(m_ctx.site.groupNames[0], QStringLiteral("Biber"));
    EXPECT_EQ(textOf(w(), su::groupHeading[0]), QStringLiteral("Biber"));
    EXPECT_EQ(readSiteConfig(m_root.root().data(SetupIni)).groupNames[0], QStringLiteral("Biber"));
    EXPECT_TRUE(note().contains(QStringLiteral("Grp14Stand.dat keeps the old group names")))
        << note().toStdString();

    // The site texts alone are no question.
    type(w(), su::placeBox, QStringLiteral("Old Mill"));
    // The sheet still exists and no answer is arranged, so this save has to go through without a
    // question.
    save();
    EXPECT_EQ(m_ctx.site.placeLine, QStringLiteral("Old Mill"));
}

TEST_F(EventPage, SimulateModeIsRefusedInWordsWhileRaceControlIsOpen)
{
    start();
    QWidget *console = openConsole();
    const QByteArray before = file();
    simulate()->click();
    save();
    EXPECT_EQ(file(), before);
    EXPECT_FALSE(m_ctx.site.simulate);
    EXPECT_TRUE(note().startsWith(QStringLiteral("Nothing was saved.\nSimulate mode can be changed only "
                                                 "while Race Control is closed")))
        << note().toStdString();
    EXPECT_FALSE(child<QWidget>(console, names::console::simulateModeNote)->isVisible());

    // Race Control left: the change is saved, and the console shows it when it opens again.
    console->close();
    // The refused change is still ticked on the page, so closing the console is enough and the box
    // is not clicked again.
    save();
    EXPECT_TRUE(m_ctx.site.simulate);
    EXPECT_EQ(file(), fixture(QStringLiteral("setup/site/hand_simulate.ini")));
    // This is the same console object, not a new one, so it has to take up the mode when it is
    // shown.
    console->show();
    EXPECT_TRUE(child<QWidget>(console, names::console::simulateModeNote)->isVisible());
}

TEST_F(EventPage, AFileEditedAsUtf8MeanwhileIsWrittenBackInLatin1)
{
    start();
    // A text editor saved it as UTF-8 while the program ran.
    m_root.write(SetupIni, QString::fromLatin1(fixture(QStringLiteral("setup/site/hand.ini"))).toUtf8());
    type(w(), su::groupNameBox[1], QStringLiteral("Wolves"));
    save();
    // This is the file expected when setup.ini had stayed in Latin-1. An é takes two bytes in
    // UTF-8 and one in Latin-1, so a missed conversion shows in the comparison.
    EXPECT_EQ(file(), fixture(QStringLiteral("setup/site/hand_group2.ini")));
    EXPECT_TRUE(note().contains(QStringLiteral("UTF-8"))) << note().toStdString();
}

TEST_F(EventPage, TextTheFileCannotHoldIsRefusedInWords)
{
    // Two spaces count as an empty name, and "cubs" collides with the "Cubs" of Group 2 because
    // case is ignored. A refusal gives the reason in words and leaves the file untouched.
    const struct {
        QLatin1StringView box;
        QString text;
        const char *words;
    } cases[] = {
        { su::placeBox, QString::fromUtf8("Snow ☃ Hall"),
            "The place \"Snow ☃ Hall\" cannot be stored: the character \"☃\" is not in the files' character "
            "set (Latin-1)." },
        { su::regionBox, QStringLiteral("The \"Big\" Woods"),
            "The region cannot hold a double quote (\"): setup.ini keeps each text between two." },
        { su::groupNameBox[2], QStringLiteral("  "),
            "The name of Group 3 cannot be empty: it heads the group's roster and standings." },
        { su::groupNameBox[2], QStringLiteral("cubs"), "Groups 2 and 3 cannot both be called cubs." },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.words);
        Program page;
        page.start();
        const QByteArray before = page.file();
        // The text is set directly because simulated key clicks cannot type a character such as
        // the snowman.
        child<QLineEdit>(page.w(), c.box)->setText(c.text);
        page.save();
        EXPECT_EQ(page.note(), QStringLiteral("Nothing was saved.\n") + QString::fromUtf8(c.words));
        EXPECT_EQ(page.file(), before);
    }
}

TEST_F(EventPage, ThePortInUseIsShownWithWhereItWasNamed)
{
    start();
    EXPECT_TRUE(textOf(w(), su::portInUse)
                    .startsWith(QStringLiteral("Track controller port: ") + portInUseWords(m_ctx) + u'.'))
        << textOf(w(), su::portInUse).toStdString();
    const struct {
        TrackDay::PortSource source;
        const char *words;
    } cases[] = {
        { TrackDay::PortSource::CommandLine, "/dev/ttyACM0, from --port on the command line" },
        { TrackDay::PortSource::TimerSettings, "/dev/ttyACM0, from the timer settings of the Control Panel" },
        { TrackDay::PortSource::SiteSettings, "/dev/ttyACM0, from setup.ini, the site settings" },
    };
    for (const auto &c : cases) {
        // The wording depends on the port and its source alone, so a bare context without a window
        // is enough.
        TrackDay context;
        context.serialPort = QStringLiteral("/dev/ttyACM0");
        context.serialPortSource = c.source;
        EXPECT_EQ(portInUseWords(context), QLatin1String(c.words));
    }
}
