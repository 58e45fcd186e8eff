#pragma once

#include "event/core/RecordingStep.h"

#include <QLatin1StringView>
#include <QStringView>

#include <array>
#include <optional>

namespace hb {

// The race console's timers, by what they time.
enum class ConsoleTimer {
    StartLights, // steps the start lights from red to green
    RaceClock, // counts the heat's time and ends it when every lane is home
    WinnerBlink, // blinks the winner's place
    RecordRegularHeat, // the recording step of a regular or Open Class heat, just after it ends
    RecordTieBreakerHeat, // the recording step of a tie-breaker heat
    RecordOverallHeat, // the recording step of an overall final heat
    StandingsPass, // the standings pass, once the console shows the end of a programme
    CancelWait, // gives START RACE back a while after a cancel
    SimulatorPoll, // applies the simulator's buttons in simulate mode 1
    ButtonHold, // keeps ReCalc and OverAll off for a moment after their step
    // A timer that times the cars itself: its answer to a question (identity,
    // lanes, gate), a line it left unterminated, its result, its answer to a
    // force, and the pace of commands to it (one per step).
    AnswerWait,
    QuietLine,
    ResultWait,
    ForceWait,
    CommandPace,
};

inline constexpr std::array<ConsoleTimer, 15> AllConsoleTimers { ConsoleTimer::StartLights,
    ConsoleTimer::RaceClock, ConsoleTimer::WinnerBlink, ConsoleTimer::RecordRegularHeat,
    ConsoleTimer::RecordTieBreakerHeat, ConsoleTimer::RecordOverallHeat, ConsoleTimer::StandingsPass,
    ConsoleTimer::CancelWait, ConsoleTimer::SimulatorPoll, ConsoleTimer::ButtonHold, ConsoleTimer::AnswerWait,
    ConsoleTimer::QuietLine, ConsoleTimer::ResultWait, ConsoleTimer::ForceWait, ConsoleTimer::CommandPace };

// The timer's objectName: the names the console has always given its timers,
// which tests and tools look them up by (the control-name table lists them).
constexpr QLatin1StringView timerName(ConsoleTimer timer)
{
    switch (timer) {
    case ConsoleTimer::StartLights: return QLatin1StringView("Timer1");
    case ConsoleTimer::RaceClock: return QLatin1StringView("Timer2");
    case ConsoleTimer::WinnerBlink: return QLatin1StringView("Timer3");
    case ConsoleTimer::RecordRegularHeat: return QLatin1StringView("Timer4");
    case ConsoleTimer::RecordTieBreakerHeat: return QLatin1StringView("Timer5");
    case ConsoleTimer::RecordOverallHeat: return QLatin1StringView("Timer7");
    case ConsoleTimer::StandingsPass: return QLatin1StringView("Timer8");
    case ConsoleTimer::CancelWait: return QLatin1StringView("Timer9");
    case ConsoleTimer::SimulatorPoll: return QLatin1StringView("Timer10");
    case ConsoleTimer::ButtonHold: return QLatin1StringView("ButtonHoldTimer");
    case ConsoleTimer::AnswerWait: return QLatin1StringView("TimerGateWait");
    case ConsoleTimer::QuietLine: return QLatin1StringView("TimerQuiet");
    case ConsoleTimer::ResultWait: return QLatin1StringView("TimerResultWait");
    case ConsoleTimer::ForceWait: return QLatin1StringView("TimerForceWait");
    case ConsoleTimer::CommandPace: return QLatin1StringView("TimerCommandPace");
    }
    return {};
}

// The console timer of that objectName; none for a timer of anyone else.
constexpr std::optional<ConsoleTimer> consoleTimerNamed(QStringView name)
{
    for (ConsoleTimer timer : AllConsoleTimers) {
        if (name == timerName(timer))
            return timer;
    }
    return std::nullopt;
}

// The timer that runs each recording step, a moment after its heat ends.
constexpr ConsoleTimer recordingTimer(RecordingStep step)
{
    switch (step) {
    case RecordingStep::RegularHeat: return ConsoleTimer::RecordRegularHeat;
    case RecordingStep::TieBreakerHeat: return ConsoleTimer::RecordTieBreakerHeat;
    case RecordingStep::OverallHeat: return ConsoleTimer::RecordOverallHeat;
    }
    return ConsoleTimer::RecordRegularHeat;
}

// The recording step a timer runs; none for the other timers.
constexpr std::optional<RecordingStep> recordingStepOf(ConsoleTimer timer)
{
    switch (timer) {
    case ConsoleTimer::RecordRegularHeat: return RecordingStep::RegularHeat;
    case ConsoleTimer::RecordTieBreakerHeat: return RecordingStep::TieBreakerHeat;
    case ConsoleTimer::RecordOverallHeat: return RecordingStep::OverallHeat;
    default: return std::nullopt;
    }
}

} // namespace hb
