#pragma once

#include "track/protocol/TrackProtocol.h"

namespace hb {

// The track controller Heatboard has always driven: the PC sends "SR" after
// the start lights, the controller answers "1", "2", "3" as each lane's car
// finishes and "*" when its race is over, and the PC's clock times the lanes.
// "*" to it stops a race or a test; "T1".."T4" are its equipment tests.
class DefaultControllerProtocol final : public TrackProtocol {
public:
    QString family() const override { return QStringLiteral("controller"); }
    QString variant() const override { return QStringLiteral("controller"); }
    QString title() const override { return QStringLiteral("Heatboard track controller"); }
    PortSettings lineSettings() const override { return {}; }
    bool pcStartsHeat() const override { return true; }
    bool timedOnPcClock() const override { return true; }
    QByteArray start() const override { return startMessage(); }
    QByteArray stop() const override { return stopMessage(); }
    int timerLanes() const override { return 3; }
    QList<TimerEvent> received(const QByteArray &bytes, std::int64_t monotonicNs) override;

    static QByteArray startMessage() { return QByteArrayLiteral("SR"); }
    static QByteArray stopMessage() { return QByteArrayLiteral("*"); }
    static QByteArray ledTestMessage() { return QByteArrayLiteral("T1"); }
    static QByteArray valveTestMessage() { return QByteArrayLiteral("T2"); }
    static QByteArray sensorTestMessage() { return QByteArrayLiteral("T3"); }
    static QByteArray testRaceMessage() { return QByteArrayLiteral("T4"); }
    // The controller's own messages as text: "1".."3" for a lane, "*" for the end.
    static QString laneMessage(int lane) { return QString::number(lane); }
    static QString raceOverMessage() { return QStringLiteral("*"); }
    // The lane 1..3 of a lane report, 0 for anything else.
    static int laneOf(const QString &message);
    static bool isRaceOver(const QString &message) { return message == raceOverMessage(); }
    // One of the controller's messages (anything else is line noise).
    static bool isMessage(const QString &message) { return laneOf(message) > 0 || isRaceOver(message); }
};

} // namespace hb
