#pragma once

#include "files/Clock.h"
#include "track/TimerSource.h"
#include "track/protocol/TimerSettings.h"
#include "track/protocol/TrackProtocol.h"

#include <QObject>
#include <QStringList>

#include <array>
#include <memory>
#include <utility>

namespace hb {

class ControllerLink;

// The Control Panel's guided set-up of the finish-line timer: the family, the
// lane map, a test heat that shows the timer's own times, "Detect" and the
// raw traffic of the panel's link, without a window. The choice is kept in
// the timer's own settings file; nothing else is written.
//
// Detect sends only the harmless identify messages ("RV", "v", "*"), one at a
// time at their own line settings with a pause for the answer, and never
// while the timer is armed for a test heat. A timer without one is recognised
// by listening: the official runs a car and the line form heard is named.
class TimerSetup : public QObject {
    Q_OBJECT
public:
    static constexpr int DetectPauseMs = 1500;
    static constexpr int TestHeatWaitMs = 30000;
    // Lines of raw traffic the view keeps.
    static constexpr int TrafficLines = 200;

    TimerSetup(ControllerLink &link, Clock &clock, TimerSource &timers, QString settingsFile,
        QString profileFile, QObject *parent = nullptr);
    ~TimerSetup() override;

    const TimerSettings &settings() const { return m_settings; }
    const TrackProtocol &protocol() const { return *m_protocol; }
    // Every timer the official can choose, as (name, title) pairs, custom last.
    static QList<std::pair<QString, QString>> choices();

    void chooseTimer(const QString &name);
    void setLaneMap(const std::array<int, 3> &map);
    // The device kept for the timer (empty: setup.ini's); used from the next start.
    void setDevice(const QString &device);
    // Recording of the serial traffic to trafficFile starts or stops now (an
    // empty file: the one set below; none: only the setting changes); a file
    // that cannot be opened is said in problem().
    void setRecordTraffic(bool on, const QString &trafficFile = QString());
    // Where the traffic is recorded when no file is named.
    void setTrafficFile(QString file) { m_trafficFile = std::move(file); }
    // Writes the timer's settings file; false with the reason in problem().
    bool save();
    const QString &problem() const { return m_problem; }

    // The test heat: opens the port, arms the timer (one command per step)
    // and shows its result per track lane.
    void startTestHeat();
    bool testHeatArmed() const { return m_step == Step::TestHeat; }
    // "Lane 1 (A): 2.8321  1st" per track lane; empty before a result.
    const QStringList &testHeatLines() const { return m_testLines; }

    void detect();
    // Ends Detect's asking or listening at once, naming no timer.
    void stopDetect();
    bool detecting() const { return m_step == Step::Detecting || m_step == Step::Listening; }
    // What Detect found, in words (empty while it runs or before).
    const QString &detectResult() const { return m_detectResult; }
    // The timer Detect found, by name (empty when none).
    const QString &detectedTimer() const { return m_detectedTimer; }

    // The panel's traffic, oldest first: "-> RV", "<- A=2.832! ...".
    const QStringList &traffic() const { return m_traffic; }

    // A character the panel's link read.
    void characterReceived(char character, std::int64_t monotonicNs);

signals:
    void changed();

private:
    enum class Step { Idle, TestHeat, Detecting, Listening };
    void onTimedOut(const QString &name);
    bool send(const QByteArray &message);
    // "the timer's port /dev/ttyUSB0 cannot be opened (there is no such device)".
    QString portWords() const;
    void note(const QString &arrow, const QByteArray &bytes);
    void nextDetectStep();
    void showTestHeat(const HeatResult &result);
    void sendPending();

    ControllerLink &m_link;
    Clock &m_clock;
    TimerSource &m_timers;
    QString m_settingsFile;
    QString m_profileFile;
    QString m_trafficFile;
    TimerSettings m_settings;
    std::unique_ptr<TrackProtocol> m_protocol;
    bool m_usable = true; // false: the chosen profile cannot be read (problem() says why)
    QList<QByteArray> m_pending; // the test heat's commands still to send
    QString m_problem;
    Step m_step = Step::Idle;
    QStringList m_testLines;
    QStringList m_traffic;
    QByteArray m_incoming; // received bytes not yet shown as a traffic line
    int m_detectIndex = 0;
    std::unique_ptr<TrackProtocol> m_candidate; // the timer Detect is asking
    std::vector<std::unique_ptr<TrackProtocol>> m_listeners; // the line forms Detect listens for
    QByteArray m_heardLine; // Listening: the line heard so far
    bool m_listeningSlow = false; // Listening at 1200 baud, 7 data bits, 2 stop bits
    QString m_detectResult;
    QString m_detectedTimer;
};

} // namespace hb
