#pragma once

#include "event/TrackDay.h"
#include "files/Result.h"
#include "web/PhoneData.h"
#include "web/PhoneServer.h"
#include "web/PhoneSettings.h"
#include "web/ServeAddresses.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

namespace hb {

class AudienceView;
class RacingDay;
class TimerSource;

// "Results on phones": the server, its settings, and the snapshots it is fed.
// Each change of what the audience sees (and each heat recorded) makes a new
// immutable snapshot here on the program's thread, which is handed to the
// server's thread without waiting for it.
class PhoneFeed : public QObject {
    Q_OBJECT
public:
    static constexpr const char *AddressTimer = "PhoneAddressCheck";
    static constexpr int AddressCheckMs = 5000;

    // timers: nullptr makes Qt timers of its own.
    PhoneFeed(
        TrackDay &context, AudienceView &view, TimerSource *timers = nullptr, QObject *parent = nullptr);
    ~PhoneFeed() override;

    // Where the programme's heats come from (the race console's day).
    void follow(RacingDay *day);

    const PhoneSettings &settings() const { return m_settings; }
    bool isOn() const { return m_server.running(); }
    // "http://192.168.1.20:8080/" while on.
    QString url() const;
    // What the official should know: the address served, a warning, a failure.
    QString note() const { return m_note; }

    // Switches on at the address and port given, and keeps them; says in
    // plain words why it could not.
    Status switchOn(const QString &address, quint16 port);
    // Switches on where it was kept (or at the default address when that one
    // is gone), as the main menu's switch does.
    Status switchOnAtKeptAddress();
    // The address the switch serves on when no other is chosen: the kept one
    // while it exists, else the default; empty on no network.
    QString keptAddress() const;
    void switchOff();
    void setNames(PhoneNames names);
    void setQrOnDisplay(bool on);
    // At start: on again when it was on and its address still exists. The
    // word for the official (empty when it was off).
    QString resume();
    // That word, kept for the race console until the switch is used again.
    QString startWord() const { return m_startWord; }

    // The addresses to choose from; tests give their own.
    void setAddressSource(std::function<std::vector<ServeAddress>()> source);
    std::vector<ServeAddress> addresses() const { return m_addresses(); }

    PhoneServer &server() { return m_server; }
    RacingDay *day() const;
    // The last snapshot's version, and how long making it took (benches).
    std::uint64_t version() const { return m_version; }
    qint64 lastBuildNs() const { return m_lastBuildNs; }
    void setLimits(const PhoneLimits &limits) { m_limits = limits; }
    // Makes and hands over a snapshot now, while phones are on.
    void publish();
    // Makes it once the events already waiting are handled: a heat's change
    // comes in the middle of the console showing it, and the snapshot of the
    // whole programme must not hold up the lane boxes.
    void publishSoon();

signals:
    // On, off, the address or the note changed.
    void stateChanged();

private:
    void readProgramme();
    void checkAddress();
    void save();

    TrackDay &m_ctx;
    AudienceView &m_view;
    TimerSource *m_timers = nullptr;
    QPointer<RacingDay> m_day;
    PhoneServer m_server;
    PhoneLimits m_limits;
    PhoneSettings m_settings;
    PhoneProgramme m_programme;
    std::uint64_t m_version = 0;
    qint64 m_lastBuildNs = 0;
    bool m_publishDue = false;
    QString m_note;
    QString m_startWord;
    std::function<std::vector<ServeAddress>()> m_addresses;
};

// The warning for an address the internet may reach (empty for a private or loopback one).
QString publicAddressWarning(const QString &address);

// The program's one feed, made the first time it is asked for (kept with the audience model).
PhoneFeed &phoneFeed(TrackDay &context);

} // namespace hb
