// The phone pages in a real browser while a programme is raced through the
// race console, and the QR code the audience display shows, decoded.

#include "Browser.h"

#include "event/TrackDay.h"
#include "event/audience/AudienceView.h"
#include "files/RecordWriter.h"
#include "ui/AudienceControl.h"
#include "ui/AudienceDisplay.h"
#include "ui/ControlNames.h"
#include "ui/DayWindows.h"
#include "ui/PhoneQrPage.h"
#include "web/PhoneFeed.h"

#include "support/ConsoleFixture.h"
#include "support/GuiHelpers.h"
#include "support/ManualTimerSource.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

using namespace hb;
using namespace hb::test;

namespace {

// A racer's name holding a tag and an ampersand. Put into the page as HTML it would make a b
// element; put in as text it reads exactly as written here.
const QString Markup = QStringLiteral("<b>ANNA</b> & CO");

// An Open Class of seven on the race console, results on phones switched on.
struct PhoneDay {
    // Sets up in the order of a real day: registry, rosters, audience, console, then phones. The
    // last two steps use EXPECT, because a constructor cannot hold gtest's ASSERT macros, which
    // return from the function.
    PhoneDay()
    {
        // Eight records carry car numbers 1 to 7, with number 1 used twice. The accented name is
        // there to check how it is encoded on its way to the phones.
        RecordWriter registry;
        for (int car = 1; car <= 7; ++car)
            registry.record({ Field::text(car == 1 ? Markup : QStringLiteral("RACER %1 SMITH").arg(car)),
                Field::text(QString::number(car)), Field::number(5) });
        // Two racers with one car number (a brother's car raced again).
        registry.record({ Field::text(QStringLiteral("JOS\u00c9 TWIN")), Field::text(QStringLiteral("1")),
            Field::number(5) });
        // The registry is written before buildRosters() and before the console opens, so that the
        // racers are there for both.
        f.root.write(QStringLiteral("system/patrol_info.dat"), registry.take());
        f.buildRosters();
        f.context.audienceOn(&timers);
        console = f.open();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(console));
        feed = &phoneFeed(f.context);
        const Status on = feed->switchOn(QStringLiteral("127.0.0.1"), 8080);
        EXPECT_TRUE(on.ok()) << on.error().text().toStdString();
    }
    // Runs the heat now on the console from start to finish but does not record it; record() has
    // to follow before the next race(). Times come from the car numbers, so the result can be
    // foretold: in any heat the lower number is faster.
    void race()
    {
        f.startHeat();
        std::vector<std::pair<int, char>> reports;
        for (int lane = 1; lane <= 3; ++lane) {
            // The text reads as name, " - ", car number. Section -1 takes the last part, so a name
            // that itself holds " - " does no harm. An empty lane gives 0 and reports nothing.
            const QString entrant = textOf(console, names::console::laneRacer[size_t(lane - 1)]);
            const int car = entrant.section(QStringLiteral(" - "), -1).toInt();
            if (car > 0)
                reports.push_back({ 2500 + 20 * car, char('0' + lane) });
        }
        // The pairs sort by time first, so the lanes report in finishing order. Cars 5, 2 and 7 in
        // lanes 1 to 3 give 2600, 2540 and 2640 ms, reported as lanes 2, 1, 3.
        std::sort(reports.begin(), reports.end());
        for (const auto &[ms, lane] : reports)
            f.report(lane, ms);
        // Moves the clock just past the last finisher. Car 7 is the slowest at 2640 ms, so the
        // report at 4000 below comes after all the lanes.
        f.tick(reports.empty() ? 100 : reports.back().first + 10);
        f.report('*', 4000);
    }
    bool record() { return f.fire(names::console::regularHeatDone); }
    int heatCount() const { return textOf(console, names::console::totalHeats).toInt(); }
    // Fetches what a phone would get at this moment. The Beast calls have no error code and so
    // throw on failure, which gtest reports as a failed test.
    std::string data() const
    {
        QCoreApplication::processEvents(); // the feed publishes once what waits is handled
        namespace beast = boost::beast;
        boost::asio::io_context ioc;
        boost::asio::ip::tcp::socket s(ioc);
        // Asks the server for its port, because the 8080 given to switchOn() need not be the one
        // served under test.
        s.connect({ boost::asio::ip::make_address("127.0.0.1"), feed->server().port() });
        beast::http::request<beast::http::empty_body> req { beast::http::verb::get, "/data.json", 11 };
        req.set(beast::http::field::host, feed->server().hostText());
        beast::http::write(s, req);
        beast::flat_buffer b;
        beast::http::response<beast::http::string_body> res;
        beast::http::read(s, b, res);
        return res.body();
    }

    ConsoleFixture f;
    ManualTimerSource timers;
    RaceControlWindow *console = nullptr;
    PhoneFeed *feed = nullptr;
};

// Turns text into a JavaScript string literal. JSON does the quoting, but a document must be an
// array or object, so the text goes in as an array of one and the brackets are cut off: a"b
// becomes ["a\"b"] and then "a\"b".
QString js(const QString &text)
{
    return QString::fromUtf8(QJsonDocument(QJsonArray { text }).toJson(QJsonDocument::Compact))
        .mid(1)
        .chopped(1);
}

// Shares one Chromium over the whole suite, since starting it is slow. Page state such as size and
// dark mode therefore lasts from one part to the next, and a part that changes it has to put it
// back.
class PhonePages : public ::testing::Test {
protected:
    static void SetUpTestSuite() { browser = new Browser(360, 740); }
    static void TearDownTestSuite()
    {
        delete browser;
        browser = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(browser->ok()) << browser->problem().toStdString(); }
    // Waits until the element holds the text; an element that is not there yet counts as not
    // showing. Both values go into a single arg() call, so a %1 or %2 inside the text is not taken
    // for a placeholder.
    static bool showing(const QString &selector, const QString &text)
    {
        return browser->waitUntil(QStringLiteral("document.querySelector(%1).textContent.indexOf(%2) >= 0")
                                      .arg(js(selector), js(text)));
    }
    void followTheHeatsAsTheyAreRacedWithoutAReload();
    void myRacerByCarNumberShowsANameWithMarkupAsText();
    void hiddenResultsAndCarNumbersOnlyLeaveTheDataAltogether();
    static Browser *browser;
};
Browser *PhonePages::browser = nullptr;

// Opens the page before any programme is loaded and then leaves it alone: what it shows afterwards
// must have reached it through its own updates.
void PhonePages::followTheHeatsAsTheyAreRacedWithoutAReload()
{
    PhoneDay day;
    browser->open(day.feed->url());
    ASSERT_TRUE(showing(QStringLiteral("#waiting"), QStringLiteral("Racing has not started yet.")));
    // A mark on the window object, which a reload would wipe out. It is read back at the very end.
    browser->eval(QStringLiteral("window.sameLoad = 1"));
    click(day.console, names::console::loadOpenClass);
    const int heats = day.heatCount();
    // The checks below need a second heat, both for the line that announces it and for the races
    // that follow.
    ASSERT_GT(heats, 1);
    // The heat's racers, as on the console.
    ASSERT_TRUE(showing(QStringLiteral("#heat"), QStringLiteral("Heat 1 of %1").arg(heats)));
    for (int lane = 1; lane <= 3; ++lane) {
        const QString entrant = textOf(day.console, names::console::laneRacer[size_t(lane - 1)]);
        // A lane may be empty in a heat. For the others section 0 is the name before the first " -
        // ", without the car number.
        if (!entrant.isEmpty()) {
            EXPECT_TRUE(showing(QStringLiteral("#lanes"), entrant.section(QStringLiteral(" - "), 0, 0)))
                << entrant.toStdString();
        }
    }
    // The times as the heat ends, and WINNER in words.
    day.race();
    ASSERT_TRUE(day.record());
    // The first check looks for the element that marks the winner, the second for the word itself,
    // so that the result does not rest on colour alone.
    EXPECT_TRUE(browser->waitUntil(QStringLiteral("document.querySelector('#lanes .winner-word') !== null")));
    EXPECT_TRUE(showing(QStringLiteral("#lanes"), QStringLiteral("WINNER")));
    EXPECT_TRUE(browser->waitUntil(
        QStringLiteral("/[0-9]\\.[0-9][0-9]/.test(document.querySelector('#lanes').textContent)")));
    EXPECT_TRUE(showing(QStringLiteral("#deck-heats"), QStringLiteral("Next: Heat 2")));
    // The lanes as on the track and the audience display: Lane 3 on the left.
    EXPECT_EQ(
        browser
            ->eval(QStringLiteral("Array.prototype.map.call(document.querySelectorAll('#lanes tbody tr'), "
                                  "function (r) { return r.cells[0].textContent; }).join(',')"))
            .toString(),
        QStringLiteral("3,2,1"));
    // Readable at twice the text size, and in the phone's dark mode.
    browser->eval(QStringLiteral("document.documentElement.style.fontSize = '200%'; true"));
    // At double size the page may grow longer but not wider: a document wider than the window
    // would have to be scrolled sideways.
    EXPECT_TRUE(
        browser->eval(QStringLiteral("document.documentElement.scrollWidth <= window.innerWidth")).toBool());
    browser->eval(QStringLiteral("document.documentElement.style.fontSize = ''; true"));
    browser->emulateDarkMode(true);
    // Computed colours come back in rgb() form whatever the stylesheet wrote, hence the comparison
    // with that text. The wait allows for the time the page takes to restyle.
    EXPECT_TRUE(browser->waitUntil(
        QStringLiteral("getComputedStyle(document.body).backgroundColor === 'rgb(17, 17, 17)'")));
    browser->emulateDarkMode(false);
    // Only the heat's result is announced.
    EXPECT_EQ(browser->eval(QStringLiteral("document.querySelectorAll('[aria-live]').length")).toInt(), 1);
    // A screen reader speaks changes inside a live region. One such region, the result, keeps it
    // from reading out the other updates.
    EXPECT_EQ(browser->eval(QStringLiteral("document.querySelector('[aria-live]').id")).toString(),
        QStringLiteral("result"));
    // The rest of the programme, then its standings.
    for (int k = 2; k <= heats; ++k) {
        // Heat 1 is already recorded, so the loop starts at 2 and ends with the last heat, after
        // which the standings can be shown.
        day.race();
        ASSERT_TRUE(day.record()) << k;
    }
    EXPECT_TRUE(showing(QStringLiteral("#standings-tables"), QStringLiteral("Open Class")));
    EXPECT_EQ(browser->eval(QStringLiteral("window.sameLoad")).toInt(), 1); // never reloaded
}

// The link names a car and not a person, so it must find both racers with number 1, and the name
// with a tag in it must come out as plain characters.
void PhonePages::myRacerByCarNumberShowsANameWithMarkupAsText()
{
    PhoneDay day;
    click(day.console, names::console::loadOpenClass);
    day.race();
    ASSERT_TRUE(day.record());
    browser->open(day.feed->url() + QStringLiteral("#car=1"));
    ASSERT_TRUE(showing(QStringLiteral("#racer-days"), Markup + QStringLiteral(" - car 1")));
    // Had the name been set as HTML, the tag would have become a b element under main and the text
    // check above would have failed as well.
    EXPECT_TRUE(browser->eval(QStringLiteral("document.querySelector('main b') === null")).toBool());
    EXPECT_TRUE(browser->eval(QStringLiteral("document.querySelectorAll('#racer-days tbody tr').length >= 1"))
                    .toBool());
    // The manual's pictures, when asked for: HEATBOARD_PHONE_PICTURES=<folder>.
    if (const QString pictures = qEnvironmentVariable("HEATBOARD_PHONE_PICTURES"); !pictures.isEmpty()) {
        for (const auto &[w, h, name] :
            { std::tuple { 360, 740, "phones-360.png" }, std::tuple { 1024, 768, "phones-1024.png" } }) {
            // The emulated size takes effect without a reload, so both pictures show the same page
            // with the same racers.
            browser->resize(w, h);
            browser->eval(QStringLiteral("window.scrollTo(0, 0); true"));
            QFile f(pictures + QLatin1Char('/') + QLatin1String(name));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(browser->screenshot());
        }
        // Back to the size the browser was started with, because the parts that follow use the
        // same browser.
        browser->resize(360, 740);
    }
    // Accepts any state the racer may be in after one heat: "races now, lane 2", "races in 1 heat,
    // lane 3", "races in 4 heats, lane 1" or "all heats raced". Which one it is depends on the
    // heat schedule.
    EXPECT_TRUE(
        browser->waitUntil(QStringLiteral("/races (now|in [0-9]+ heats?), lane [123]|all heats "
                                          "raced/.test(document.querySelector('#racer-days').textContent)")));
    // A car number link shows every racer with that number.
    EXPECT_EQ(
        browser->eval(QStringLiteral("document.querySelectorAll('#racer-days article').length")).toInt(), 2);
    EXPECT_TRUE(showing(QStringLiteral("#racer-days"), QStringLiteral("JOS\u00c9 TWIN - car 1")));
    // The choice stays in the address: picking another racer changes the fragment.
    browser->eval(QStringLiteral(
        "var p = document.querySelector('#racer-pick'); p.selectedIndex = p.options.length - 1; "
        "p.dispatchEvent(new Event('change'))"));
    // Setting selectedIndex from a script fires no change event, so the test sent one itself. The
    // fragment must carry a name as well, because number 1 alone stands for two racers.
    EXPECT_TRUE(browser->waitUntil(QStringLiteral("/^#car=[0-9]+&name=/.test(location.hash)")));
}

// Reads the served data itself and not just the page, since anyone can open /data.json: what is
// hidden must be missing there, not merely left undrawn.
void PhonePages::hiddenResultsAndCarNumbersOnlyLeaveTheDataAltogether()
{
    PhoneDay day;
    click(day.console, names::console::loadOpenClass);
    day.race();
    ASSERT_TRUE(day.record());
    // Taken first as a baseline. Without proof that these keys and names are present when results
    // are shown, their absence later would prove nothing.
    const std::string shown = day.data();
    EXPECT_NE(shown.find("\"place\""), std::string::npos);
    EXPECT_NE(shown.find("\"standings\""), std::string::npos);
    EXPECT_NE(shown.find("\\u003cb\\u003eANNA"), std::string::npos); // escaped for a page
    EXPECT_EQ(shown.find("<b>"), std::string::npos);
    // The registry's Latin-1 name goes out as UTF-8.
    EXPECT_NE(shown.find("JOS\xc3\x89 TWIN"), std::string::npos);

    day.f.context.audience().setResultsHidden(true);
    // data() handles the waiting Qt events before it fetches, so the change just made is published
    // before the request goes out.
    const std::string hidden = day.data();
    for (const char *key : { "\"place\"", "\"winner\"", "\"score\"", "\"standings\"" })
        EXPECT_EQ(hidden.find(key), std::string::npos) << key;
    browser->open(day.feed->url());
    EXPECT_TRUE(showing(QStringLiteral("#hidden-note"), QStringLiteral("Results at the awards")));
    // Beside the note the tables must be truly empty, with no standings left in the document from
    // an earlier update.
    EXPECT_TRUE(
        browser->eval(QStringLiteral("document.querySelector('#standings-tables').children.length === 0"))
            .toBool());

    // The page opened above stays open, so this also checks that the names vanish from phones that
    // have already shown them.
    day.feed->setNames(PhoneNames::CarOnly);
    const std::string cars = day.data();
    EXPECT_EQ(cars.find("RACER"), std::string::npos);
    EXPECT_EQ(cars.find("ANNA"), std::string::npos);
    EXPECT_TRUE(browser->waitUntil(
        QStringLiteral("document.querySelector('#lanes').textContent.indexOf('RACER') < 0")));
    // The check before this one would also pass on an empty table; finding "Car " shows that the
    // lanes are still filled, now with numbers in place of names.
    EXPECT_TRUE(showing(QStringLiteral("#lanes"), QStringLiteral("Car ")));
    day.feed->setNames(PhoneNames::FirstAndInitial);
    // "RACER 2 SMITH" is cut to "RACER S.", the first word and the initial of the last. The quotes
    // in the search make sure that nothing more follows in that value.
    EXPECT_NE(day.data().find("\"RACER S.\""), std::string::npos);
}

// One browser for every case (each opens a day of its own).
TEST_F(PhonePages, FollowADayRacedOnTheConsole)
{
    {
        SCOPED_TRACE("the heats as they are raced, without a reload");
        // An ASSERT that fails inside one of these methods ends that method alone, so the parts
        // after it still run; the trace tells which part a failure came from.
        followTheHeatsAsTheyAreRacedWithoutAReload();
    }
    {
        SCOPED_TRACE("my racer by car number, a name with markup shown as text");
        myRacerByCarNumberShowsANameWithMarkupAsText();
    }
    {
        SCOPED_TRACE("hidden results and car numbers only leave the data");
        hiddenResultsAndCarNumbersOnlyLeaveTheDataAltogether();
    }
}

// Decodes the code from a picture of the whole display, then follows the page through switching
// off, a programme being raced and the standings afterwards.
TEST(PhoneQrCode, TheDisplaysCodeDecodesToTheServedAddress)
{
    const QString zbar = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
    ASSERT_FALSE(zbar.isEmpty()) << "zbarimg is not installed (scripts/install-deps.sh installs zbar-tools)";
    PhoneDay day;
    DayWindows &windows = DayWindows::of(day.f.context);
    windows.control().showDisplay();
    auto *page = windows.display().findChild<PhoneQrPage *>(names::phones::qrPage);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->isVisible()); // between programmes
    // At least a quarter of the display's height: it scans from the back of the hall.
    EXPECT_GE(page->code().width() * int(page->height() * PhoneQrPage::CodeShare / page->code().width()),
        windows.display().height() / 4);
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("display.png"));
    // Grabs the complete display window and not the page alone, so the code is tested at the size
    // and with the surroundings that the hall sees.
    ASSERT_TRUE(windows.display().grab().save(png));
    QProcess p;
    p.start(zbar, { QStringLiteral("--raw"), QStringLiteral("-q"), png });
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput()).trimmed(), day.feed->url());
    EXPECT_TRUE(day.feed->url().startsWith(QStringLiteral("http://127.0.0.1:")));
    // Off: the page goes.
    day.feed->switchOff();
    EXPECT_FALSE(page->isVisible());
    // A programme on the console: the racing pages have the display.
    day.feed->switchOn(QStringLiteral("127.0.0.1"), 8080);
    // Switching on again brings the page back by itself, with no further call to the display.
    EXPECT_TRUE(page->isVisible());
    click(day.console, names::console::loadOpenClass);
    // Loading a programme is enough to take the page away, before any heat has been started.
    EXPECT_FALSE(page->isVisible());
    // After the programme it takes its turn with the standings pages.
    const int heats = day.heatCount();
    // The whole programme is raced from heat 1, because the standings asked for below come after
    // its last heat.
    for (int k = 1; k <= heats; ++k) {
        day.race();
        ASSERT_TRUE(day.record()) << k;
    }
    // No real time passes in this test: a timer runs out when it is fired by name. It is fired
    // once to leave the last heat and again after showStandings(), and then the standings scene
    // must be up.
    day.timers.fire(QString::fromLatin1(AudienceView::LastHeatTimer));
    ASSERT_TRUE(day.f.context.audience().showStandings());
    day.timers.fire(QString::fromLatin1(AudienceView::LastHeatTimer));
    ASSERT_EQ(day.f.context.audience().state().scene, AudienceState::Scene::Standings);
    std::vector<bool> turns;
    for (int i = 0; i < 4; ++i) {
        // The page's state is noted before the timer is fired, so the first entry is the scene as
        // it begins and the later ones follow one, two and three turns.
        turns.push_back(page->isVisible());
        ASSERT_TRUE(day.timers.fire(QString::fromLatin1(AudienceView::RotationTimer)));
    }
    // The standings come first and the code takes every second turn, so the results are seen
    // before the invitation to open them on a phone.
    EXPECT_EQ(turns, (std::vector<bool> { false, true, false, true }));
}

} // namespace
