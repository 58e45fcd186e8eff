/*
 * Pins the names by which the console's timers are looked up, and the link between recording steps
 * and timers. Both are checked in both directions, from timer to name and back, and from step to
 * timer and back, so that neither mapping can drift from its inverse.
 */
#include "event/console/ConsoleTimers.h"

#include <gtest/gtest.h>

#include <QSet>
#include <QString>

using namespace hb;

namespace {

// Tests, tools and the control-name table look the console's timers up by
// these objectNames: a timer renamed in the model keeps its name.
TEST(ConsoleTimers, EachTimerKeepsItsObjectNameAndIsFoundByIt)
{
    const struct {
        ConsoleTimer timer;
        const char *name;
    } cases[] = { { ConsoleTimer::StartLights, "Timer1" }, { ConsoleTimer::RaceClock, "Timer2" },
        { ConsoleTimer::WinnerBlink, "Timer3" }, { ConsoleTimer::RecordRegularHeat, "Timer4" },
        { ConsoleTimer::RecordTieBreakerHeat, "Timer5" }, { ConsoleTimer::RecordOverallHeat, "Timer7" },
        { ConsoleTimer::StandingsPass, "Timer8" }, { ConsoleTimer::CancelWait, "Timer9" },
        { ConsoleTimer::SimulatorPoll, "Timer10" }, { ConsoleTimer::ButtonHold, "ButtonHoldTimer" },
        { ConsoleTimer::AnswerWait, "TimerGateWait" }, { ConsoleTimer::QuietLine, "TimerQuiet" },
        { ConsoleTimer::ResultWait, "TimerResultWait" }, { ConsoleTimer::ForceWait, "TimerForceWait" },
        { ConsoleTimer::CommandPace, "TimerCommandPace" } };
    // A timer added to AllConsoleTimers without a row here fails at this point, before its name
    // can go unchecked.
    ASSERT_EQ(std::size(cases), AllConsoleTimers.size());
    QSet<QString> names;
    for (const auto &c : cases) {
        EXPECT_EQ(QString(timerName(c.timer)), QLatin1String(c.name));
        EXPECT_EQ(consoleTimerNamed(QString::fromLatin1(c.name)), c.timer) << c.name;
        names << QString(timerName(c.timer));
    }
    // The set drops duplicates, so two timers sharing a name would make it smaller than the list.
    EXPECT_EQ(names.size(), qsizetype(AllConsoleTimers.size()));
}

TEST(ConsoleTimers, ATimerOfAnotherSourceIsNotTheConsoles)
{
    // "Timer6" falls in the gap between Timer5 and Timer7, and "timer1" shows that case counts.
    for (const char *name : { "Timer6", "timer1", "Timer", "", "PhoneAddressCheck" })
        EXPECT_EQ(consoleTimerNamed(QString::fromLatin1(name)), std::nullopt) << name;
}

TEST(ConsoleTimers, EachRecordingStepHasItsOwnTimer)
{
    for (RecordingStep step :
        { RecordingStep::RegularHeat, RecordingStep::TieBreakerHeat, RecordingStep::OverallHeat })
        EXPECT_EQ(recordingStepOf(recordingTimer(step)), step);
    // Timers that record nothing must give no step, not a default one.
    EXPECT_EQ(recordingStepOf(ConsoleTimer::StandingsPass), std::nullopt);
    EXPECT_EQ(recordingStepOf(ConsoleTimer::RaceClock), std::nullopt);
}

} // namespace
