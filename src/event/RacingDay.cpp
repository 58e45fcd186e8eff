#include "event/RacingDay.h"

#include "event/CorrectionPreview.h"
#include "event/HeatCompletion.h"
#include "event/NoGroupFlags.h"
#include "event/RaceConsole.h"
#include "event/RecordingCheck.h"
#include "event/ResultsLog.h"
#include "event/StandingsPass.h"
#include "event/final/OverallCompletion.h"
#include "event/final/OverallFiles.h"
#include "event/final/OverallFinal.h"
#include "event/heat/HeatList.h"
#include "event/registry/HeatSchedule.h"
#include "event/registry/RosterCheck.h"
#include "event/scoring/GroupFiles.h"
#include "event/scoring/GroupRecalc.h"
#include "event/scoring/OpenClassFiles.h"
#include "event/ties/TieBreakerCompletion.h"
#include "event/ties/TieFiles.h"
#include "files/AtomicFile.h"

#include <algorithm>

namespace hb {

RacingDay::RacingDay(AppContext &context, RaceConsole &console, QObject *parent)
    : QObject(parent)
    , m_ctx(context)
    , m_console(console)
{
    connect(&m_console, &RaceConsole::recordingDue, this, [this](RecordingStep step) { recordHeat(step); });
    connect(&m_console, &RaceConsole::standingsPassDue, this, &RacingDay::standingsPass);
    connect(this, &RacingDay::changed, this, &RacingDay::saveStand);
}

RacingDay::Entrants RacingDay::entrants(int heat) const
{
    const RaceState &s = m_ctx.state;
    return { s.heatLane(1, heat), s.heatLane(2, heat), s.heatLane(3, heat) };
}

RacingDay::Entrants RacingDay::nextEntrants() const
{
    return currentHeat() < heatCount() ? entrants(currentHeat() + 1) : Entrants {};
}

void RacingDay::reset()
{
    m_underWay = false;
    m_recorded.clear();
    m_passDue = false;
    m_reCalcOff = false;
    resetConsoleState(m_ctx.state);
    emit changed();
}

// ---------------------------------------------------------------- the state file

void RacingDay::saveStand()
{
    if (!m_underWay)
        return;
    DayStand stand = standOf(m_ctx.state);
    stand.recorded = m_recorded;
    stand.recorded.resize(size_t(std::max(0, m_ctx.state.HeatCount)), false);
    stand.standingsPassDue = m_passDue;
    stand.reCalcOff = m_reCalcOff;
    const Status saved = writeDayStand(m_ctx.root, stand);
    const QString problem = saved ? QString() : saved.error().text();
    if (problem != m_saveProblem) {
        m_saveProblem = problem;
        emit standSaved(saved);
    }
}

ResumeOffer RacingDay::resumeOffer() const
{
    return hb::resumeOffer(m_ctx.root);
}

QStringList RacingDay::goOn(const DayStand &stand)
{
    RaceState &s = m_ctx.state;
    QStringList problems;
    restoreStand(stand, s);
    if (listPhase(stand.mode) == DayPhase::RegularHeats) {
        const HeatListLoad heats = loadHeatList(heatFilePath(m_ctx.root, stand.mode.programme), s);
        problems = heats.problems;
        s.HeatCount = heats.count;
        s.CurrentHeat = std::clamp(stand.currentHeat, 1, std::max(1, heats.count));
    }
    m_underWay = true;
    m_recorded = stand.recorded;
    m_passDue = stand.standingsPassDue;
    m_reCalcOff = stand.reCalcOff;

    m_console.heatListShown(s.HeatCount);
    if (s.CurrentHeat > 1)
        m_console.browsed(false, s.CurrentHeat, s.HeatCount);
    if (m_reCalcOff)
        m_console.reCalcOffForGood();
    showEntrants();
    emit heatListShown(s.CurrentHeat, s.HeatCount);
    if (m_passDue) {
        // The list's last heat was recorded and its pass never ran: it runs now.
        m_console.programmeComplete();
        m_console.startStandingsPass();
    }
    emit changed();
    return problems;
}

Status RacingDay::readGroupFlags()
{
    return ReadNoGroupFlags(m_ctx.root, m_ctx.state);
}

bool RacingDay::openClassHasRacers() const
{
    return m_ctx.state.NoGroup5 != 1;
}

// ---------------------------------------------------------------- programmes

ProgrammeLoad RacingDay::loadProgramme(Programme programme)
{
    RaceState &s = m_ctx.state;
    const bool groups = programme == Programme::Groups14;
    if (groups) {
        // The scoring mixes up the groups when one is skipped or too small.
        const Result<bool> check = registryPassesRosterCheck(m_ctx.root);
        if (!check)
            return RegistryUnreadable { check.error() };
        if (!*check)
            return RosterWarning {};
    }
    const HeatListLoad heats = loadHeatList(heatFilePath(m_ctx.root, programme), s);
    if (heats.count == 0) {
        NoHeatsToRace none { programme, {}, heats.problems };
        if (const Result<RegistryRead> registry = readRegistry(registryPath(m_ctx.root))) {
            int entered = 0;
            for (const RegistryEntry &e : registry->entries)
                entered += (e.groupCode == 5) == !groups ? 1 : 0;
            none.tooFewRacers = tooFewRacersText(!groups, entered);
        }
        return none;
    }
    if (!groups) {
        s.mode.regularHeatsDone = false;
        s.mode.overallFinal = false;
        s.mode.programme = Programme::OpenClass;
    }

    ProgrammeLoaded loaded;
    loaded.programme = programme;
    const Status logged = appendSectionHeader(m_ctx.root,
        groups ? QStringLiteral("-- Groups 1-4 Racing Results --   ")
               : QStringLiteral("-- OPEN CLASS Racing Results --   "),
        m_ctx.clock->now());
    if (!logged)
        loaded.logProblem = logged.error();

    loaded.heatProblems = heats.problems;
    s.CurrentHeat = 1;
    s.HeatCount = heats.count;
    loaded.count = heats.count;
    m_underWay = true;
    m_recorded.clear();
    m_passDue = false;
    m_console.programmeLoaded(s.HeatCount);
    showEntrants();
    emit programmeLoaded(programme, s.HeatCount);
    emit changed();
    return loaded;
}

void RacingDay::previous()
{
    RaceState &s = m_ctx.state;
    s.CurrentHeat = std::max(1, s.CurrentHeat - 1);
    showEntrants();
    m_console.browsed(true, s.CurrentHeat, s.HeatCount);
    emit heatShown(s.CurrentHeat, s.HeatCount);
    emit changed();
}

void RacingDay::next()
{
    RaceState &s = m_ctx.state;
    s.CurrentHeat = std::min(s.CurrentHeat + 1, s.HeatCount);
    showEntrants();
    m_console.browsed(false, s.CurrentHeat, s.HeatCount);
    emit heatShown(s.CurrentHeat, s.HeatCount);
    emit changed();
}

void RacingDay::showEntrants()
{
    const Entrants e = currentEntrants();
    m_console.heat().setEntrants(e[0], e[1], e[2]);
}

// ---------------------------------------------------------------- a heat

QStringList RacingDay::recordingFiles() const
{
    // The results log, and the results file of the step that will record the heat.
    const RaceState &s = m_ctx.state;
    QStringList files { resultsLogPath(m_ctx.root) };
    switch (recordingStepFor(s)) {
    case RecordingStep::RegularHeat:
        files << (s.mode.programme == Programme::OpenClass ? ocResultsPath(m_ctx.root)
                                                           : grp14ResultsPath(m_ctx.root));
        break;
    case RecordingStep::TieBreakerHeat:
        if (s.mode.regularHeatsDone)
            files << tiesResultsPath(m_ctx.root);
        break;
    case RecordingStep::OverallHeat: files << overallResultsPath(m_ctx.root); break;
    }
    return files;
}

Status RacingDay::checkRecordable() const
{
    return checkCanRecord(recordingFiles());
}

ConsoleUpdate RacingDay::recordHeat(RecordingStep step)
{
    const ConsoleUpdate update = recordHeat(step, m_console.heat().outcome());
    // A timer's full times are journalled once the heat is in the results.
    if (update.outcome && update.outcome->kind != ConsoleOutcome::Kind::HeatNotRecorded)
        m_console.heatRecorded();
    return update;
}

ConsoleUpdate RacingDay::recordHeat(RecordingStep step, const HeatOutcome &heat)
{
    const int heatNumber = m_ctx.state.CurrentHeat;
    m_underWay = true;
    ConsoleUpdate update;
    switch (step) {
    case RecordingStep::RegularHeat: update = completeRegularHeat(m_ctx, heat); break;
    case RecordingStep::TieBreakerHeat: update = completeTieBreakerHeat(m_ctx, heat); break;
    case RecordingStep::OverallHeat: update = completeOverallHeat(m_ctx, heat); break;
    }
    if (update.outcome && update.outcome->kind != ConsoleOutcome::Kind::HeatNotRecorded) {
        if (heatNumber >= 1) {
            if (m_recorded.size() < size_t(heatNumber))
                m_recorded.resize(size_t(heatNumber), false);
            m_recorded[size_t(heatNumber - 1)] = true;
        }
        emit heatRecorded(heatNumber, heat);
    }
    afterStep(update, true);
    return update;
}

ConsoleUpdate RacingDay::standingsPass()
{
    m_underWay = true;
    m_passDue = false;
    const ConsoleUpdate update = runStandingsPass(m_ctx);
    emit standingsPassRan(update.outcome);
    afterStep(update, false);
    return update;
}

ConsoleUpdate RacingDay::reCalc()
{
    const ConsoleUpdate update = recalcGroups(m_ctx);
    emit standingsRebuilt();
    afterStep(update, false);
    return update;
}

std::variant<ConsoleUpdate, OverallNotYet> RacingDay::overAll()
{
    // Before the Groups 1-4 programme is over there is no final to set up: the
    // standings would name the wrong entrants, and an earlier final's results
    // would be archived away for nothing.
    Result<ProgrammeProgress> groups
        = programmeProgress(heatFilePath(m_ctx.root, Programme::Groups14), grp14ResultsPath(m_ctx.root));
    if (!groups || !groups->complete())
        return OverallNotYet { std::move(groups) };
    // A final set up by hand is where the day stands from now on; ReCalc
    // moves nothing (it only works the scores out again).
    m_underWay = true;
    const ConsoleUpdate update = buildOverallFinal(m_ctx);
    afterStep(update, false);
    return update;
}

void RacingDay::afterStep(const ConsoleUpdate &update, bool afterRecording)
{
    if (afterRecording)
        m_passDue = standingsPassDue(update);
    if (update.tieBreakerMergeBegun)
        m_reCalcOff = true;
    emit stepDone(update, afterRecording);
    const RaceState &s = m_ctx.state;
    switch (update.outcome ? heatDisplayAfter(*update.outcome) : HeatDisplay::Unchanged) {
    case HeatDisplay::ShowHeat:
        m_console.heatShown(s.CurrentHeat, s.HeatCount);
        showEntrants();
        emit heatShown(s.CurrentHeat, s.HeatCount);
        break;
    case HeatDisplay::NewHeatList:
        m_recorded.clear();
        m_console.heatListShown(s.HeatCount);
        showEntrants();
        emit heatListShown(s.CurrentHeat, s.HeatCount);
        break;
    case HeatDisplay::Complete: m_console.programmeComplete(); break;
    case HeatDisplay::Unchanged:
        if (afterRecording) {
            // The step could not move on: the heat stays on the console with its
            // figures, and it can be raced again.
            m_console.heatLeftAsItWas(s.HeatCount);
        }
        break;
    }
    if (standingsPassDue(update))
        m_console.startStandingsPass();
    if (update.tieBreakerMergeBegun) {
        // ReCalc rebuilds the standings from the regular heats alone: off for
        // good, not for a moment.
        m_console.reCalcOffForGood();
    }
    emit changed();
}

Result<HandEntryPlan> RacingDay::planHandEntry(const std::array<std::optional<int>, 3> &hundredths) const
{
    const RaceState &s = m_ctx.state;
    const int heatNumber = s.CurrentHeat;
    HandEntryPlan plan;
    plan.heat
        = handHeatOutcome({ s.heatLane(1, heatNumber), s.heatLane(2, heatNumber), s.heatLane(3, heatNumber) },
            hundredths, s.SpeedFactor);
    plan.entry = handJournalEntry(plan.heat, hundredths, s, heatNumber, m_ctx.clock->now());
    plan.previewed = standingsHaveBeenWorkedOut(m_ctx);
    plan.standingsAgain = plan.previewed && !tieBreakerResultsCounted(m_ctx);
    if (plan.previewed) {
        Result<QStringList> changes = previewCorrection(m_ctx, plan.heat);
        if (!changes)
            return changes.error();
        plan.changes = *changes;
        plan.finalEntrantsMove = !plan.changes.filter(QStringLiteral("Overall final: ")).isEmpty();
    }
    return plan;
}

HandEntryDone RacingDay::recordHandEntry(const HandEntryPlan &plan)
{
    HandEntryDone done;
    // The last-heat record first, as a raced heat's race-over step writes it.
    if (Status last
        = writeFileAtomic(RaceHeat::lastHeatFilePath(m_ctx.root), RaceHeat::composeLastHeatRecord(plan.heat));
        !last)
        done.lastHeatNotWritten = last.error();
    const ConsoleUpdate update = recordHeat(recordingStepFor(m_ctx.state), plan.heat);
    done.recorded = !update.outcome || update.outcome->kind != ConsoleOutcome::Kind::HeatNotRecorded;
    if (!done.recorded)
        return done;
    if (plan.standingsAgain)
        reCalc();
    if (Status journal = appendJournalEntry(m_ctx.root, plan.entry); !journal)
        done.noteNotKept = journal.error();
    return done;
}

} // namespace hb
