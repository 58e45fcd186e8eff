/*
 * Checks what phones are told and where they can reach it. The first tests feed hand-built
 * audience states, standings and heats to phoneJson and look for keys and values in the bytes it
 * returns. The next ones give serveAddresses a made-up list of interfaces, and write settings and
 * read them back. The last runs two PhoneFeed objects in turn over one data folder, with addresses
 * and timers under the test's control, so that the settings file is what links the first to the
 * second.
 */
#include "web/PhoneData.h"
#include "event/TrackDay.h"
#include "event/audience/AudienceView.h"
#include "web/PhoneFeed.h"
#include "web/PhoneSettings.h"
#include "web/ServeAddresses.h"

#include "support/ManualTimerSource.h"
#include "support/TestRoot.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>

using namespace hb;
using hb::test::ManualTimerSource;

namespace {

TEST(PhoneData, JsonIsEscapedToStandAnywhereInAPage)
{
    const QByteArray in = QStringLiteral("{\"n\":\"<script>&</script>\u2028\u2029\u00e9\"}").toUtf8();
    EXPECT_EQ(pageSafeJson(in),
        QByteArray("{\"n\":\"\\u003cscript\\u003e\\u0026\\u003c/script\\u003e\\u2028\\u2029\xc3\xa9\"}"));
}

TEST(PhoneData, NamesOnPhones)
{
    struct Case {
        const char *name;
        PhoneNames names;
        const char *shown;
    };
    // The initial comes from the last word, so MARIE is passed over, and the double space before
    // BELL must not yield an empty word. A single name has no initial to add and is shown whole.
    const Case cases[] = {
        { "ANNA BELL", PhoneNames::Full, "ANNA BELL" },
        { "ANNA BELL", PhoneNames::FirstAndInitial, "ANNA B." },
        { "ANNA MARIE  BELL", PhoneNames::FirstAndInitial, "ANNA B." },
        { "PRINCE", PhoneNames::FirstAndInitial, "PRINCE" },
        { "ANNA BELL", PhoneNames::CarOnly, "" },
    };
    for (const Case &c : cases)
        EXPECT_EQ(phoneName(QString::fromLatin1(c.name), c.names), QString::fromLatin1(c.shown)) << c.name;
}

TEST(PhoneData, HiddenResultsLeavePlacesAndScoresOutOfTheData)
{
    AudienceState a;
    a.scene = AudienceState::Scene::Racing;
    a.lanes[0] = { 3, false, QStringLiteral("ANNA BELL"), QStringLiteral("7"), QStringLiteral("2.61"),
        QStringLiteral("1st"), QStringLiteral("180.0 mph"), true, QString() };
    Standings s;
    StandingsTable t;
    t.title = QStringLiteral("Tigers");
    t.places.push_back({ 1, {}, QStringLiteral("ANNA BELL - 7"), QStringLiteral("ANNA BELL"),
        QStringLiteral("7"), QStringLiteral("2.610"), {}, false });
    s.groups.push_back(t);
    PhoneProgramme p;
    p.current = 2;
    PhoneHeat first;
    first.number = 1;
    first.entrants[0] = QStringLiteral("ANNA BELL - 7");
    first.times[0] = QStringLiteral("2.61");
    first.raced = true;
    PhoneHeat second;
    // Car 7 has raced heat 1 and stands at index 1 of heat 2, which is not raced yet. That gives
    // nextHeat 2, nextLane 2 (the index plus one) and toRace 1 in the open data below.
    second.number = 2;
    second.entrants[1] = QStringLiteral("ANNA BELL - 7");
    p.heats = { first, second };
    // The open data comes first to show that this input does produce these keys; otherwise their
    // absence from the hidden data would prove nothing.
    const QByteArray open = phoneJson(1, a, s, p, { PhoneNames::Full, false });
    for (const char *key : { "\"place\":\"1st\"", "\"winner\":true", "\"score\":\"2.610\"", "\"standings\"",
             "\"nextHeat\":2", "\"nextLane\":2", "\"toRace\":1" })
        EXPECT_TRUE(open.contains(key)) << key << "\n" << open.toStdString();
    const QByteArray hidden = phoneJson(2, a, s, p, { PhoneNames::Full, true });
    // The bare value 1st is looked for as well as the keys, so a place cannot slip through under
    // some other key.
    for (const char *key : { "\"place\"", "\"winner\"", "\"score\"", "\"standings\"", "1st" })
        EXPECT_FALSE(hidden.contains(key)) << key;
    EXPECT_TRUE(hidden.contains("\"time\":\"2.61\"")); // times only, as on the display
    // The name was put into the lane, the standings and the heats, and this one search covers all
    // three.
    const QByteArray cars = phoneJson(3, a, s, p, { PhoneNames::CarOnly, false });
    EXPECT_FALSE(cars.contains("ANNA"));
}

// The phone's Now racing says a partial re-run's words on a line of their own,
// and nothing once the heat is recorded.
TEST(PhoneData, APartialRerunsWordsStandApartFromTheHeat)
{
    struct Case {
        const char *caption;
        const char *note;
        const char *heat;
        const char *rerun;
    };
    // The caption carries the note after a colon, as the display shows it. The phone's heat is
    // what remains once the note and the colon are taken off.
    const Case cases[] = {
        { "Heat 3 of 12: Lane 2 re-run; lanes 1 and 3 kept", "Lane 2 re-run; lanes 1 and 3 kept",
            "Heat 3 of 12", "Lane 2 re-run; lanes 1 and 3 kept" },
        { "Heat 3 of 12: Lanes 1 and 3 re-run; lane 2 kept", "Lanes 1 and 3 re-run; lane 2 kept",
            "Heat 3 of 12", "Lanes 1 and 3 re-run; lane 2 kept" },
        { "Heat 4 of 12", "", "Heat 4 of 12", "" },
    };
    for (const Case &c : cases) {
        AudienceState a;
        a.scene = AudienceState::Scene::Racing;
        a.heatCaption = QString::fromUtf8(c.caption);
        a.rerunNote = QString::fromUtf8(c.note);
        const QJsonObject j = QJsonDocument::fromJson(phoneJson(1, a, {}, {}, {})).object();
        EXPECT_EQ(j.value(QStringLiteral("heat")).toString(), QString::fromUtf8(c.heat)) << c.caption;
        // A missing key also reads as an empty string, so the last case holds whether rerun is
        // left out or sent empty.
        EXPECT_EQ(j.value(QStringLiteral("rerun")).toString(), QString::fromUtf8(c.rerun)) << c.caption;
    }
}

TEST(ServeAddresses, LeavesOutWhatPhonesCannotReachAndPicksTheDefaultRoutesPrivateAddress)
{
    // The two flags are loopback and up. Loopback, link-local, container, virtual machine and
    // tunnel addresses are to be dropped along with the interface that is down, which leaves five
    // of the fourteen in their given order.
    const std::vector<InterfaceAddress> all = {
        { "lo", "127.0.0.1", true, true },
        { "lo", "::1", true, true },
        { "eth0", "169.254.10.2", false, true },
        { "eth0", "fe80::1", false, true },
        { "docker0", "172.17.0.1", false, true },
        { "virbr0", "192.168.122.1", false, true },
        { "tun0", "10.8.0.2", false, true },
        { "wg0", "10.9.0.2", false, true },
        { "eth1", "192.168.5.5", false, false }, // down
        { "enp3s0", "192.168.1.30", false, true },
        { "wlp2s0", "203.0.113.9", false, true },
        { "wlp2s0", "10.42.0.1", false, true },
        { "wlp2s0", "fd00::5", false, true },
        { "wlp2s0", "2001:db8::5", false, true },
    };
    const std::vector<ServeAddress> out = serveAddresses(all, QStringLiteral("wlp2s0"));
    QStringList captions;
    QString chosen;
    for (const ServeAddress &a : out) {
        // The test adds the word public itself, so that one list comparison checks order, caption
        // and the private flag together.
        captions << a.caption() + (a.isPrivate ? QString() : QStringLiteral(" (public)"));
        if (a.isDefault)
            chosen = a.address;
    }
    EXPECT_EQ(captions,
        (QStringList { QStringLiteral("enp3s0: 192.168.1.30"), QStringLiteral("wlp2s0: 203.0.113.9 (public)"),
            QStringLiteral("wlp2s0: 10.42.0.1"), QStringLiteral("wlp2s0: fd00::5"),
            QStringLiteral("wlp2s0: 2001:db8::5 (public)") }));
    EXPECT_EQ(chosen, QStringLiteral("10.42.0.1"));
    // No default route: the first private address.
    for (const ServeAddress &a : serveAddresses(all, QString()))
        EXPECT_EQ(a.isDefault, a.address == QLatin1String("192.168.1.30")) << a.address.toStdString();
    // An IPv6 address needs brackets in a URL, where a colon would otherwise be taken to begin the
    // port.
    EXPECT_EQ(urlHost(QStringLiteral("fd00::5")), QStringLiteral("[fd00::5]"));
    EXPECT_EQ(urlHost(QStringLiteral("10.42.0.1")), QStringLiteral("10.42.0.1"));
}

TEST(PhoneSettings, KeptBesideTheDisplaysSettings)
{
    test::TestRoot root;
    // Nothing has been written yet, so reading has to give the defaults.
    EXPECT_EQ(readPhoneSettings(root.root()), PhoneSettings {});
    PhoneSettings s { true, 8181, QStringLiteral("10.42.0.1"), PhoneNames::CarOnly, false };
    ASSERT_TRUE(writePhoneSettings(root.root(), s));
    EXPECT_EQ(readPhoneSettings(root.root()), s);
}

} // namespace

namespace {

// One day's folder, context and timers, outliving the feeds made over them, so that a second feed
// finds the settings the first one left.
struct FeedDay {
    FeedDay() { context.root = root.root(); }
    test::TestRoot root;
    TrackDay context;
    ManualTimerSource timers;
};

std::function<std::vector<ServeAddress>()> only(const char *address)
{
    // The address is captured as a QString of its own, so the function does not depend on the
    // caller's pointer. Its list goes to the feed directly, not through serveAddresses, which
    // would drop a loopback address.
    return [a = QString::fromLatin1(address)] {
        return std::vector<ServeAddress> { { "lo", a, true, true } };
    };
}

TEST(PhoneFeed, ComesBackOnAfterARestartOnlyWhileItsAddressExists)
{
    FeedDay day;
    ASSERT_TRUE(writePhoneSettings(
        day.root.root(), { true, 8080, QStringLiteral("127.0.0.1"), PhoneNames::Full, true }));
    {
        AudienceView &view = day.context.audienceOn(&day.timers);
        PhoneFeed feed(day.context, view, &day.timers);
        // Set before resume, which looks for the saved address in this list.
        feed.setAddressSource(only("127.0.0.1"));
        const QString word = feed.resume();
        EXPECT_TRUE(feed.isOn());
        EXPECT_TRUE(word.startsWith(QStringLiteral("Results on phones are on again at http://127.0.0.1:")))
            << word.toStdString();
        // The laptop leaves that network: noticed, said, and off.
        feed.setAddressSource(only("10.42.0.1"));
        // Fired by hand, so the address is looked at again now and not after a real wait.
        ASSERT_TRUE(day.timers.fire(QString::fromLatin1(PhoneFeed::AddressTimer)));
        EXPECT_FALSE(feed.isOn());
        EXPECT_NE(feed.note().indexOf(QStringLiteral("127.0.0.1 is gone")), -1) << feed.note().toStdString();
    }
    {
        // The first feed is destroyed by now, and this one starts from the settings file alone, as
        // after a restart.
        AudienceView &view = day.context.audienceOn(&day.timers);
        PhoneFeed feed(day.context, view, &day.timers);
        feed.setAddressSource(only("10.42.0.1"));
        const QString word = feed.resume(); // it was still on in the settings
        EXPECT_FALSE(feed.isOn());
        EXPECT_NE(word.indexOf(QStringLiteral("no longer an address of this computer")), -1)
            << word.toStdString();
        // The failed resume also saves the feed as off, so a later start will not try that address
        // again.
        EXPECT_FALSE(readPhoneSettings(day.root.root()).on);
    }
}

} // namespace
