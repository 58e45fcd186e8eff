/*
 * Keeps the phone server supplied with the state of the day and switches that server on and off.
 * Signals from the audience view and the followed racing day lead to publish(), which builds the
 * JSON and hands the server a numbered snapshot; signals that can alter the heats make
 * readProgramme() run first. While the feed is off both do next to nothing, so switching on has to
 * read and publish afresh. The settings are written out as they change, m_note holds the words on
 * the present state, and a timer checks that the served address still exists.
 */
#include "web/PhoneFeed.h"

#include "event/TrackDay.h"
#include "event/audience/AudienceSettings.h"
#include "event/audience/AudienceView.h"
#include "event/core/GroupFiles.h"
#include "event/core/OpenClassFiles.h"
#include "event/day/RacingDay.h"
#include "event/record/HeatResultsFile.h"
#include "event/scoring/ResultsMemory.h"
#include "track/QtTimerSource.h"
#include "track/TimerSource.h"
#include <QElapsedTimer>
#include <QHostAddress>
#include <QMetaObject>

namespace hb {

PhoneFeed::PhoneFeed(TrackDay &context, AudienceView &view, TimerSource *timers, QObject *parent)
    : QObject(parent)
    , m_ctx(context)
    , m_view(view)
    , m_timers(timers ? timers : new QtTimerSource(this))
    , m_settings(readPhoneSettings(context.root))
    , m_addresses(&machineServeAddresses)
{
    // Phones may be served before the display's window is ever opened: the
    // saved "hidden until the awards" holds for them from the start.
    view.setResultsHidden(readAudienceSettings(context.root).resultsHidden);
    m_timers->add({ QString::fromLatin1(AddressTimer), AddressCheckMs, false, false });
    // A timer source passed in may carry other timers too, hence the check of the name.
    connect(m_timers, &TimerSource::timedOut, this, [this](const QString &name) {
        if (name == QLatin1String(AddressTimer))
            checkAddress();
    });
    // A plain change of the view leaves the heats alone, so publishing is enough; new standings
    // can mean a newly recorded heat, so the programme is read again first.
    connect(&view, &AudienceView::changed, this, &PhoneFeed::publishSoon);
    connect(&view, &AudienceView::standingsChanged, this, [this] {
        readProgramme();
        publishSoon();
    });
}

PhoneFeed::~PhoneFeed() = default;

RacingDay *PhoneFeed::day() const
{
    return m_day.data();
}

void PhoneFeed::follow(RacingDay *day)
{
    // Without this an earlier day would go on triggering publications beside the new one. A null
    // day is allowed: the programme becomes empty and is published so.
    if (m_day)
        m_day->disconnect(this);
    m_day = day;
    if (day) {
        auto again = [this] {
            readProgramme();
            publish();
        };
        connect(day, &RacingDay::programmeLoaded, this, again);
        connect(day, &RacingDay::heatShown, this, again);
        connect(day, &RacingDay::heatListShown, this, again);
        connect(day, &RacingDay::heatRecorded, this, again);
    }
    readProgramme();
    publish();
}

void PhoneFeed::readProgramme()
{
    m_programme = {};
    // With phones off nothing is made for them (switching on reads it afresh):
    // the whole programme is read again at every heat shown, which on a long
    // programme made each step through the heats cost as much as all of them.
    if (!m_day || !isOn())
        return;
    const int count = m_day->heatCount();
    m_programme.current = m_day->currentHeat();
    std::vector<HeatResultRecord> records;
    // The regular programmes' results files say which heats are raced, and in what times.
    if (m_day->phase() == DayPhase::RegularHeats) {
        const QString path = m_ctx.racingDay().programme() == Programme::OpenClass
            ? ocResultsPath(m_ctx.root)
            : grp14ResultsPath(m_ctx.root);
        // If the results cannot be had, the records stay empty and each regular heat counts as
        // still to race.
        if (const Result<HeatResults> r = heldHeatResults(m_ctx.work(), path))
            records = r->records;
    }
    // Records are matched by their three entrants, not by heat number, and each is used once. If
    // heats 2 and 7 have the same entrants and there is one record, heat 2 takes it and heat 7
    // stays unraced until a second appears.
    std::vector<bool> used(records.size(), false);
    for (int k = 1; k <= count; ++k) {
        PhoneHeat h;
        h.number = k;
        h.entrants = m_day->entrants(k);
        if (m_day->phase() == DayPhase::RegularHeats) {
            for (size_t i = 0; i < records.size(); ++i) {
                if (!used[i] && records[i].entrants == h.entrants) {
                    used[i] = true;
                    h.raced = true;
                    h.times = records[i].times;
                    break;
                }
            }
        } else {
            // Outside the regular heats no record is consulted: what lies before the current heat
            // counts as raced, without times. With heat 4 current, heats 1 to 3 are raced.
            h.raced = k < m_programme.current;
        }
        m_programme.heats.push_back(h);
    }
}

void PhoneFeed::publish()
{
    if (!isOn())
        return;
    QElapsedTimer took;
    took.start();
    const PhoneOptions options { m_settings.names, m_view.state().resultsHidden };
    // Counts publications, not changes. The same number goes into the JSON and the snapshot, so
    // the two agree.
    ++m_version;
    const QByteArray json = phoneJson(m_version, m_view.state(), m_view.standings(), m_programme, options);
    m_server.publish(makePhoneSnapshot(m_version, json));
    m_lastBuildNs = took.nsecsElapsed();
}

void PhoneFeed::publishSoon()
{
    // Several changes within one turn of the event loop give one publication, made from the state
    // at the time it runs.
    if (m_publishDue)
        return;
    m_publishDue = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before publishing, so a change that arrives during it can queue another.
            m_publishDue = false;
            publish();
        },
        Qt::QueuedConnection);
}

QString PhoneFeed::url() const
{
    if (!isOn())
        return {};
    return QStringLiteral("http://") + QString::fromStdString(m_server.hostText()) + QLatin1Char('/');
}

void PhoneFeed::setAddressSource(std::function<std::vector<ServeAddress>()> source)
{
    m_addresses = std::move(source);
}

Status PhoneFeed::switchOn(const QString &address, quint16 port)
{
    // Under test a free port, so that tests running at once never meet on one.
    m_startWord.clear();
    // Port 0 lets the system choose. The settings below keep the port asked for, not the one
    // chosen.
    const quint16 listen = qEnvironmentVariableIsSet("HEATBOARD_TEST_LISTEN") ? 0 : port;
    const Status s = m_server.start(address, listen, m_limits);
    m_settings.address = address;
    m_settings.port = port;
    if (!s) {
        m_note = s.error().text();
        m_settings.on = false;
        save();
        emit stateChanged();
        return s;
    }
    // The order matters from here: url() needs the running server, and the programme was left
    // empty while the feed was off, so it is read before the first snapshot is built.
    m_settings.on = true;
    m_note = QStringLiteral("Phones on this network open %1").arg(url());
    if (const QString warning = publicAddressWarning(address); !warning.isEmpty())
        m_note += QLatin1Char('\n') + warning;
    readProgramme();
    publish();
    m_timers->start(QString::fromLatin1(AddressTimer));
    save();
    emit stateChanged();
    return {};
}

// Tries the saved address, then the one marked as default, then the first in the list. An empty
// string means the computer has none to offer.
QString PhoneFeed::keptAddress() const
{
    const std::vector<ServeAddress> all = m_addresses();
    for (const ServeAddress &a : all)
        if (a.address == m_settings.address)
            return a.address;
    for (const ServeAddress &a : all)
        if (a.isDefault)
            return a.address;
    return all.empty() ? QString() : all.front().address;
}

Status PhoneFeed::switchOnAtKeptAddress()
{
    const QString address = keptAddress();
    if (address.isEmpty()) {
        m_startWord.clear();
        m_note = QStringLiteral(
            "This computer is on no network phones can reach. Join the hall's Wi-Fi, or start the laptop's "
            "own hotspot, then try again.");
        emit stateChanged();
        return Error { QString(), m_note };
    }
    return switchOn(address, m_settings.port);
}

void PhoneFeed::switchOff()
{
    m_startWord.clear();
    m_timers->stop(QString::fromLatin1(AddressTimer));
    m_server.stop();
    m_settings.on = false;
    // Cleared before save(), which may add a failure message that should remain.
    m_note.clear();
    save();
    emit stateChanged();
}

void PhoneFeed::setNames(PhoneNames names)
{
    if (m_settings.names == names)
        return;
    m_settings.names = names;
    save();
    // Names are part of the JSON, so phones need a new snapshot; while the feed is off this does
    // nothing and the choice is just saved.
    publish();
}

void PhoneFeed::setQrOnDisplay(bool on)
{
    if (m_settings.qrOnDisplay == on)
        return;
    m_settings.qrOnDisplay = on;
    save();
    // The QR code is no part of the phone data, so no snapshot is made.
    emit stateChanged();
}

// Returns the words to show at the start, empty if phones were off. It goes back to exactly the
// saved address and never picks another, unlike switchOnAtKeptAddress().
QString PhoneFeed::resume()
{
    if (!m_settings.on)
        return {};
    const std::vector<ServeAddress> all = m_addresses();
    const bool there = std::any_of(
        all.begin(), all.end(), [&](const ServeAddress &a) { return a.address == m_settings.address; });
    if (!there) {
        m_settings.on = false;
        save();
        m_note = QStringLiteral(
            "Results on phones were on, but %1 is no longer an address of this computer: they are off. "
            "Switch them on again in the Audience Display window.")
                     .arg(m_settings.address);
        m_startWord = m_note;
        emit stateChanged();
        return m_startWord;
    }
    // switchOn() clears m_startWord and emits its own signal before the words exist. They are
    // therefore set afterwards, and the signal is sent once more.
    if (const Status s = switchOn(m_settings.address, m_settings.port); !s)
        m_startWord = QStringLiteral("Results on phones could not be switched on again: ") + s.error().text();
    else
        m_startWord = QStringLiteral("Results on phones are on again at %1").arg(url());
    emit stateChanged();
    return m_startWord;
}

void PhoneFeed::checkAddress()
{
    if (!isOn())
        return;
    const std::vector<ServeAddress> all = m_addresses();
    const bool there = std::any_of(
        all.begin(), all.end(), [&](const ServeAddress &a) { return a.address == m_settings.address; });
    if (there)
        return;
    // The laptop moved to another network (or lost it): the old address serves nobody.
    m_startWord.clear();
    // Unlike switchOff(), this leaves m_settings.on as it is and saves nothing, so a later
    // resume() looks for the address again.
    m_timers->stop(QString::fromLatin1(AddressTimer));
    m_server.stop();
    m_note = QStringLiteral(
        "The address %1 is gone (the network changed): results on phones are off. Choose an address and "
        "switch them on again.")
                 .arg(m_settings.address);
    emit stateChanged();
}

void PhoneFeed::save()
{
    // A failure is added to the note, not returned, so whatever assigns m_note afterwards replaces
    // it.
    if (const Status s = writePhoneSettings(m_ctx.root, m_settings); !s)
        m_note += QStringLiteral("\nThe setting was not saved: ") + s.error().text();
}

QString publicAddressWarning(const QString &address)
{
    // Private and loopback addresses, and an empty one, need no warning and give an empty string.
    if (address.isEmpty() || isPrivateAddress(address) || QHostAddress(address).isLoopback())
        return {};
    return QStringLiteral(
        "Warning: %1 is not a private address; anyone on the internet who can reach it could "
        "open the page. Choose the hall's network address if there is one.")
        .arg(address);
}

PhoneFeed &phoneFeed(TrackDay &context)
{
    AudienceView &view = audienceView(context);
    // One feed per audience view, found among its direct children. The first call creates it with
    // the view as parent, so the view deletes it and callers must not.
    if (auto *f = view.findChild<PhoneFeed *>(QString(), Qt::FindDirectChildrenOnly))
        return *f;
    return *new PhoneFeed(context, view, nullptr, &view);
}

} // namespace hb
