#include "ui/ConsolePresenter.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace hb;

namespace {

TEST(ConsolePresenter, EveryNoticeHasItsOwnWords)
{
    QSet<QString> texts;
    for (int n = 0; n <= static_cast<int>(ConsoleNotice::NotRecorded); ++n) {
        const QString text = ConsolePresenter::statusText(static_cast<ConsoleNotice>(n));
        EXPECT_FALSE(text.isEmpty()) << n;
        texts.insert(text);
    }
    EXPECT_EQ(texts.size(), static_cast<int>(ConsoleNotice::NotRecorded) + 1);
    EXPECT_EQ(ConsolePresenter::statusText(ConsoleNotice::ReadyToRace),
        "Ready to Race - Click on START RACE button...");
    EXPECT_EQ(ConsolePresenter::status(ConsoleNotice::NotStartedUnrecordable, "The disk is full").text,
        "The heat was not started: it could not be recorded. The disk is full. Put this right, then click on "
        "START RACE again.");
    EXPECT_EQ(ConsolePresenter::statusText(ConsoleNotice::RacingInProgress), "Racing Cars in Progress...");
    EXPECT_EQ(ConsolePresenter::statusText(ConsoleNotice::RaceOver), "Race Over...");
    EXPECT_EQ(ConsolePresenter::status(ConsoleNotice::AskBeforeRecording).colour, QColor(Qt::yellow));
    EXPECT_EQ(ConsolePresenter::status(ConsoleNotice::StartRacing).colour, QColor(Qt::white));
}

TEST(ConsolePresenter, LampsShowTheirColourOnlyWhenLit)
{
    RaceConsole::Lights lights;
    lights.yellow = true;
    using L = ConsolePresenter::Lamp;
    EXPECT_EQ(ConsolePresenter::lamp(L::Red, lights), QColor(40, 40, 40));
    EXPECT_EQ(ConsolePresenter::lamp(L::Yellow, lights), QColor(255, 255, 0));
    EXPECT_EQ(ConsolePresenter::lamp(L::Green, lights), QColor(40, 40, 40));
    lights.green = true;
    EXPECT_EQ(ConsolePresenter::lamp(L::Green, lights), QColor(0, 255, 0));
    EXPECT_EQ(ConsolePresenter::startRaceCaption(true), "Wait...");
    EXPECT_EQ(ConsolePresenter::startRaceCaption(false), "START RACE");
}

// Each step outcome and what the console shows for it; an empty colour or
// title is left as the console has it.
struct OutcomeCase {
    ConsoleOutcome outcome;
    const char *status;
    std::optional<QColor> statusColour;
    std::optional<QString> title;
    std::optional<QColor> titleColour;
    bool clearHeatNumbers;
    HeatDisplay heats;
};

TEST(ConsolePresenter, EveryStepOutcomeHasItsTextAndColour)
{
    using K = ConsoleOutcome::Kind;
    using H = HeatDisplay;
    const char *ready = "Ready to Race - Click on START RACE button...";
    const QColor white(255, 255, 255);
    const OutcomeCase cases[] = {
        { outcomeOf(K::NextHeatReady), ready, {}, {}, {}, false, H::ShowHeat },
        { outcomeOf(K::HeatNotRecorded), ready, {}, {}, {}, false, H::ShowHeat },
        { programmeComplete(Programme::Groups14), "RACING COMPLETE...", {}, {}, {}, false, H::Complete },
        { programmeComplete(Programme::OpenClass), "RACING COMPLETE...", {}, {}, {}, false, H::Complete },
        { outcomeOf(K::TieBreakersComplete), "TIE BREAKER - RACING COMPLETE...", {}, QString(), {}, true,
            H::Complete },
        { outcomeOf(K::OverallFinalComplete), "OVERALL - RACING COMPLETE...", {}, QString(), {}, true,
            H::Complete },
        { tieBreakerSetUp(2, QStringLiteral("Grp2 2-3 Tie")), ready, white, QStringLiteral("Grp2 2-3 Tie"),
            {}, false, H::NewHeatList },
        { outcomeOf(K::OverallFinalLoaded), ready, white, QStringLiteral("OVERALL RACING"), QColor(0, 192, 0),
            false, H::NewHeatList },
        { outcomeOf(K::NoOverallFinalForOneGroup), "RACING COMPLETE... No overall final for a single group.",
            {}, {}, {}, false, H::Unchanged },
    };
    for (const OutcomeCase &c : cases) {
        const ConsolePresenter::OutcomeView view = ConsolePresenter::outcome(c.outcome);
        const int kind = static_cast<int>(c.outcome.kind);
        EXPECT_EQ(view.status, QString::fromLatin1(c.status)) << kind;
        EXPECT_EQ(view.statusColour, c.statusColour) << kind;
        EXPECT_EQ(view.programmeTitle, c.title) << kind;
        EXPECT_EQ(view.programmeTitleColour, c.titleColour) << kind;
        EXPECT_EQ(view.clearHeatNumbers, c.clearHeatNumbers) << kind;
        EXPECT_EQ(heatDisplayAfter(c.outcome), c.heats) << kind;
    }
}

TEST(ConsolePresenter, WhatAStepLeftUndoneIsSaidAfterItsProblems)
{
    using K = StepShortfall::Kind;
    const Error full { QStringLiteral("Grp14Results.dat"), QStringLiteral("the disk is full") };
    const struct {
        StepShortfall shortfall;
        const char *said;
    } cases[] = {
        { { K::HeatNotRecorded, 0, full },
            "This heat was NOT recorded. Grp14Results.dat: the disk is full. Put this right, then race the "
            "heat "
            "again." },
        { { K::TieBreakerHeatNotRecorded, 2, {} }, "Tie-breaker heat 2 was not recorded; race it again." },
        { { K::OverallHeatNotRecorded, 7, {} }, "Overall heat 7 was not recorded; race it again." },
        { { K::StandingsNotRewritten, 0, {} }, "The group standings were not rewritten." },
        { { K::TiesNotChecked, 0, {} }, "Ties were not checked and no overall final was set up." },
        { { K::OverallFinalNotSetUp, 0, {} }, "The overall final was not set up." },
    };
    for (const auto &c : cases) {
        ConsoleUpdate u;
        u.problems << QStringLiteral("first");
        u.shortfall = c.shortfall;
        EXPECT_EQ(ConsolePresenter::stepProblems(u), QStringList({ "first", QString::fromLatin1(c.said) }));
    }
}

} // namespace
