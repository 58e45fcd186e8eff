#pragma once

#include <QLatin1StringView>

#include <array>

namespace hb::ConsoleTimers {

// The race console's timers by what they time; the names are the ones the
// console has always given them (tests fire them by these names, and the
// table of control names lists them under the console from here).
inline constexpr QLatin1StringView StartLights { "Timer1" };
inline constexpr QLatin1StringView RaceClock { "Timer2" };
inline constexpr QLatin1StringView WinnerBlink { "Timer3" };
inline constexpr QLatin1StringView RecordRegularHeat { "Timer4" };
inline constexpr QLatin1StringView RecordTieBreakerHeat { "Timer5" };
inline constexpr QLatin1StringView RecordOverallHeat { "Timer7" };
inline constexpr QLatin1StringView StandingsPass { "Timer8" };
inline constexpr QLatin1StringView CancelWait { "Timer9" }; // gives START RACE back after a wait
inline constexpr QLatin1StringView SimulatorPoll { "Timer10" };
inline constexpr QLatin1StringView ButtonHold { "ButtonHoldTimer" };
// A timer that times the cars itself: its answer to a question (identity,
// lanes, gate), a line it left unterminated, its result, its answer to a
// force, and the pace of commands to it (one per step).
inline constexpr QLatin1StringView TimerGateWait { "TimerGateWait" };
inline constexpr QLatin1StringView TimerQuiet { "TimerQuiet" };
inline constexpr QLatin1StringView TimerResultWait { "TimerResultWait" };
inline constexpr QLatin1StringView TimerForceWait { "TimerForceWait" };
inline constexpr QLatin1StringView TimerCommandPace { "TimerCommandPace" };

inline constexpr std::array<QLatin1StringView, 15> All { StartLights, RaceClock, WinnerBlink,
    RecordRegularHeat, RecordTieBreakerHeat, RecordOverallHeat, StandingsPass, CancelWait, SimulatorPoll,
    ButtonHold, TimerGateWait, TimerQuiet, TimerResultWait, TimerForceWait, TimerCommandPace };

} // namespace hb::ConsoleTimers
