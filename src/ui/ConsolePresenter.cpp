#include "ui/ConsolePresenter.h"

#include "event/record/RecordOrder.h"

#include "event/registry/RosterCheck.h"

namespace hb {

ConsolePresenter::StatusLine ConsolePresenter::status(ConsoleNotice notice, const QString &detail)
{
    const QColor white(255, 255, 255);
    switch (notice) {
    case ConsoleNotice::ReadyToRace:
        return { QStringLiteral("Ready to Race - Click on START RACE button..."), white };
    case ConsoleNotice::HeatRaced: return { raceAgainWords(detail.toInt()), white };
    case ConsoleNotice::NotReadyLinkDown:
        return { QStringLiteral("Not ready: the track controller cannot be reached. Put it right, then "
                                "click on START RACE."),
            white };
    case ConsoleNotice::NoHeats:
        return { QStringLiteral("This programme has no heats to race (a programme needs at least 7 racers)."),
            white };
    case ConsoleNotice::RegistryUnreadable:
        return { QStringLiteral("GROUPS 1-4 was not loaded: the racer registry could not be read."), white };
    case ConsoleNotice::StartRacing: return { QStringLiteral("Start Racing..."), white };
    case ConsoleNotice::NotStartedUnrecordable:
        return { QStringLiteral("The heat was not started: it could not be recorded. %1. Put this right, "
                                "then click on START RACE again.")
                     .arg(detail),
            white };
    case ConsoleNotice::NotStartedNoTrack:
        return { QStringLiteral("The heat was not started: the track controller could not be reached. Click "
                                "on START RACE to try again."),
            white };
    case ConsoleNotice::RacingInProgress: return { QStringLiteral("Racing Cars in Progress..."), white };
    case ConsoleNotice::RaceOver: return { QStringLiteral("Race Over..."), white };
    case ConsoleNotice::RacingCancelled: return { QStringLiteral("RACING CANCELLED..."), white };
    case ConsoleNotice::ReCalcWaits:
        return { QStringLiteral("ReCalc waits until the heat on the track has finished."), white };
    case ConsoleNotice::OverAllWaits:
        return { QStringLiteral("OverAll waits until the heat on the track has finished."), white };
    case ConsoleNotice::AskBeforeRecording:
        return { QStringLiteral("Race Over... This heat is recorded only if you say so."),
            QColor(255, 255, 0) };
    case ConsoleNotice::NotRecorded:
        return { QStringLiteral("This heat was not recorded. Click on START RACE to race it again."), white };
    case ConsoleNotice::GateOpen:
        return { QStringLiteral("The start gate is open: close the start gate, then click on START RACE."),
            white };
    case ConsoleNotice::TimerArming: return { QStringLiteral("arming..."), white };
    case ConsoleNotice::TimerArmed:
        return { QStringLiteral("The timer is ready: release the cars..."), white };
    case ConsoleNotice::TimerNotAnswering:
        return { QStringLiteral("The heat was not started: the timer does not answer. Check its cable and "
                                "power, then click on START RACE."),
            white };
    case ConsoleNotice::TimerUnusable:
        return { QStringLiteral("The heat was not started: %1").arg(detail), white };
    }
    return { QString(), white };
}

QString ConsolePresenter::raceAgainWords(int heat)
{
    return QStringLiteral("Heat %1 was raced: racing it again replaces its times").arg(heat);
}

QString ConsolePresenter::raceAgainQuestion(int heat)
{
    return QStringLiteral("Race heat %1 again?").arg(heat);
}

QString ConsolePresenter::startRaceCaption(bool waiting)
{
    return waiting ? QStringLiteral("Wait...") : QStringLiteral("START RACE");
}

QString ConsolePresenter::programmeTitle(bool groups)
{
    return groups ? QStringLiteral("Groups 1-4") : QStringLiteral("Open Class");
}

QString ConsolePresenter::rosterWarning()
{
    // The set-up window warns in the same words.
    return rosterWarningNote();
}

QString ConsolePresenter::resultsLogProblem(const Error &error)
{
    return QStringLiteral("The results log could not be written: ") + error.text();
}

QColor ConsolePresenter::lampOff()
{
    return QColor(40, 40, 40);
}

QColor ConsolePresenter::lamp(Lamp lamp, bool lit)
{
    if (!lit)
        return lampOff();
    switch (lamp) {
    case Lamp::Red: return QColor(255, 0, 0);
    case Lamp::Yellow: return QColor(255, 255, 0);
    case Lamp::Green: break;
    }
    return QColor(0, 255, 0);
}

QColor ConsolePresenter::lamp(Lamp which, const RaceConsole::Lights &lights)
{
    switch (which) {
    case Lamp::Red: return lamp(which, lights.red);
    case Lamp::Yellow: return lamp(which, lights.yellow);
    case Lamp::Green: break;
    }
    return lamp(which, lights.green);
}

ConsolePresenter::OutcomeView ConsolePresenter::outcome(const ConsoleOutcome &o)
{
    const QColor white(255, 255, 255);
    const QString ready = statusText(ConsoleNotice::ReadyToRace);
    using Kind = ConsoleOutcome::Kind;
    switch (o.kind) {
    case Kind::NextHeatReady:
    case Kind::HeatNotRecorded: return { ready, {}, {}, {}, false };
    case Kind::HeatsLeft:
        return { heatsWords(o.heats) + QStringLiteral(" not raced yet - Click on START RACE button..."),
            QColor(255, 255, 0), {}, {}, false };
    case Kind::ProgrammeComplete: return { QStringLiteral("RACING COMPLETE..."), {}, {}, {}, false };
    case Kind::TieBreakersComplete:
        return { QStringLiteral("TIE BREAKER - RACING COMPLETE..."), {}, QString(), {}, true };
    case Kind::OverallFinalComplete:
        return { QStringLiteral("OVERALL - RACING COMPLETE..."), {}, QString(), {}, true };
    case Kind::TieBreakerSetUp: return { ready, white, o.name, {}, false };
    case Kind::OverallFinalLoaded:
        return { ready, white, QStringLiteral("OVERALL RACING"), QColor(0, 192, 0), false };
    case Kind::NoOverallFinalForOneGroup:
        return { QStringLiteral("RACING COMPLETE... No overall final for a single group."), {}, {}, {},
            false };
    }
    return { ready, {}, {}, {}, false };
}

QString ConsolePresenter::overallFinalNotYet(const Result<ProgrammeProgress> &progress)
{
    if (!progress) {
        QString why = progress.error().text();
        while (why.endsWith(QLatin1Char('.')))
            why.chop(1);
        return QStringLiteral("The overall final was not set up: how far the Groups 1-4 programme has been "
                              "raced could not be told (%1). Nothing was changed.")
            .arg(why);
    }
    if (progress->heats == 0)
        return QStringLiteral("The overall final is set up once the Groups 1-4 programme is complete, and "
                              "that programme has no heats. Nothing was changed.");
    return QStringLiteral("The overall final is set up once the Groups 1-4 programme is complete: %1 of its "
                          "%2 heats have been raced (%3 not raced yet). Nothing was changed.")
        .arg(progress->raced)
        .arg(progress->heats)
        .arg(heatsWords(progress->left));
}

QStringList ConsolePresenter::stepProblems(const ConsoleUpdate &update)
{
    QStringList lines = update.problems;
    if (update.shortfall)
        lines.append(shortfall(*update.shortfall));
    return lines;
}

QString ConsolePresenter::shortfall(const StepShortfall &s)
{
    using Kind = StepShortfall::Kind;
    switch (s.kind) {
    case Kind::HeatNotRecorded:
        return QStringLiteral("This heat was NOT recorded. %1. Put this right, then race the heat again.")
            .arg(s.error.text());
    case Kind::TieBreakerHeatNotRecorded:
        return QStringLiteral("Tie-breaker heat %1 was not recorded; race it again.").arg(s.heat);
    case Kind::OverallHeatNotRecorded:
        return QStringLiteral("Overall heat %1 was not recorded; race it again.").arg(s.heat);
    case Kind::StandingsNotRewritten: return QStringLiteral("The group standings were not rewritten.");
    case Kind::TiesNotChecked:
        return QStringLiteral("Ties were not checked and no overall final was set up.");
    case Kind::OverallFinalNotSetUp: break;
    }
    return QStringLiteral("The overall final was not set up.");
}

QString ConsolePresenter::racerResults(QString lines)
{
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    while (lines.endsWith(QLatin1Char('\n')))
        lines.chop(1);
    return lines;
}

ConsolePresenter::LastHeatView ConsolePresenter::lastHeat(
    const HeatOutcome &heat, const std::array<int, 3> &places, int heatNumber, int heatCount)
{
    static const char *const placeWords[] = { "1st", "2nd", "3rd" };
    LastHeatView view;
    view.title = heatCount > 0 ? QStringLiteral("Last Heat: %1 of %2").arg(heatNumber).arg(heatCount)
                               : QStringLiteral("Last Heat");
    for (size_t i = 0; i < 3; ++i) {
        const LaneOutcome &lane = heat.lanes[i];
        const QString entrant = lane.entrant.trimmed();
        if (entrant.isEmpty()) {
            view.lanes[i] = QStringLiteral("LANE %1: empty").arg(i + 1);
            continue;
        }
        QString figures = lane.time;
        const int place = places[i];
        if (place >= 1 && place <= 3)
            figures += QStringLiteral("  ") + QLatin1String(placeWords[place - 1]);
        else
            figures += QStringLiteral("  no finish");
        if (place == 1)
            figures += QStringLiteral("  WINNER");
        view.lanes[i] = QStringLiteral("LANE %1: %2\n%3").arg(i + 1).arg(entrant, figures);
    }
    return view;
}

} // namespace hb
