#pragma once

#include "event/console/RaceConsole.h"
#include "event/core/ConsoleNotice.h"
#include "event/core/ConsoleUpdate.h"
#include "event/heat/HeatOutcome.h"
#include "event/record/ProgrammeProgress.h"

#include <QColor>
#include <QString>

#include <array>
#include <optional>

namespace hb {

// The race console's words and colours, each written once: the window asks
// here how to show what the console model and the recording steps say.
class ConsolePresenter {
public:
    struct StatusLine {
        QString text;
        QColor colour;
    };

    // detail: the reason, for the notices that give one.
    static StatusLine status(ConsoleNotice notice, const QString &detail = QString());
    static QString statusText(ConsoleNotice notice) { return status(notice).text; }

    // A recorded heat on the console: "Heat 4 was raced: racing it again replaces its times".
    static QString raceAgainWords(int heat);
    // START RACE on a recorded heat asks first: "Race heat 4 again?"
    static QString raceAgainQuestion(int heat);
    // START RACE's caption: "Wait..." while the cancel wait runs.
    static QString startRaceCaption(bool waiting);
    static QString programmeTitle(bool groups);
    // GROUPS 1-4 was not loaded: a group is skipped or too small.
    static QString rosterWarning();
    static QString resultsLogProblem(const Error &error);

    enum class Lamp { Red, Yellow, Green };
    // An unlit lamp is dark: every lit colour stands out from it by a contrast
    // ratio of 3:1 or more (a mid grey is as dark as lit red).
    static QColor lampOff();
    static QColor lamp(Lamp lamp, bool lit);
    static QColor lamp(Lamp lamp, const RaceConsole::Lights &lights);

    // What the console shows for a recording or standings step's outcome; a
    // colour or title left empty stays as it is.
    struct OutcomeView {
        QString status;
        std::optional<QColor> statusColour;
        std::optional<QString> programmeTitle;
        std::optional<QColor> programmeTitleColour;
        bool clearHeatNumbers = false; // the heat number boxes and the next heat's lanes
    };
    static OutcomeView outcome(const ConsoleOutcome &outcome);
    // What OverAll says when the Groups 1-4 programme is not complete (or its
    // progress cannot be read): the final is set up only after it.
    static QString overallFinalNotYet(const Result<ProgrammeProgress> &progress);

    // The "Last Heat" panel: the heat just recorded, its number, and per lane
    // the entrant, the time, the place and WINNER. places: 1 to 3 per lane;
    // anything else is a lane without a place.
    struct LastHeatView {
        QString title;
        std::array<QString, 3> lanes; // lanes 1, 2, 3
    };
    static LastHeatView lastHeat(
        const HeatOutcome &heat, const std::array<int, 3> &places, int heatNumber, int heatCount);

    // A step's problems, one per line, with what it could not do last.
    static QStringList stepProblems(const ConsoleUpdate &update);
    static QString shortfall(const StepShortfall &shortfall);

    // The scoring steps hand the boxes their lines ended by CR LF, as the files hold them.
    static QString racerResults(QString lines);
};

} // namespace hb
