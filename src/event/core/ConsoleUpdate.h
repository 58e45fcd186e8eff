#pragma once

#include "event/core/Programme.h"
#include "files/Result.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace hb {

// What a recording or standings step did, as an outcome; the presenter gives
// each one its words and colours.
struct ConsoleOutcome {
    enum class Kind {
        NextHeatReady, // the heat was recorded and the next one is on the console
        HeatsLeft, // the list's end is passed with heats not raced (heats): the first is on the console
        HeatNotRecorded, // the heat stays on the console to be raced again
        ProgrammeComplete, // the regular programme's last heat was recorded (programme)
        TieBreakersComplete, // the tie-breaker's last heat was recorded
        OverallFinalComplete, // the overall final's last heat was recorded
        TieBreakerSetUp, // a tie-breaker's heats are loaded (group, name)
        OverallFinalLoaded, // the overall final's heats are loaded
        NoOverallFinalForOneGroup, // the standings hold a single group
    };
    Kind kind = Kind::NextHeatReady;
    int group = 0; // TieBreakerSetUp: the group whose places are tied
    QString name; // TieBreakerSetUp: the tie-breaker's name, as the results log holds it
    Programme programme = Programme::Groups14; // ProgrammeComplete: which one
    std::vector<int> heats; // HeatsLeft: the heats not raced yet

    friend bool operator==(const ConsoleOutcome &, const ConsoleOutcome &) = default;
};

// What a step left undone; the presenter words it after the step's problems.
struct StepShortfall {
    enum class Kind {
        HeatNotRecorded, // a regular heat was not recorded (error: why)
        TieBreakerHeatNotRecorded, // heat: its number; why is among the problems
        OverallHeatNotRecorded, // heat: its number; why is among the problems
        StandingsNotRewritten, // a tie-breaker's results could not be merged
        TiesNotChecked, // the group standings could not be written
        OverallFinalNotSetUp,
    };
    Kind kind = Kind::HeatNotRecorded;
    int heat = 0;
    Error error;
};

// What a recording or standings step asks the race console to do. The steps
// are plain code over the files and the day's state; the window applies
// this to its controls.
struct ConsoleUpdate {
    std::optional<ConsoleOutcome> outcome; // the last step's outcome wins
    std::array<std::optional<QString>, 5> racerResults; // the five Racer Results boxes

    // The standings pass took up a tie-breaker's results (merged, or left for
    // a later pass when the merge failed); from then on the standings are no
    // longer the regular heats' alone.
    bool tieBreakerMergeBegun = false;

    // Failures to read or write a file, in plain words, for the official.
    QStringList problems;
    // What the step could not do because of them.
    std::optional<StepShortfall> shortfall;
    // The files the tie-breaker and final steps wrote (full paths, in order).
    QStringList written;

    // Something went wrong: there are problems to show.
    bool hasProblems() const { return !problems.isEmpty() || shortfall.has_value(); }
};

inline ConsoleOutcome outcomeOf(ConsoleOutcome::Kind kind)
{
    return ConsoleOutcome { kind, 0, QString(), Programme::Groups14, {} };
}

inline ConsoleOutcome heatsLeftOutcome(std::vector<int> heats)
{
    return ConsoleOutcome { ConsoleOutcome::Kind::HeatsLeft, 0, QString(), Programme::Groups14,
        std::move(heats) };
}

inline ConsoleOutcome programmeComplete(Programme programme)
{
    return ConsoleOutcome { ConsoleOutcome::Kind::ProgrammeComplete, 0, QString(), programme, {} };
}

inline ConsoleOutcome tieBreakerSetUp(int group, const QString &name)
{
    return ConsoleOutcome { ConsoleOutcome::Kind::TieBreakerSetUp, group, name, Programme::Groups14, {} };
}

// What the heat display does after a step's outcome.
enum class HeatDisplay {
    Unchanged, // the heat display stays as it is
    ShowHeat, // ready on heat CurrentHeat of the loaded list
    NewHeatList, // a new list: Total = HeatCount, heat 1, browsing reset
    Complete, // programme over: lane boxes emptied, START RACE and CANCEL off
};

inline HeatDisplay heatDisplayAfter(const ConsoleOutcome &outcome)
{
    using Kind = ConsoleOutcome::Kind;
    switch (outcome.kind) {
    case Kind::NextHeatReady:
    case Kind::HeatsLeft:
    case Kind::HeatNotRecorded: return HeatDisplay::ShowHeat;
    case Kind::ProgrammeComplete:
    case Kind::TieBreakersComplete:
    case Kind::OverallFinalComplete: return HeatDisplay::Complete;
    case Kind::TieBreakerSetUp:
    case Kind::OverallFinalLoaded: return HeatDisplay::NewHeatList;
    case Kind::NoOverallFinalForOneGroup: break;
    }
    return HeatDisplay::Unchanged;
}

// The end of Groups 1-4 and of a tie-breaker are followed by the standings
// pass (standings, ties, the overall final); the end of the Open Class is not.
inline bool standingsPassDue(const ConsoleUpdate &update)
{
    if (!update.outcome)
        return false;
    switch (update.outcome->kind) {
    case ConsoleOutcome::Kind::ProgrammeComplete: return update.outcome->programme == Programme::Groups14;
    case ConsoleOutcome::Kind::TieBreakersComplete: return true;
    default: return false;
    }
}

} // namespace hb
