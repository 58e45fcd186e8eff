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
// A timer that times the cars itself: its answer about the gate, a line it
// left unterminated, its result, and its answer to a force.
inline const QString TimerGateWait = QStringLiteral("TimerGateWait");
inline const QString TimerQuiet = QStringLiteral("TimerQuiet");
inline const QString TimerResultWait = QStringLiteral("TimerResultWait");
inline const QString TimerForceWait = QStringLiteral("TimerForceWait");

} // namespace hb::ConsoleTimers
