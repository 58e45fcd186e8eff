#pragma once

#include <QString>

namespace hb::ConsoleTimers {

// The race console's timers by what they time; the names are the ones the
// console has always given them (tests fire them by these names).
inline const QString StartLights = QStringLiteral("Timer1");
inline const QString RaceClock = QStringLiteral("Timer2");
inline const QString WinnerBlink = QStringLiteral("Timer3");
inline const QString RecordRegularHeat = QStringLiteral("Timer4");
inline const QString RecordTieBreakerHeat = QStringLiteral("Timer5");
inline const QString RecordOverallHeat = QStringLiteral("Timer7");
inline const QString StandingsPass = QStringLiteral("Timer8");
inline const QString CancelWait = QStringLiteral("Timer9");
inline const QString SimulatorPoll = QStringLiteral("Timer10");
inline const QString ButtonHold = QStringLiteral("ButtonHoldTimer");

} // namespace hb::ConsoleTimers
