// "Results on phones" in the audience display's window and on the main menu,
// through their widgets, the word on the race console after a restart, and
// the A4 poster decoded.

#include "event/TrackDay.h"
#include "event/audience/AudienceView.h"
#include "ui/AudienceControl.h"
#include "ui/AudienceDisplay.h"
#include "ui/ControlNames.h"
#include "ui/DayWindows.h"
#include "ui/MainMenu.h"
#include "ui/PhonePoster.h"
#include "ui/PhoneQrPage.h"
#include "ui/ResultsWindow.h"
#include "web/PhoneFeed.h"
#include "web/PhoneSettings.h"

#include "support/ConsoleFixture.h"
#include "support/GuiHelpers.h"
#include "support/ManualTimerSource.h"
#include "support/TestRoot.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPdfWriter>
#include <QProcess>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace hb;
using namespace hb::test;

namespace {

// A day with the audience display on hand-fired timers and its control window shown. The folder
// and the audience are set before DayWindows is asked for, so the windows are built on a context
// that is ready.
struct Placing {
    Placing()
    {
        context.root = root.root();
        context.audienceOn(&timers);
        windows = &DayWindows::of(context);
        windows->showControl();
        window = &windows->control();
    }
    TestRoot root;
    TrackDay context;
    ManualTimerSource timers;
    DayWindows *windows = nullptr;
    QWidget *window = nullptr;
};

// Reads the code in a picture with zbarimg, where --raw leaves out the symbol type, so that the
// bare text can be compared with an address. A tool that is absent or finds no code gives an empty
// string, which fails the comparison.
QString decoded(const QString &png)
{
    QProcess p;
    p.start(QStandardPaths::findExecutable(QStringLiteral("zbarimg")),
        { QStringLiteral("--raw"), QStringLiteral("-q"), png });
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// Follows the switch through on, changed choices and off again, reading the settings back from
// disk at each stage so that the widgets and the kept file are both checked.
TEST(PhoneControls, TheSwitchServesOnTheChosenAddressAndKeepsTheChoices)
{
    Placing w;
    auto *on = child<QCheckBox>(w.window, names::phones::on);
    auto *address = child<QComboBox>(w.window, names::phones::address);
    auto *names = child<QComboBox>(w.window, names::phones::names);
    ASSERT_TRUE(on && address && names);
    // Under test only loopback is offered (and served on a free port).
    ASSERT_EQ(address->count(), 1);
    EXPECT_EQ(address->currentData().toString(), QStringLiteral("127.0.0.1"));
    // There is no address to print while nothing is served, so the poster button waits for the
    // switch.
    EXPECT_FALSE(child<QWidget>(w.window, names::phones::poster)->isEnabled());
    on->click();
    PhoneFeed &feed = phoneFeed(w.context);
    ASSERT_TRUE(feed.isOn());
    EXPECT_EQ(
        textOf(w.window, names::phones::note), QStringLiteral("Phones on this network open ") + feed.url());
    // The address is locked while the server runs on it; it opens again at the end of the test,
    // once the switch is off.
    EXPECT_FALSE(address->isEnabled());
    EXPECT_TRUE(child<QWidget>(w.window, names::phones::poster)->isEnabled());
    names->setCurrentIndex(names->findData(int(PhoneNames::CarOnly)));
    // setCurrentIndex() does not emit activated, which Qt keeps for a choice made by the user, so
    // the test emits it to stand for the official's pick.
    emit names->activated(names->currentIndex());
    const PhoneSettings kept = readPhoneSettings(w.root.root());
    EXPECT_TRUE(kept.on);
    EXPECT_EQ(kept.address, QStringLiteral("127.0.0.1"));
    // The kept port is the wanted 8080, not the free one served under test, so a later start asks
    // for 8080 again.
    EXPECT_EQ(kept.port, 8080);
    EXPECT_EQ(kept.names, PhoneNames::CarOnly);
    // The QR page's switch.
    w.windows->control().showDisplay();
    auto *page = w.windows->display().findChild<PhoneQrPage *>(names::phones::qrPage);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->isVisible());
    // Takes the page off the display and nothing more: the feed is still on until the switch
    // itself is clicked below.
    child<QCheckBox>(w.window, names::phones::qrOnDisplay)->click();
    EXPECT_FALSE(page->isVisible());
    EXPECT_FALSE(readPhoneSettings(w.root.root()).qrOnDisplay);
    on->click();
    EXPECT_FALSE(feed.isOn());
    EXPECT_FALSE(readPhoneSettings(w.root.root()).on);
    EXPECT_TRUE(address->isEnabled());
}

// Makes an address source for setAddressSource(). The lambda holds its own copy of the list, so it
// stays valid after the caller's temporary is gone.
std::function<std::vector<ServeAddress>()> addressesOf(std::vector<ServeAddress> all)
{
    return [all] { return all; };
}

// The menu and the placing window have a checkbox each over one feed. The test switches on from
// one and off from the other to show that neither keeps a state of its own.
TEST(PhoneControls, TheMainMenuSwitchIsThePlacingWindowsSwitch)
{
    TestRoot root;
    TrackDay context;
    context.root = root.root();
    ManualTimerSource timers;
    context.audienceOn(&timers);
    MainMenu menu(context, {});
    menu.show();
    auto *menuSwitch = child<QCheckBox>(&menu, names::mainMenu::phoneResults);
    ASSERT_NE(menuSwitch, nullptr);
    EXPECT_EQ(menuSwitch->text(), QStringLiteral("Results on phones"));
    EXPECT_FALSE(menuSwitch->isChecked());
    menuSwitch->click();
    PhoneFeed &feed = phoneFeed(context);
    // The note is printed on failure because it holds the feed's own reason for staying off.
    ASSERT_TRUE(feed.isOn()) << feed.note().toStdString();
    EXPECT_EQ(readPhoneSettings(root.root()).address, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(menuSwitch->toolTip(), QStringLiteral("Phones on this network open ") + feed.url());
    // The placing window shows the same switch on, and switching it off there unchecks the menu's.
    DayWindows &windows = DayWindows::of(context);
    windows.showControl();
    auto *placingSwitch = child<QCheckBox>(&windows.control(), names::phones::on);
    ASSERT_NE(placingSwitch, nullptr);
    EXPECT_TRUE(placingSwitch->isChecked());
    placingSwitch->click();
    EXPECT_FALSE(feed.isOn());
    EXPECT_FALSE(menuSwitch->isChecked());
    EXPECT_FALSE(readPhoneSettings(root.root()).on);
    // On no network there is nothing to serve on: said, and the switch stays off.
    feed.setAddressSource(addressesOf({}));
    menuSwitch->click();
    EXPECT_FALSE(feed.isOn());
    // The click itself had checked the box, so it must be set back when the feed refuses;
    // otherwise the menu would claim that phones are served.
    EXPECT_FALSE(menuSwitch->isChecked());
    EXPECT_TRUE(textOf(&menu, names::mainMenu::startupNote)
                    .contains(QStringLiteral("This computer is on no network phones can reach.")))
        << textOf(&menu, names::mainMenu::startupNote).toStdString();
}

// Offers four made-up addresses, private and public in both IPv4 and IPv6, and never switches
// phones on: the warning has to come at the choice, before anything is served.
TEST(PhoneControls, APublicAddressIsWarnedAboutInThePlacingWindow)
{
    TestRoot root;
    TrackDay context;
    context.root = root.root();
    ManualTimerSource timers;
    context.audienceOn(&timers);
    phoneFeed(context).setAddressSource(
        addressesOf({ { "wlan0", "192.168.1.20", true, true }, { "eth0", "203.0.113.5", false, false },
            { "eth0", "2001:db8::5", false, false }, { "wlan0", "fd12:3456::7", false, true } }));
    DayWindows &windows = DayWindows::of(context);
    windows.showControl();
    auto *address = child<QComboBox>(&windows.control(), names::phones::address);
    ASSERT_NE(address, nullptr);
    ASSERT_EQ(address->count(), 4);
    const auto warning = [](const char *a) {
        return QStringLiteral("Warning: %1 is not a private address; anyone on the internet who can reach it "
                              "could open the page. Choose the hall's network address if there is one.")
            .arg(QLatin1String(a));
    };
    struct Case {
        const char *address;
        bool warned;
    };
    const Case cases[] = { { "192.168.1.20", false }, { "203.0.113.5", true }, { "2001:db8::5", true },
        { "fd12:3456::7", false } };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.address);
        // Setting the index is enough here, with no activated emitted, so the note has to follow
        // the selection itself. The cases alternate between quiet and warned, which also shows
        // that an old warning is cleared.
        address->setCurrentIndex(address->findData(QString::fromLatin1(c.address)));
        EXPECT_EQ(textOf(&windows.control(), names::phones::note), c.warned ? warning(c.address) : QString());
    }
}

// Plays a restart twice, with kept settings that can be served again and with an address that has
// gone, and looks for the same words on the main menu and on the race console.
TEST(PhoneControls, TheRaceConsoleSaysWhatBecameOfPhonesAfterARestart)
{
    struct Case {
        const char *kept;
        QString word;
    };
    // The first text stops after the colon because the port served under test is not known
    // beforehand. The second address is never offered under test, where loopback is the only one.
    const Case cases[] = {
        { "127.0.0.1", QStringLiteral("Results on phones are on again at http://127.0.0.1:") },
        { "10.42.0.1",
            QStringLiteral("Results on phones were on, but 10.42.0.1 is no longer an address of this "
                           "computer: they are off.") },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kept);
        ConsoleFixture f;
        ManualTimerSource timers;
        f.context.audienceOn(&timers);
        // The settings must be on disk before the main menu is made, since its note is expected to
        // tell what became of them.
        ASSERT_TRUE(writePhoneSettings(
            f.context.root, { true, 8080, QString::fromLatin1(c.kept), PhoneNames::Full, true }));
        // The program starts: the main menu says it, and so does the console opened after.
        MainMenu menu(f.context, {});
        PhoneFeed &feed = phoneFeed(f.context);
        EXPECT_TRUE(textOf(&menu, names::mainMenu::startupNote).contains(c.word))
            << textOf(&menu, names::mainMenu::startupNote).toStdString();
        RaceControlWindow *console = f.open();
        ASSERT_NE(console, nullptr);
        const QString shown = textOf(console, names::console::problems);
        EXPECT_TRUE(shown.contains(c.word)) << shown.toStdString();
        // isVisibleTo() asks whether the label would show with its console, so the check does not
        // depend on the window itself being on the screen.
        EXPECT_TRUE(child<QWidget>(console, names::console::problems)->isVisibleTo(console));
        // The official switching phones again has answered the word.
        if (feed.isOn())
            feed.switchOff();
        else
            feed.switchOn(QStringLiteral("127.0.0.1"), 8080);
        // Either way of switching clears the word: the first case arrives here by switching off,
        // the second by switching on at loopback.
        EXPECT_FALSE(textOf(console, names::console::problems).contains(c.word))
            << textOf(console, names::console::problems).toStdString();
    }
}

// The button can be clicked while phones are off, unlike the poster button in the placing window,
// and answers with what to do first.
TEST(PhoneControls, ThePrintAndExportWindowsPosterAsksForTheServerFirst)
{
    Placing w;
    ResultsWindow results(w.context);
    results.show();
    click(&results, names::phones::posterPdf);
    EXPECT_TRUE(results.message().startsWith(QStringLiteral("Switch results on phones on first")))
        << results.message().toStdString();
}

// Paints the poster to a PDF, turns that into a picture and decodes it, so the code is tested as
// it would look on paper. Both tools are asserted first, so a missing one is not mistaken for a
// bad poster.
TEST(PhoneControls, ThePosterIsAnA4PageWhoseCodeDecodesToTheAddress)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty());
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty());
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("poster.pdf"));
    const QString url = QStringLiteral("http://192.168.1.20:8080/");
    {
        // The writer lives in a block of its own because its destructor finishes the PDF; pdftoppm
        // would otherwise read an incomplete file.
        QPdfWriter writer(pdf);
        writer.setResolution(150);
        ASSERT_TRUE(paintPhonePoster(writer, url, QStringLiteral("PACK 12 DERBY")));
    }
    QProcess p;
    // With -singlefile the picture is named poster.png, with no page number added, which is the
    // name read below.
    p.start(QStandardPaths::findExecutable(QStringLiteral("pdftoppm")),
        { QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-singlefile"),
            pdf, dir.filePath(QStringLiteral("poster")) });
    ASSERT_TRUE(p.waitForFinished(60000));
    const QImage page(dir.filePath(QStringLiteral("poster.png")));
    ASSERT_FALSE(page.isNull());
    // At 100 dots an inch A4 comes to about 827 by 1169 pixels, a ratio of 1.4135 against 297/210
    // = 1.4143. The tolerance takes up this rounding, while a page on its side, near 0.71, fails.
    EXPECT_NEAR(double(page.height()) / page.width(), 297.0 / 210.0, 0.01); // A4 upright
    EXPECT_EQ(decoded(dir.filePath(QStringLiteral("poster.png"))), url);
}

} // namespace
