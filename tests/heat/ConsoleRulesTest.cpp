/*
 * Checks the rules that decide what the race console says and which actions it allows. The first
 * tests work on the problem list and the ready line alone, feeding them events and comparing the
 * text or notice that comes back. The rest drive a console model through pressing start, the
 * lights, racing and cancelling, and ask the rule functions at each stage. Those functions take
 * the console together with facts it does not hold itself, such as the count of heats, so a test
 * can vary the two separately.
 */
#include "event/console/ConsoleRules.h"
#include "event/console/ConsoleProblems.h"
#include "event/console/ConsoleTimers.h"
#include "event/console/LinkReadiness.h"
#include "event/console/RaceConsole.h"

#include "support/FakeClock.h"
#include "support/ManualTimerSource.h"
#include "support/TestRoot.h"

#include <gtest/gtest.h>

using namespace hb;

using hb::test::ManualTimerSource;
using T = hb::ConsoleTimer;

namespace {

TEST(ConsoleProblems, EachSourceHoldsOneTextInThePlaceItFirstSpokeAndThePortMeansTheLinkIsDown)
{
    ConsoleProblems problems;
    EXPECT_TRUE(problems.isEmpty());
    problems.show(ProblemSource::Timer, QStringLiteral("timer"));
    problems.show(ProblemSource::Port, QStringLiteral("port"));
    problems.show(ProblemSource::Sound, QStringLiteral("sound"));
    // A second text from the same source replaces the first where it stands, so the timer's line
    // stays above the port's and is not added at the end.
    problems.show(ProblemSource::Timer, QStringLiteral("timer again"));
    EXPECT_EQ(problems.lines(), QStringLiteral("timer again\nport\nsound"));
    EXPECT_TRUE(problems.has(ProblemSource::Port));
    EXPECT_EQ(problems.text(ProblemSource::Sound), QStringLiteral("sound"));
    EXPECT_TRUE(problems.linkDown(false));
    // The simulator stands in for the track: the link is not needed.
    EXPECT_FALSE(problems.linkDown(true));

    problems.clear(ProblemSource::Port);
    EXPECT_EQ(problems.lines(), QStringLiteral("timer again\nsound"));
    EXPECT_FALSE(problems.linkDown(false));
    EXPECT_EQ(problems.text(ProblemSource::Port), QString());
    // Only the link's own words are not logged again: it logs them.
    EXPECT_FALSE(ConsoleProblems::logged(ProblemSource::Port));
    EXPECT_TRUE(ConsoleProblems::logged(ProblemSource::SlowLine));
}

TEST(LinkReadiness, ReadyIsNotSaidWhileTheLinkIsDownAndComesBackWithIt)
{
    LinkReadiness line;
    // The line shows "not ready" but remembers the notice that was asked for, which is why
    // linkBack can return ReadyToRace without being told it again.
    EXPECT_EQ(line.show(ConsoleNotice::ReadyToRace, true), ConsoleNotice::NotReadyLinkDown);
    EXPECT_EQ(line.linkBack(), ConsoleNotice::ReadyToRace);
    EXPECT_EQ(line.shown(), ConsoleNotice::ReadyToRace);
    // Ready on the line when the link fails: the line says not ready.
    EXPECT_EQ(line.linkLost(true), ConsoleNotice::NotReadyLinkDown);
    // An empty result means the line need not change: it already says not ready.
    EXPECT_EQ(line.linkLost(true), std::nullopt);
    // Another notice, or a step's words, stay as they are either way.
    EXPECT_EQ(line.show(ConsoleNotice::RaceOver, true), ConsoleNotice::RaceOver);
    EXPECT_EQ(line.linkBack(), std::nullopt);
    line.show(ConsoleNotice::ReadyToRace, false);
    line.showWords();
    // showWords has put other words over the ready notice, so losing the link must not overwrite
    // them.
    EXPECT_EQ(line.linkLost(true), std::nullopt);
    // A link problem in simulate mode does not keep the heat off the track.
    line.show(ConsoleNotice::ReadyToRace, false);
    EXPECT_EQ(line.linkLost(false), std::nullopt);
    EXPECT_EQ(line.shown(), ConsoleNotice::ReadyToRace);
}

TEST(LinkReadiness, TheStepsThatLeaveAHeatOnTheConsoleLeaveItReady)
{
    using Kind = ConsoleOutcome::Kind;
    // The first four outcomes leave a heat waiting on the console, even when the last one was not
    // recorded. The other five leave none to start.
    const struct {
        Kind kind;
        bool ready;
    } cases[] = {
        { Kind::NextHeatReady, true },
        { Kind::HeatNotRecorded, true },
        { Kind::TieBreakerSetUp, true },
        { Kind::OverallFinalLoaded, true },
        { Kind::HeatsLeft, false },
        { Kind::ProgrammeComplete, false },
        { Kind::TieBreakersComplete, false },
        { Kind::OverallFinalComplete, false },
        { Kind::NoOverallFinalForOneGroup, false },
    };
    for (const auto &c : cases) {
        ConsoleOutcome outcome;
        outcome.kind = c.kind;
        EXPECT_EQ(LinkReadiness::leavesHeatReady(outcome), c.ready) << int(c.kind);
    }
}

// The console model without a window.
class ConsoleRulesTest : public ::testing::Test {
protected:
    // The console is built from the state, root, clock and timers, so those members must stay
    // declared above it.
    ConsoleRulesTest()
        : console(state, root.root(), clock, timers)
    {
        console.setSettings({});
        console.heat().setEntrants("ANN - 1", "BOB - 2", "CY - 3");
    }
    // Reads heatCount at each call, so a test changes the answer by setting the field; the console
    // is not told.
    bool enterTimes() const { return enterTimesEnabled(console, heatCount); }
    void toGreen()
    {
        console.startHeat();
        clock.advanceMs(500);
        ASSERT_TRUE(timers.fire(timerName(T::StartLights)));
        clock.advanceMs(500);
        ASSERT_TRUE(timers.fire(timerName(T::StartLights)));
    }

    test::TestRoot root;
    test::FakeClock clock;
    DayState state;
    ManualTimerSource timers;
    RaceConsole console;
    int heatCount = 0;
};

TEST_F(ConsoleRulesTest, TimesAreEnteredByHandOnlyOnAHeatOfALoadedProgrammeWithNothingOnTheTrack)
{
    EXPECT_FALSE(enterTimes()); // no programme
    console.programmeLoaded(3);
    EXPECT_FALSE(enterTimes()); // the console's count of heats says none yet
    heatCount = 3;
    EXPECT_TRUE(enterTimes());
    console.startPressed();
    EXPECT_FALSE(enterTimes()); // the track is being told
    // Takes back the press, so that times can be entered again without a heat having run.
    console.startNotHeard();
    EXPECT_TRUE(enterTimes());
    console.startPressed();
    toGreen();
    EXPECT_FALSE(enterTimes()); // racing
    clock.advanceMs(1500);
    ASSERT_TRUE(console.cancel());
    EXPECT_FALSE(enterTimes()); // the cancel wait
    // cancel() alone does not free the track: entry by hand stays shut until this wait has run
    // out.
    ASSERT_TRUE(timers.fire(timerName(T::CancelWait)));
    EXPECT_TRUE(enterTimes());
}

TEST_F(ConsoleRulesTest, LanesAreRacedAgainOnlyOnARecordedHeatWithNoReRunAndNoQuestionOpen)
{
    console.programmeLoaded(3);
    heatCount = 3;
    // The one combination that allows a re-run: a heat count above zero, the third argument true,
    // the fourth false and no start pressed. The checks below spoil these one at a time.
    EXPECT_TRUE(rerunLanesEnabled(console, heatCount, true, false));
    EXPECT_FALSE(rerunLanesEnabled(console, heatCount, false, false));
    EXPECT_FALSE(rerunLanesEnabled(console, heatCount, true, true));
    EXPECT_FALSE(rerunLanesEnabled(console, 0, true, false));
    console.startPressed();
    EXPECT_FALSE(rerunLanesEnabled(console, heatCount, true, false));
}

TEST_F(ConsoleRulesTest, AStartTheTrackDidNotHearGoesAheadOnlyInSimulateMode)
{
    // Either flag is enough. Only the row with both false, a real track that did not hear, holds
    // the start back.
    const struct {
        bool simulate;
        bool heard;
        bool goesAhead;
    } cases[]
        = { { false, true, true }, { false, false, false }, { true, true, true }, { true, false, true } };
    for (const auto &c : cases) {
        console.setSimulate(c.simulate);
        EXPECT_EQ(startGoesAhead(console, c.heard), c.goesAhead) << c.simulate << c.heard;
    }
}

} // namespace
