#include "event/day/RacingDay.h"

#include "event/console/RaceConsole.h"
#include "event/core/GroupFiles.h"
#include "event/core/OpenClassFiles.h"
#include "event/core/OverallFiles.h"
#include "event/core/TieFiles.h"
#include "event/day/CorrectionPreview.h"
#include "event/day/RecordingCheck.h"
#include "event/day/StandingsPass.h"
#include "event/day/StepStamp.h"
#include "event/final/OverallCompletion.h"
#include "event/final/OverallFinal.h"
#include "event/heat/HeatList.h"
#include "event/heat/TrackSpeed.h"
#include "event/record/HeatResultsFile.h"
#include "event/registry/EmptyGroups.h"
#include "event/registry/HeatSchedule.h"
#include "event/registry/LateChanges.h"
#include "event/registry/NameCharacters.h"
#include "event/registry/RosterCheck.h"
#include "event/scoring/GroupRecalc.h"
#include "event/scoring/HeatCompletion.h"
#include "event/scoring/ResultsLog.h"
#include "event/scoring/ResultsMemory.h"
#include "event/ties/TieBreakerCompletion.h"
#include "files/AtomicFile.h"
#include "files/TextFile.h"
#include "track/protocol/DecimalTime.h"

#include <QFileInfo>

#include <algorithm>

namespace hb {

RacingDay::RacingDay(DayWork &context, QObject *parent)
    : QObject(parent)
    , m_ctx(context)
{
    connect(this, &RacingDay::changed, this, &RacingDay::saveStand);
}

RacingDay::RacingDay(DayWork &context, RaceConsole &console, QObject *parent)
    : RacingDay(context, parent)
{
    attach(&console);
}

void RacingDay::attach(RaceConsole *console)
{
    if (m_console)
        m_console->disconnect(this);
    m_console = console;
    if (!m_console)
        return;
    connect(m_console, &RaceConsole::recordingDue, this, [this](RecordingStep step) { recordHeat(step); });
    connect(m_console, &RaceConsole::standingsPassDue, this, &RacingDay::standingsPass);
}

RacingDay::Entrants RacingDay::entrants(int heat) const
{
    const DayState &s = m_ctx.state;
    return { s.heatLane(1, heat), s.heatLane(2, heat), s.heatLane(3, heat) };
}

RacingDay::Entrants RacingDay::nextEntrants() const
{
    return currentHeat() < heatCount() ? entrants(currentHeat() + 1) : Entrants {};
}

void RacingDay::reset()
{
    // A heat's recording cut short by a crash is finished first, from the state file.
    m_redone = 0;
    // A standings pass cut short is done again from its intent when it is gone on with.
    const Result<DayStand> before = readDayStand(m_ctx.root);
    m_ctx.state.standingsPassBegun
        = before && before->underWay && !before->previousVersion ? before->pendingPass : std::nullopt;
    finishPendingHeat();
    m_recordingStep.reset();
    m_rerunPlan.reset();
    m_rerunOfPlan.reset();
    m_dayDigest.clear();
    m_saveProblem.clear();
    m_underWay = false;
    // A state file that cannot be used (damaged, of the previous version,
    // none at all) holds no order: each results file's is taken from the file.
    readRecord();
    m_ctx.state.standingsPassDue = false;
    // Whether a tie-breaker's results were merged is the day's, not this opening's.
    const Result<DayStand> stand = readDayStand(m_ctx.root);
    m_ctx.state.reCalcOff = stand && stand->underWay && stand->reCalcOff;
    if (m_ctx.state.reCalcOff)
        m_console->reCalcOffForGood();
    resetConsoleState(m_ctx.state);
    takeDayFacts();
    emit changed();
}

void RacingDay::takeDayFacts()
{
    // Whether the scores hold a tie-breaker's outcome, which the standings
    // place by, until the results are cleared or Groups 1-4 drawn again.
    takeLastingFacts(m_ctx.root, m_ctx.state);
}

// ---------------------------------------------------------------- the state file

void RacingDay::readRecord()
{
    const Result<DayStand> stand = readDayStand(m_ctx.root);
    m_recordNotes.clear();
    if (stand && stand->underWay && !stand->previousVersion) {
        m_ctx.state.record = stand->record;
    } else {
        TakenRecord taken = recordFromFiles(m_ctx.root, stand ? &*stand : nullptr);
        m_ctx.state.record = taken.record;
        m_recordNotes = taken.notes;
    }
}

void RacingDay::saveStand()
{
    if (!m_underWay)
        return;
    writeStand(std::nullopt);
}

Status RacingDay::writeStand(const std::optional<PendingHeat> &pending)
{
    DayStand stand = standOf(m_ctx.state);
    stand.day = m_dayDigest;
    stand.pendingHeat = pending;
    const Status saved = writeDayStand(m_ctx.root, stand);
    const QString problem = saved ? QString() : saved.error().text();
    if (problem != m_saveProblem) {
        m_saveProblem = problem;
        emit standSaved(saved);
    }
    return saved;
}

void RacingDay::finishPendingHeat()
{
    const Result<DayStand> read = readDayStand(m_ctx.root);
    if (!read || !read->pendingHeat || read->previousVersion)
        return;
    const DayStand &stand = *read;
    const PendingHeat &pending = *stand.pendingHeat;
    DayState &s = m_ctx.state;
    restoreStand(stand, s);
    if (listPhase(stand.stage, stand.archivePending) == DayPhase::RegularHeats) {
        const HeatListLoad heats = loadHeatList(heatFilePath(m_ctx.root, programmeOf(stand.stage)), s);
        s.HeatCount = heats.count;
    }
    if (pending.heat > s.HeatCount)
        return;
    s.CurrentHeat = pending.heat;
    m_dayDigest = stand.day;
    m_recordingStep = pending.step;
    const ResultsList list = recordingList();
    RecordOrder &order = m_ctx.state.record.of(list);
    const std::vector<HeatLanes> heats = listHeats(s);
    const QString results = resultsFilePath(m_ctx.root, list);
    if (!order.contains(pending.heat)) {
        // Whether the record got into its file: the file then holds one more
        // record of its lanes than the order says. Anything else is left for
        // the start-up check to name.
        RecordOrder withIt = order;
        withIt.add(pending.heat);
        const Result<QStringList> landed = recordDifferences(withIt, heats, results);
        const Result<QStringList> notLanded = recordDifferences(order, heats, results);
        if (landed && landed->isEmpty()) {
            // Its record was appended: taken back, and appended again by the step.
            const QByteArray record = composeHeatResultRecord(pending.outcome);
            const Result<QByteArray> bytes = readFileOrEmpty(results);
            if (!bytes || !bytes->endsWith(record) || !truncateFile(results, bytes->size() - record.size()))
                return;
        } else if (!notLanded || !notLanded->isEmpty()) {
            return;
        }
    }
    // The row of the step cut short is taken out of the log and written again.
    const QString log = resultsLogPath(m_ctx.root);
    if (QFileInfo(log).size() > pending.logSize)
        truncateFile(log, pending.logSize);
    m_underWay = true;
    ConsoleUpdate update;
    const StepStamp stamp(m_ctx, pending.stamp);
    switch (pending.step) {
    case RecordingStep::RegularHeat:
        update = completeRegularHeat(m_ctx, pending.outcome, order, m_ctx.state.reCalcOff);
        break;
    case RecordingStep::TieBreakerHeat: update = completeTieBreakerHeat(m_ctx, pending.outcome, order); break;
    case RecordingStep::OverallHeat: update = completeOverallHeat(m_ctx, pending.outcome, order); break;
    }
    if (update.outcome && update.outcome->kind != ConsoleOutcome::Kind::HeatNotRecorded) {
        m_ctx.state.standingsPassDue = standingsPassDue(update);
        m_redone = pending.heat;
    }
    saveStand();
}

ResumeOffer RacingDay::resumeOffer() const
{
    ResumeOffer offer = hb::resumeOffer(m_ctx.root);
    if (m_redone > 0)
        offer.notes.prepend(
            QStringLiteral("Heat %1's recording was cut short; it was finished from the day's "
                           "state file.")
                .arg(m_redone));
    return offer;
}

QStringList RacingDay::goOn(const DayStand &stand)
{
    DayState &s = m_ctx.state;
    QStringList problems;
    restoreStand(stand, s);
    if (listPhase(stand.stage, stand.archivePending) == DayPhase::RegularHeats) {
        const HeatListLoad heats = loadHeatList(heatFilePath(m_ctx.root, programmeOf(stand.stage)), s);
        problems = heats.problems;
        s.HeatCount = heats.count;
        s.CurrentHeat = std::clamp(stand.currentHeat, 1, std::max(1, heats.count));
    }
    m_underWay = true;
    m_dayDigest = dayDigest(m_ctx.root);

    m_console->heatListShown(s.HeatCount);
    if (s.CurrentHeat > 1)
        m_console->browsed(false, s.CurrentHeat, s.HeatCount);
    if (m_ctx.state.reCalcOff)
        m_console->reCalcOffForGood();
    showEntrants();
    emit heatListShown(s.CurrentHeat, s.HeatCount);
    if (m_ctx.state.standingsPassDue) {
        // The list's last heat was recorded and its pass never ran: it runs now.
        m_console->programmeComplete();
        m_console->startStandingsPass();
    } else if (const QString p = goOnWithRerun(); !p.isEmpty()) {
        problems << p;
    }
    emit changed();
    return problems;
}

HandEntryDone RacingDay::answerRerunPreview(bool record)
{
    HandEntryDone done;
    if (!m_rerunPlan)
        return done;
    const HandEntryPlan plan = *m_rerunPlan;
    m_rerunPlan.reset();
    m_rerunOfPlan.reset();
    if (!record) {
        // Nothing saved: the heat stays on the console with its lanes still kept.
        m_console->heatLeftAsItWas(m_ctx.state.HeatCount);
        return done;
    }
    return recordHandEntry(plan);
}

void RacingDay::noteRerun(const LaneRerun &rerun, int heatNumber, const HeatOutcome &heat)
{
    if (const Status s = resultsMemory(m_ctx).appendJournal(rerunEntry(rerun, heatNumber, heat)); !s) {
        ConsoleUpdate u;
        u.problems << QStringLiteral("The partial re-run could not be noted in the results journal: %1")
                          .arg(s.error().text());
        emit stepDone(u, false);
    }
}

JournalEntry RacingDay::rerunEntry(const LaneRerun &rerun, int heatNumber, const HeatOutcome &heat) const
{
    // The merged heat is recorded as any heat is; the journal says how it came about.
    JournalEntry entry;
    entry.stamp = m_ctx.clock->now();
    entry.programme = rerun.programme;
    entry.heat = heatNumber;
    entry.source = QStringLiteral("clock");
    const std::array<int, 3> places = placesByTime(heat, 0);
    for (size_t i = 0; i < 3; ++i)
        entry.lanes[i] = JournalLane { heat.lanes[i].entrant.isEmpty() ? QString() : heat.lanes[i].time,
            places[i], places[i] > 0 };
    entry.note = rerunJournalNote(rerun, heat);
    return entry;
}

QString RacingDay::goOnWithRerun()
{
    const Result<std::optional<LaneRerun>> saved = readLaneRerun(m_ctx.root);
    if (!saved) {
        emit rerunResumed(QString(), saved.error().text());
        return saved.error().text();
    }
    const DayState &s = m_ctx.state;
    if (!*saved || (*saved)->heat != s.CurrentHeat || (*saved)->programme != journalProgramme(s))
        return {}; // none, or of a heat the day is no longer on: the whole heat races
    const Entrants now = currentEntrants();
    if (const QString why = rerunRefusal((*saved)->firstRun, now, (*saved)->rerun); !why.isEmpty()) {
        emit rerunResumed(QString(), why);
        return why;
    }
    // The kept lanes are in the journal already, from before the restart.
    const QString problem = m_console->prepareRerun(**saved, true);
    emit rerunResumed(problem.isEmpty() ? rerunWords((*saved)->rerun) : QString(), problem);
    return problem;
}

QString RacingDay::rerunRecordedHeat(const std::array<bool, 3> &lanes)
{
    if (m_console->heatInProgress())
        return QStringLiteral("A heat is on the track: lanes can be raced again once it is over.");
    const DayState &s = m_ctx.state;
    // What a correction by hand may not touch, a re-run may not either.
    if (const QString refusal = handEntryRefusal(); !refusal.isEmpty())
        return refusal;
    const std::optional<HeatResultRecord> record = recordedHeatRecord(m_ctx.root, s, m_ctx.state.record);
    if (!record)
        return QStringLiteral("Heat %1 is not recorded yet: race it whole.").arg(s.CurrentHeat);
    std::array<std::optional<int>, 3> hundredths;
    for (size_t i = 0; i < 3; ++i) {
        const std::optional<int> h = hundredthsOf(record->times[i]);
        if (h && *h < 999)
            hundredths[i] = *h;
    }
    LaneRerun r;
    r.programme = journalProgramme(s);
    r.heat = s.CurrentHeat;
    r.rerun = lanes;
    r.firstRun = handHeatOutcome(record->entrants, hundredths, SpeedFactor);
    // A recorded heat keeps naming a racer withdrawn since: only the late changes tell.
    const Result<QList<LateChange>> late = readLateChanges(m_ctx.root);
    if (!late)
        return late.error().text();
    Entrants now = currentEntrants();
    for (QString &e : now) {
        bool withdrawn = false;
        for (const LateChange &c : *late) {
            if (c.entrant == e)
                withdrawn = c.kind == LateChange::Kind::Withdrawn; // the last change decides
        }
        if (withdrawn)
            e.clear();
    }
    if (const QString why = rerunRefusal(r.firstRun, now, lanes); !why.isEmpty())
        return why;
    return m_console->prepareRerun(r);
}

Status RacingDay::readGroupFlags()
{
    const Result<EmptyGroups> read = readEmptyGroups(m_ctx.root);
    if (!read)
        return read.error();
    m_openClassEmpty = read->openClass;
    return {};
}

bool RacingDay::openClassHasRacers() const
{
    return !m_openClassEmpty;
}

// ---------------------------------------------------------------- programmes

ProgrammeLoad RacingDay::loadProgramme(Programme programme)
{
    DayState &s = m_ctx.state;
    const bool groups = programme == Programme::Groups14;
    // Such a name would break the state file and the late changes.
    if (const QString held = namesHoldingUpRacing(m_ctx.root, programme); !held.isEmpty())
        return NamesToMend { programme, held };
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
        s.stage = DayStage::OpenClassHeats;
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
    s.HeatCount = heats.count;
    loaded.count = heats.count;
    m_underWay = true;
    m_dayDigest = dayDigest(m_ctx.root);
    m_ctx.state.standingsPassDue = false;
    m_ctx.state.standingsPassBegun.reset(); // another programme: a pass cut short before is not done again

    // Which of its heats are recorded: the day's record, checked against the
    // results file; where they differ, the file's order, and the official is told.
    const ResultsList list = groups ? ResultsList::Groups14 : ResultsList::OpenClass;
    const std::vector<HeatLanes> listed = listHeats(s);
    const QString resultsPath = resultsFilePath(m_ctx.root, list);
    const Result<QStringList> differs = recordDifferences(m_ctx.state.record.of(list), listed, resultsPath);
    if (!differs) {
        loaded.recordNotes.append(differs.error().text());
    } else if (!differs->isEmpty()) {
        loaded.recordNotes = *differs;
        if (const Result<OrderFromFile> fromFile = orderFromFile(listed, resultsPath)) {
            m_ctx.state.record.of(list) = fromFile->order;
            if (const QString assumed = assumedOrderWords(*fromFile); !assumed.isEmpty())
                loaded.recordNotes.append(assumed);
        } else {
            loaded.recordNotes.append(fromFile.error().text());
        }
    }
    loaded.recordNotes += m_recordNotes;
    m_recordNotes.clear();
    // The first heat not raced yet; a day just begun starts at heat 1.
    const std::vector<int> left = heatsLeft(m_ctx.state.record.of(list), listed);
    s.CurrentHeat = left.empty() ? 1 : left.front();
    m_console->programmeLoaded(s.HeatCount);
    if (s.CurrentHeat > 1)
        m_console->browsed(false, s.CurrentHeat, s.HeatCount);
    showEntrants();
    emit programmeLoaded(programme, s.HeatCount);
    emit changed();
    return loaded;
}

void RacingDay::previous()
{
    m_rerunPlan.reset(); // browsed away: the merged heat waits no more
    m_rerunOfPlan.reset();
    DayState &s = m_ctx.state;
    s.CurrentHeat = std::max(1, s.CurrentHeat - 1);
    showEntrants();
    m_console->browsed(true, s.CurrentHeat, s.HeatCount);
    emit heatShown(s.CurrentHeat, s.HeatCount);
    emit changed();
}

void RacingDay::next()
{
    m_rerunPlan.reset(); // browsed away: the merged heat waits no more
    m_rerunOfPlan.reset();
    DayState &s = m_ctx.state;
    s.CurrentHeat = std::min(s.CurrentHeat + 1, s.HeatCount);
    showEntrants();
    m_console->browsed(false, s.CurrentHeat, s.HeatCount);
    emit heatShown(s.CurrentHeat, s.HeatCount);
    emit changed();
}

void RacingDay::showEntrants()
{
    const Entrants e = currentEntrants();
    m_console->heat().setEntrants(e[0], e[1], e[2]);
}

// ---------------------------------------------------------------- a heat

ResultsList RacingDay::recordingList() const
{
    const DayState &s = m_ctx.state;
    switch (m_recordingStep.value_or(recordingStepFor(s))) {
    case RecordingStep::RegularHeat:
        return programmeOf(s.stage) == Programme::OpenClass ? ResultsList::OpenClass : ResultsList::Groups14;
    case RecordingStep::TieBreakerHeat: return ResultsList::TieBreaker;
    case RecordingStep::OverallHeat: break;
    }
    return ResultsList::OverallFinal;
}

bool RacingDay::currentHeatRecorded() const
{
    return m_underWay && m_ctx.state.record.of(recordingList()).contains(m_ctx.state.CurrentHeat);
}

QStringList RacingDay::recordingFiles() const
{
    // The results log, and the results file of the step that will record the heat.
    const DayState &s = m_ctx.state;
    QStringList files { resultsLogPath(m_ctx.root) };
    switch (recordingStepFor(s)) {
    case RecordingStep::RegularHeat:
        files << (programmeOf(s.stage) == Programme::OpenClass ? ocResultsPath(m_ctx.root)
                                                               : grp14ResultsPath(m_ctx.root));
        break;
    case RecordingStep::TieBreakerHeat:
        if (regularHeatsDone(s.stage))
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
    const std::optional<LaneRerun> rerun = m_console->rerun();
    const int heatNumber = m_ctx.state.CurrentHeat;
    const HeatOutcome heat = m_console->heat().outcome();
    if (rerun && standingsHaveBeenWorkedOut(m_ctx)) {
        // As a correction: what the merged heat changes is seen before anything is saved.
        HandEntryPlan plan;
        plan.heat = heat;
        plan.entry = rerunEntry(*rerun, heatNumber, heat);
        plan.previewed = true;
        plan.standingsAgain = !tieBreakerResultsCounted(m_ctx);
        Result<QStringList> changes = previewCorrection(m_ctx, heat, m_ctx.state.record.of(recordingList()));
        ConsoleUpdate update;
        if (!changes) {
            update.problems << QStringLiteral("The re-run heat was not recorded: its effect on the standings "
                                              "could not be worked out. %1")
                                   .arg(changes.error().text());
            m_console->heatLeftAsItWas(m_ctx.state.HeatCount);
            emit stepDone(update, false);
            return update;
        }
        plan.changes = *changes;
        plan.finalEntrantsMove = !plan.changes.filter(QStringLiteral("Overall final: ")).isEmpty();
        m_rerunPlan = plan;
        m_rerunOfPlan = rerun;
        emit rerunPreviewDue(plan);
        return update;
    }
    ConsoleUpdate update = recordHeat(step, heat);
    if (rerun && update.outcome && update.outcome->kind != ConsoleOutcome::Kind::HeatNotRecorded)
        noteRerun(*rerun, heatNumber, heat);
    // A timer's full times are journalled once the heat is in the results.
    if (update.outcome && update.outcome->kind != ConsoleOutcome::Kind::HeatNotRecorded)
        m_console->heatRecorded();
    return update;
}

ConsoleUpdate RacingDay::recordHeat(RecordingStep step, const HeatOutcome &heat)
{
    const int heatNumber = m_ctx.state.CurrentHeat;
    m_underWay = true;
    m_recordingStep = step;
    m_ctx.state.standingsPassBegun
        .reset(); // a pass cut short and not gone on with is not done again over this heat
    // The intent first: a crash inside the step is finished at start from it.
    const QDateTime when = m_ctx.clock->now();
    writeStand(PendingHeat { step, heatNumber, heat, QFileInfo(resultsLogPath(m_ctx.root)).size(), when });
    ConsoleUpdate update;
    const StepStamp stamp(m_ctx, when);
    switch (step) {
    case RecordingStep::RegularHeat:
        update
            = completeRegularHeat(m_ctx, heat, m_ctx.state.record.of(recordingList()), m_ctx.state.reCalcOff);
        break;
    case RecordingStep::TieBreakerHeat:
        update = completeTieBreakerHeat(m_ctx, heat, m_ctx.state.record.of(ResultsList::TieBreaker));
        break;
    case RecordingStep::OverallHeat:
        update = completeOverallHeat(m_ctx, heat, m_ctx.state.record.of(ResultsList::OverallFinal));
        break;
    }
    const bool recorded = update.outcome && update.outcome->kind != ConsoleOutcome::Kind::HeatNotRecorded;
    if (recorded)
        emit heatRecorded(heatNumber, heat);
    // The heat recorded, however it was timed: every lane races the next time.
    if (recorded)
        m_console->dropRerun();
    afterStep(update, true);
    m_recordingStep.reset();
    return update;
}

ConsoleUpdate RacingDay::standingsPass()
{
    m_underWay = true;
    // The intent first. A pass cut short by a crash is done again from its
    // own: the results log back to its size before the pass (its tie-breaker
    // header is written again, not twice), and the pass's stamp, so its
    // archive copies are known as made and its sheets keep their date line.
    const QString log = resultsLogPath(m_ctx.root);
    if (m_ctx.state.standingsPassBegun) {
        if (QFileInfo(log).size() > m_ctx.state.standingsPassBegun->logSize)
            truncateFile(log, m_ctx.state.standingsPassBegun->logSize);
    } else {
        m_ctx.state.standingsPassBegun = PendingPass { QFileInfo(log).size(), m_ctx.clock->now() };
    }
    writeStand(std::nullopt);
    m_ctx.state.standingsPassDue = false;
    // After a crash inside the pass its tie-breaker may be merged already: merged again from its copy.
    const QString mergeFrom = m_ctx.state.tieBreaker.tie ? mergedTiesArchive(m_ctx.root,
                                  m_ctx.state.record.of(ResultsList::TieBreaker), listHeats(m_ctx.state))
                                                         : QString();
    ConsoleUpdate update;
    {
        const StepStamp stamp(m_ctx, m_ctx.state.standingsPassBegun->stamp);
        PassOutcome pass = runStandingsPass(m_ctx, mergeFrom);
        update = std::move(pass.update);
        m_ctx.state = std::move(pass.state);
    }
    m_ctx.state.standingsPassBegun.reset();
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
    // Nothing raced since the console opened: what is recorded is read again.
    if (!m_underWay)
        readRecord();
    Result<ProgrammeProgress> groups = [this]() -> Result<ProgrammeProgress> {
        const Result<std::vector<HeatLanes>> heats = scheduledHeats(m_ctx.root, Programme::Groups14);
        if (!heats)
            return heats.error();
        return progressOf(m_ctx.state.record.of(ResultsList::Groups14), *heats);
    }();
    if (!groups || !groups->complete())
        return OverallNotYet { std::move(groups) };
    // A final set up by hand is where the day stands from now on; ReCalc
    // moves nothing (it only works the scores out again).
    m_underWay = true;
    m_ctx.state.standingsPassBegun.reset();
    const ConsoleUpdate update = buildOverallFinal(m_ctx);
    afterStep(update, false);
    return update;
}

void RacingDay::afterStep(const ConsoleUpdate &update, bool afterRecording)
{
    if (afterRecording)
        m_ctx.state.standingsPassDue = standingsPassDue(update);
    if (update.tieBreakerMergeBegun)
        m_ctx.state.reCalcOff = true;
    emit stepDone(update, afterRecording);
    const DayState &s = m_ctx.state;
    switch (update.outcome ? heatDisplayAfter(*update.outcome) : HeatDisplay::Unchanged) {
    case HeatDisplay::ShowHeat:
        m_console->heatShown(s.CurrentHeat, s.HeatCount);
        showEntrants();
        emit heatShown(s.CurrentHeat, s.HeatCount);
        break;
    case HeatDisplay::NewHeatList:
        // A new list's results file starts empty (the final's earlier results are archived).
        m_ctx.state.record.of(
            s.stage == DayStage::OverallFinal ? ResultsList::OverallFinal : ResultsList::TieBreaker)
            = {};
        m_console->heatListShown(s.HeatCount);
        showEntrants();
        emit heatListShown(s.CurrentHeat, s.HeatCount);
        break;
    case HeatDisplay::Complete: m_console->programmeComplete(); break;
    case HeatDisplay::Unchanged:
        if (afterRecording) {
            // The step could not move on: the heat stays on the console with its
            // figures, and it can be raced again.
            m_console->heatLeftAsItWas(s.HeatCount);
        }
        break;
    }
    if (standingsPassDue(update))
        m_console->startStandingsPass();
    if (update.tieBreakerMergeBegun) {
        // ReCalc rebuilds the standings from the regular heats alone: off for
        // good, not for a moment.
        m_console->reCalcOffForGood();
    }
    emit changed();
}

Result<HandEntryPlan> RacingDay::planHandEntry(const std::array<std::optional<int>, 3> &hundredths) const
{
    HandEntryPlan plan;
    plan.refused = handEntryRefusal();
    if (!plan.refused.isEmpty())
        return plan;
    const DayState &s = m_ctx.state;
    const int heatNumber = s.CurrentHeat;
    plan.heat
        = handHeatOutcome({ s.heatLane(1, heatNumber), s.heatLane(2, heatNumber), s.heatLane(3, heatNumber) },
            hundredths, SpeedFactor);
    plan.entry = handJournalEntry(plan.heat, hundredths, s, heatNumber, m_ctx.clock->now());
    plan.previewed = standingsHaveBeenWorkedOut(m_ctx);
    // Once a tie-breaker is merged, working the standings out again from the
    // regular heats alone would undo it.
    plan.standingsAgain = plan.previewed && !m_ctx.state.reCalcOff && !tieBreakerResultsCounted(m_ctx);
    if (plan.previewed) {
        Result<QStringList> changes
            = previewCorrection(m_ctx, plan.heat, m_ctx.state.record.of(ResultsList::Groups14));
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
    if (!plan.refused.isEmpty() || !handEntryRefusal().isEmpty())
        return done;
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
    if (Status journal = resultsMemory(m_ctx).appendJournal(plan.entry); !journal)
        done.noteNotKept = journal.error();
    return done;
}

QString RacingDay::handEntryRefusal() const
{
    return hb::handEntryRefusal(m_ctx.root, m_ctx.state);
}

} // namespace hb
