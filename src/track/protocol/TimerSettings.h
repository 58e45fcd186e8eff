#pragma once

#include <QString>

#include <array>

namespace hb {

// Which timer is on the track and how it is connected, as the Control Panel
// keeps it in data/system/timer.ini.
struct TimerSettings {
    QString timer = QStringLiteral("controller"); // a name of knownTimers(), or "custom"
    QString device; // empty: the device of setup.ini
    // Track lanes 1..3 to timer lanes (1 is A).
    std::array<int, 3> laneMap { 1, 2, 3 };
    bool recordTraffic = false;
    // Why the file's settings were not taken, in plain words; empty when they were.
    QString problem;

    bool operator==(const TimerSettings &) const = default;

    static std::array<int, 3> straightLanes() { return { 1, 2, 3 }; }
    static std::array<int, 3> reversedLanes() { return { 3, 2, 1 }; }
    // "A,B,C" for the map.
    QString laneMapText() const;
};

// The settings in file; what is missing or wrong there keeps its default,
// and what is wrong is said in problem.
TimerSettings loadTimerSettings(const QString &file);
// False with the reason when the file could not be written.
bool saveTimerSettings(const QString &file, const TimerSettings &settings, QString *error);

} // namespace hb
