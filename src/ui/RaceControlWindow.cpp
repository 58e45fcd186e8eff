#include "ui/RaceControlWindow.h"

#include "files/RaceDayLog.h"
#include "track/TrafficLine.h"

#include "event/ConsoleTimers.h"
#include "event/HeatCompletion.h"
#include "event/NoGroupFlags.h"
#include "event/ProgrammeProgress.h"
#include "event/QtTimerSource.h"
#include "event/RecordingCheck.h"
#include "event/ResultsLog.h"
#include "event/StandingsPass.h"
#include "event/final/OverallCompletion.h"
#include "event/final/OverallFiles.h"
#include "event/final/OverallFinal.h"
#include "event/registry/RosterCheck.h"
#include "event/scoring/GroupFiles.h"
#include "event/scoring/GroupRecalc.h"
#include "event/scoring/OpenClassFiles.h"
#include "event/ties/TieBreakerCompletion.h"
#include "event/ties/TieFiles.h"
#include "files/Formats.h"
#include "track/ControllerLink.h"
#include "track/SerialLinkFactory.h"
#include "ui/Lamp.h"
#include "ui/QuestionPanel.h"
#include "ui/SoundControl.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>

#include <algorithm>

namespace hb {

namespace {
// The scoring steps hand the boxes their lines ended by CR LF, as the files hold them.
QString racerResultsText(QString lines)
{
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    while (lines.endsWith(QLatin1Char('\n')))
        lines.chop(1);
    return lines;
}
} // namespace

namespace {
const QString ReadyToRace = QStringLiteral("Ready to Race - Click on START RACE button...");
const QString NotReadyLinkDown = QStringLiteral(
    "Not ready: the track controller cannot be reached. Put it right, then click on START RACE.");
const QString NoHeats
    = QStringLiteral("This programme has no heats to race (a programme needs at least 7 racers).");
const QColor Red(255, 0, 0);
const QColor Yellow(255, 255, 0);
const QColor Green(0, 255, 0);
const QColor Grey(128, 128, 128);

QColor colourOf(TextColour c)
{
    switch (c) {
    case TextColour::Green: return QColor(0, 192, 0);
    case TextColour::Red: return QColor(255, 0, 0);
    case TextColour::White: break;
    }
    return QColor(255, 255, 255);
}
} // namespace

RaceControlWindow::RaceControlWindow(
    AppContext &context, std::unique_ptr<ControllerLink> link, QWidget *parent)
    : ChildWindow(parent)
    , m_ctx(context)
    , m_link(std::move(link))
    , m_heat(context.state, context.root)
{
    setAttribute(Qt::WA_DeleteOnClose);
    m_timers = new QtTimerSource(this);
    connect(m_timers, &TimerSource::timedOut, this, &RaceControlWindow::onTimedOut);
    if (!m_link)
        m_link = makeSerialLink(m_ctx.serialPort, *m_ctx.clock);
    buildControls();
    buildQuestionPanel();
    buildKeys();

    connect(m_link.get(), &ControllerLink::characterReceived, this, &RaceControlWindow::onCharacter);
    connect(m_link.get(), &ControllerLink::problem, this, &RaceControlWindow::onLinkProblem);
    connect(m_link.get(), &ControllerLink::recovered, this, &RaceControlWindow::onLinkRecovered);
    connect(m_sound, &SoundControl::problem, this,
        [this](const QString &text) { showProblem(QStringLiteral("sound"), text); });

    connect(m_cmdGrp14, &QPushButton::clicked, this, [this] { loadProgramme(Programme::Groups14); });
    connect(m_cmdOpenClass, &QPushButton::clicked, this, [this] { loadProgramme(Programme::OpenClass); });
    connect(m_cmdPrev, &QPushButton::clicked, this, &RaceControlWindow::onPrevious);
    connect(m_cmdNext, &QPushButton::clicked, this, &RaceControlWindow::onNext);
    connect(m_cmdStartRace, &QPushButton::clicked, this, &RaceControlWindow::onStartRace);
    connect(m_cmdCancel, &QPushButton::clicked, this, &RaceControlWindow::onCancel);
    connect(m_cmdReCalc, &QPushButton::clicked, this,
        [this] { runButtonStep(m_cmdReCalc, &RaceControlWindow::onReCalc); });
    connect(m_cmdOverAll, &QPushButton::clicked, this,
        [this] { runButtonStep(m_cmdOverAll, &RaceControlWindow::onOverAll); });
    addTimer(ConsoleTimers::ButtonHold, ButtonHoldMs, false, true, &RaceControlWindow::onButtonHoldOver);
    connect(m_cmdExit, &QPushButton::clicked, this, &QWidget::close);
    // Any press is the official acting again: the word about a sound or a
    // document from before has had its moment (pressed comes before the press's
    // own step, which may say something new).
    for (QAbstractButton *b : findChildren<QAbstractButton *>())
        connect(b, &QAbstractButton::pressed, this, &RaceControlWindow::onOfficialActed);

    load();
}

RaceControlWindow::~RaceControlWindow()
{
    // Nothing the link says while it closes may reach a window being taken apart.
    if (m_link) {
        m_link->disconnect(this);
        m_link->close();
    }
}

void RaceControlWindow::load()
{
    RaceState &s = m_ctx.state;
    setWindowTitle(QStringLiteral("Slopecar Derby Race Control ") + s.VersionText);

    const bool simulate = s.SimulateMode == 1;
    m_frame7->setEnabled(simulate);
    m_frame7->setVisible(simulate);
    m_label23->setVisible(simulate);
    if (simulate)
        m_timers->start(ConsoleTimers::SimulatorPoll);
    else
        m_timers->stop(ConsoleTimers::SimulatorPoll);
    // In simulate mode the simulator stands in for the controller: the port is not read.
    m_link->setReading(!simulate);

    m_cmdGrp14->setEnabled(true);
    m_cmdOpenClass->setEnabled(true);
    m_cmdStartRace->setEnabled(false);
    m_cmdCancel->setEnabled(false);
    m_cmdPrev->setEnabled(false);
    m_cmdNext->setEnabled(false);

    m_startLightStep = 0;
    resetConsoleState(s);

    m_settings = readRaceControlSettings(m_ctx.root);
    if (!m_settings.problem.isEmpty())
        showProblem(QStringLiteral("settings"), m_settings.problem);
    m_heat.setSettings(m_settings);
    m_timers->setInterval(ConsoleTimers::RaceClock, m_settings.clockTickInterval);
    m_timers->setInterval(ConsoleTimers::StartLights, m_settings.startLightInterval);

    const Status flags = ReadNoGroupFlags(m_ctx.root, s);
    if (!flags)
        showProblem(QStringLiteral("flags"), flags.error().text());
    if (s.NoGroup5 == 1)
        m_cmdOpenClass->setEnabled(false);
    showLanes();
}

// ---------------------------------------------------------------- timers

bool RaceControlWindow::fireTimer(const QString &name)
{
    return m_timerHandlers.contains(name) && m_timers->fire(name);
}

bool RaceControlWindow::timerEnabled(const QString &name) const
{
    return m_timers->isRunning(name);
}

void RaceControlWindow::onTimedOut(const QString &name)
{
    if (const auto handler = m_timerHandlers.value(name))
        (this->*handler)();
}

std::int64_t RaceControlWindow::nowNs() const
{
    return m_ctx.clock->monotonicNs();
}

// ---------------------------------------------------------------- programmes

void RaceControlWindow::loadProgramme(Programme programme)
{
    RaceState &s = m_ctx.state;
    const bool groups = programme == Programme::Groups14;
    if (groups) {
        // The scoring mixes up the groups when one is skipped or too small.
        const Result<bool> check = registryPassesRosterCheck(m_ctx.root);
        if (!check) {
            setStatus(QStringLiteral("GROUPS 1-4 was not loaded: the racer registry could not be read."));
            showProblem(QStringLiteral("registry"), check.error().text());
            return;
        }
        clearProblem(QStringLiteral("registry"));
        if (!*check) {
            setStatus(rosterWarningNote());
            return;
        }
    }
    setProgrammeTitle(groups ? QStringLiteral("Groups 1-4") : QStringLiteral("Open Class"), Qt::white);
    m_cmdGrp14->setEnabled(false);
    m_cmdOpenClass->setEnabled(false);
    m_cmdStartRace->setEnabled(true);
    m_cmdNext->setEnabled(true);
    if (!groups) {
        s.TieBreakerMode = 0;
        s.OverallMode = 0;
        s.OpenClassMode = 1;
    }

    const Status logged = appendSectionHeader(m_ctx.root,
        groups ? QStringLiteral("-- Groups 1-4 Racing Results --   ")
               : QStringLiteral("-- OPEN CLASS Racing Results --   "),
        m_ctx.clock->now());
    if (!logged)
        showProblem(QStringLiteral("log"),
            QStringLiteral("The results log could not be written: ") + logged.error().text());
    else
        clearProblem(QStringLiteral("log"));

    const HeatListLoad heats = loadHeatList(heatFilePath(m_ctx.root, programme), s);
    if (!heats.problems.isEmpty())
        showProblem(QStringLiteral("heats"), heats.problems.join(QLatin1Char('\n')));
    else
        clearProblem(QStringLiteral("heats"));
    s.CurrentHeat = 1;
    s.HeatCount = heats.count;
    m_text4_21->setText(QString::number(s.HeatCount));
    m_text4_22->setText(QStringLiteral("1"));
    showEntrants(1);
    showNextToRace(1);
    setStatus(ReadyToRace);
    if (s.HeatCount == 0) {
        m_cmdStartRace->setEnabled(false);
        m_cmdNext->setEnabled(false);
        setStatus(NoHeats);
    }
}

void RaceControlWindow::showEntrants(int heat)
{
    const RaceState &s = m_ctx.state;
    m_heat.setEntrants(s.heatLane(1, heat), s.heatLane(2, heat), s.heatLane(3, heat));
    showLanes();
}

void RaceControlWindow::showNextToRace(int heat)
{
    // Beyond the last heat the list may still hold an earlier list's heats: not shown.
    const RaceState &s = m_ctx.state;
    const bool more = heat < s.HeatCount;
    for (int n = 1; n <= 3; ++n)
        m_nextLane[static_cast<size_t>(n - 1)]->setText(more ? s.heatLane(n, heat + 1) : QString());
}

void RaceControlWindow::onPrevious()
{
    RaceState &s = m_ctx.state;
    s.CurrentHeat = std::max(1, s.CurrentHeat - 1);
    if (s.CurrentHeat == 1)
        m_cmdPrev->setEnabled(false);
    m_text4_22->setText(QString::number(s.CurrentHeat));
    showEntrants(s.CurrentHeat);
    showNextToRace(s.CurrentHeat);
    setStatus(ReadyToRace);
    m_cmdNext->setEnabled(true);
    giveStartRaceBack();
    m_cmdCancel->setEnabled(false);
}

void RaceControlWindow::onNext()
{
    RaceState &s = m_ctx.state;
    s.CurrentHeat = std::min(s.CurrentHeat + 1, s.HeatCount);
    if (s.CurrentHeat == s.HeatCount)
        m_cmdNext->setEnabled(false);
    m_text4_22->setText(QString::number(s.CurrentHeat));
    showEntrants(s.CurrentHeat);
    showNextToRace(s.CurrentHeat);
    setStatus(ReadyToRace);
    m_cmdPrev->setEnabled(true);
    giveStartRaceBack();
    m_cmdCancel->setEnabled(false);
}

// ---------------------------------------------------------------- a heat

bool RaceControlWindow::sendToController(const QByteArray &message)
{
    // The link says what went wrong through its problem signal.
    return m_link->send(message);
}

bool RaceControlWindow::heatInProgress() const
{
    return m_timers->isRunning(ConsoleTimers::StartLights)
        || (m_heat.raceRunning() && m_ctx.state.HeatCancelled == 0)
        || m_timers->isRunning(ConsoleTimers::RecordRegularHeat)
        || m_timers->isRunning(ConsoleTimers::RecordTieBreakerHeat)
        || m_timers->isRunning(ConsoleTimers::RecordOverallHeat) || m_question->isOpen();
}

QStringList RaceControlWindow::recordingFiles() const
{
    // The results log, and the results file of the step that will record the heat.
    const RaceState &s = m_ctx.state;
    QStringList files { resultsLogPath(m_ctx.root) };
    switch (recordingStepFor(s)) {
    case RecordingStep::RegularHeat:
        files << (s.OpenClassMode != 0 ? ocResultsPath(m_ctx.root) : grp14ResultsPath(m_ctx.root));
        break;
    case RecordingStep::TieBreakerHeat:
        if (s.TieBreakerMode == 1)
            files << tiesResultsPath(m_ctx.root);
        break;
    case RecordingStep::OverallHeat: files << overallResultsPath(m_ctx.root); break;
    }
    return files;
}

void RaceControlWindow::onStartRace()
{
    // A heat that could not be recorded is not raced at all.
    if (const Status writable = checkCanRecord(recordingFiles()); !writable) {
        setStatus(QStringLiteral("The heat was not started: it could not be recorded. %1. Put this "
                                 "right, then click on START RACE again.")
                      .arg(writable.error().text()));
        return;
    }

    // A heat that starts ends the wait after a cancel: START RACE comes back
    // when this heat is over, not when the cancel's ten seconds are up.
    m_timers->stop(ConsoleTimers::CancelWait);
    m_cmdStartRace->setText(QStringLiteral("START RACE"));
    m_cmdStartRace->setEnabled(false);
    setStatus(QStringLiteral("Start Racing..."));
    m_prevWasEnabled = m_cmdPrev->isEnabled() ? 1 : 0;
    m_nextWasEnabled = m_cmdNext->isEnabled() ? 1 : 0;
    m_cmdPrev->setEnabled(false);
    m_cmdNext->setEnabled(false);

    if (!sendToController("SR") && m_ctx.state.SimulateMode == 2) {
        // The controller never heard the start: no cars run, so no heat is timed.
        m_cmdPrev->setEnabled(m_prevWasEnabled == 1);
        m_cmdNext->setEnabled(m_nextWasEnabled == 1);
        m_prevWasEnabled = m_nextWasEnabled = 0;
        m_cmdStartRace->setEnabled(true);
        setStatus(QStringLiteral("The heat was not started: the track controller could not be reached. "
                                 "Click on START RACE to try again."));
        return;
    }
    m_doubts.clear();
    clearProblem(QStringLiteral("lastHeat"));
    clearProblem(QStringLiteral("document"));
    setLamp(m_shape1, Red);
    setLamp(m_shape8, Red);
    m_heat.clearLaneResults();
    m_heat.startHeat();
    m_startLightStep = 0;
    m_startRaceNs = nowNs();
    m_timers->start(ConsoleTimers::StartLights);
    showLanes();
}

void RaceControlWindow::onStartLights()
{
    m_startLightStep += 1;
    if (m_startLightStep == 1) {
        setLamp(m_shape1, Grey);
        setLamp(m_shape8, Grey);
        setLamp(m_shape2, Yellow);
        setLamp(m_shape7, Yellow);
        return;
    }
    setLamp(m_shape2, Grey);
    setLamp(m_shape7, Grey);
    setLamp(m_shape3, Green);
    setLamp(m_shape6, Green);
    m_cmdCancel->setEnabled(true);
    m_startLightStep = 0;
    m_timers->stop(ConsoleTimers::StartLights);
    // The clock starts when green was due, however late the window got to it.
    const std::int64_t due = m_startRaceNs + 2 * std::int64_t(m_settings.startLightInterval) * 1000000;
    m_heat.green(std::min(nowNs(), due));
    m_timers->start(ConsoleTimers::RaceClock);
}

void RaceControlWindow::onRaceClock()
{
    applyHeatEffects(m_heat.advanceTo(nowNs()));
}

void RaceControlWindow::onCharacter(char character, std::int64_t monotonicNs)
{
    if (m_ctx.state.SimulateMode != 2)
        return;
    applyHeatEffects(m_heat.controllerText(QString(QChar::fromLatin1(character)), monotonicNs));
}

void RaceControlWindow::onSimulatorButton(const QString &text)
{
    if (m_ctx.state.SimulateMode == 2)
        return;
    // The click is the finish: applied at once, as the simulator's timer would
    // within its 10 ms, so the lane stops on the clock of the click.
    if (m_heat.simulatorText(text, nowNs()))
        applyHeatEffects(m_heat.applyReceivedText());
}

void RaceControlWindow::onSimulatorTick()
{
    if (m_ctx.state.SimulateMode != 2 && m_heat.raceRunning())
        applyHeatEffects(m_heat.applyReceivedText());
}

void RaceControlWindow::onBlinkWinner()
{
    m_heat.blinkWinner();
    showLanes();
}

void RaceControlWindow::applyHeatEffects(const HeatEffects &e)
{
    if (e.status)
        setStatus(*e.status);
    if (e.startBlinking && !m_timers->isRunning(ConsoleTimers::WinnerBlink))
        m_timers->start(ConsoleTimers::WinnerBlink);
    if (e.sendStop)
        sendToController("*");
    if (!m_heat.clockRunning())
        m_timers->stop(ConsoleTimers::RaceClock);
    if (!e.problems.isEmpty())
        showProblem(QStringLiteral("lastHeat"), e.problems.join(QLatin1Char('\n')));
    if (e.cancelEnded)
        m_cmdCancel->setEnabled(false);
    if (e.heatEnded) {
        const RecordingStep step = recordingStepFor(m_ctx.state);
        if (m_doubts.any())
            askBeforeRecording(step);
        else
            startRecording(step);
    }
    showLanes();
}

void RaceControlWindow::startRecording(RecordingStep step)
{
    switch (step) {
    case RecordingStep::OverallHeat: m_timers->start(ConsoleTimers::RecordOverallHeat); break;
    case RecordingStep::RegularHeat: m_timers->start(ConsoleTimers::RecordRegularHeat); break;
    case RecordingStep::TieBreakerHeat: m_timers->start(ConsoleTimers::RecordTieBreakerHeat); break;
    }
}

void RaceControlWindow::onLinkProblem(const QString &text)
{
    showProblem(QStringLiteral("port"), text);
    if (linkDown() && m_label6->text() == ReadyToRace)
        setStatus(NotReadyLinkDown);
    // Reports may have been lost or read late while the link was down: the
    // heat it happened in is not recorded without the official.
    const bool heatRunning = m_timers->isRunning(ConsoleTimers::StartLights)
        || (m_heat.raceRunning() && m_ctx.state.HeatCancelled == 0);
    if (m_ctx.state.SimulateMode == 2 && heatRunning)
        m_doubts.note(
            QStringLiteral("link"), HeatDoubts::linkDropped(m_link->deviceName(), m_heat.clockText()));
}

void RaceControlWindow::onLinkRecovered()
{
    clearProblem(QStringLiteral("port"));
    if (m_label6->text() == NotReadyLinkDown)
        setStatus(ReadyToRace);
}

bool RaceControlWindow::linkDown() const
{
    // In simulate mode the controller is not needed to race.
    return m_ctx.state.SimulateMode == 2
        && std::any_of(m_problems.begin(), m_problems.end(),
            [](const auto &p) { return p.first == QLatin1String("port"); });
}

void RaceControlWindow::onCancel()
{
    // The clock as it stands at the click.
    applyHeatEffects(m_heat.advanceTo(nowNs()));
    // A second of racing keeps a press at the start lights from ending a heat;
    // lane 1's own time does not count, as a false trip there would stop it.
    if (!m_heat.clockHasRun(nowNs(), 100))
        return;
    m_cmdCancel->setEnabled(false);
    m_cmdStartRace->setEnabled(false);
    m_timers->start(ConsoleTimers::CancelWait);
    m_cmdStartRace->setText(QStringLiteral("Wait..."));
    setStatus(QStringLiteral("RACING CANCELLED..."));
    if (m_prevWasEnabled == 1)
        m_cmdPrev->setEnabled(true);
    if (m_nextWasEnabled == 1)
        m_cmdNext->setEnabled(true);
    m_prevWasEnabled = m_nextWasEnabled = 0;
    CancelHeat();
}

void RaceControlWindow::CancelHeat()
{
    sendToController("*");
    m_heat.cancelHeat(m_ctx.state.SimulateMode == 1, nowNs());
    for (const QString &t :
        { ConsoleTimers::RaceClock, ConsoleTimers::WinnerBlink, ConsoleTimers::RecordRegularHeat,
            ConsoleTimers::RecordTieBreakerHeat, ConsoleTimers::RecordOverallHeat })
        m_timers->stop(t);
    setLamp(m_shape3, Grey);
    setLamp(m_shape6, Grey);
    showLanes();
}

void RaceControlWindow::onStartRaceBack()
{
    m_timers->stop(ConsoleTimers::CancelWait);
    giveStartRaceBack();
}

void RaceControlWindow::giveStartRaceBack()
{
    // The end of a heat gives START RACE back; nothing does while one runs.
    if (heatInProgress())
        return;
    m_timers->stop(ConsoleTimers::CancelWait);
    m_cmdStartRace->setEnabled(true);
    m_cmdStartRace->setText(QStringLiteral("START RACE"));
}

// ---------------------------------------------------------------- recording

void RaceControlWindow::recordHeat(RecordingStep step)
{
    // Browsing comes back as it was before START RACE.
    if (m_prevWasEnabled == 1)
        m_cmdPrev->setEnabled(true);
    if (m_nextWasEnabled == 1)
        m_cmdNext->setEnabled(true);
    m_prevWasEnabled = m_nextWasEnabled = 0;

    const HeatOutcome heat = m_heat.outcome();
    ConsoleUpdate update;
    switch (step) {
    case RecordingStep::RegularHeat: update = completeRegularHeat(m_ctx, heat); break;
    case RecordingStep::TieBreakerHeat: update = completeTieBreakerHeat(m_ctx, heat); break;
    case RecordingStep::OverallHeat: update = completeOverallHeat(m_ctx, heat); break;
    }
    applyUpdate(update, true);
}

void RaceControlWindow::onRegularHeatDone()
{
    m_timers->stop(ConsoleTimers::RecordRegularHeat);
    recordHeat(RecordingStep::RegularHeat);
}

void RaceControlWindow::onTieBreakerHeatDone()
{
    m_timers->stop(ConsoleTimers::RecordTieBreakerHeat);
    recordHeat(RecordingStep::TieBreakerHeat);
}

void RaceControlWindow::onOverallHeatDone()
{
    m_timers->stop(ConsoleTimers::RecordOverallHeat);
    recordHeat(RecordingStep::OverallHeat);
}

void RaceControlWindow::onStandingsPass()
{
    m_timers->stop(ConsoleTimers::StandingsPass);
    applyUpdate(runStandingsPass(m_ctx), false);
}

void RaceControlWindow::runButtonStep(QPushButton *button, void (RaceControlWindow::*step)())
{
    // One step at a time: the button is off while its step runs and for a
    // moment after, so the second press of a nervous double click finds it off.
    if (m_buttonStepRunning)
        return;
    m_buttonStepRunning = true;
    button->setEnabled(false);
    if (!m_heldButtons.contains(button))
        m_heldButtons.append(button);
    (this->*step)();
    m_buttonStepRunning = false;
    m_timers->start(ConsoleTimers::ButtonHold);
}

void RaceControlWindow::onButtonHoldOver()
{
    m_timers->stop(ConsoleTimers::ButtonHold);
    for (QPushButton *b : std::as_const(m_heldButtons))
        b->setEnabled(true);
    m_heldButtons.clear();
}

void RaceControlWindow::onReCalc()
{
    if (heatInProgress()) {
        setStatus(QStringLiteral("ReCalc waits until the heat on the track has finished."));
        return;
    }
    applyUpdate(recalcGroups(m_ctx), false);
}

void RaceControlWindow::onOverAll()
{
    if (heatInProgress()) {
        setStatus(QStringLiteral("OverAll waits until the heat on the track has finished."));
        return;
    }
    // Before the Groups 1-4 programme is over there is no final to set up: the
    // standings would name the wrong entrants, and an earlier final's results
    // would be archived away for nothing.
    const Result<ProgrammeProgress> groups
        = programmeProgress(heatFilePath(m_ctx.root, Programme::Groups14), grp14ResultsPath(m_ctx.root));
    if (!groups || !groups->complete()) {
        setStatus(overallFinalNotYetText(groups));
        return;
    }
    applyUpdate(buildOverallFinal(m_ctx), false);
}

void RaceControlWindow::applyUpdate(const ConsoleUpdate &u, bool afterRecording)
{
    if (u.status)
        setStatus(*u.status,
            u.statusColour ? colourOf(*u.statusColour) : m_label6->palette().color(QPalette::WindowText));
    else if (u.statusColour)
        setStatus(m_label6->text(), colourOf(*u.statusColour));
    if (u.programmeTitle)
        setProgrammeTitle(*u.programmeTitle,
            u.programmeTitleColour ? colourOf(*u.programmeTitleColour)
                                   : m_label2->palette().color(QPalette::WindowText));
    else if (u.programmeTitleColour)
        setProgrammeTitle(m_label2->text(), colourOf(*u.programmeTitleColour));
    for (size_t i = 0; i < u.racerResults.size(); ++i) {
        if (u.racerResults[i])
            m_text1[i]->setPlainText(racerResultsText(*u.racerResults[i]));
    }

    switch (u.console) {
    case ConsoleUpdate::Console::ShowHeat: showReadyHeat(); break;
    case ConsoleUpdate::Console::NewHeatList: showNewHeatList(); break;
    case ConsoleUpdate::Console::Complete: showComplete(); break;
    case ConsoleUpdate::Console::Unchanged:
        if (afterRecording) {
            // The step could not move on: the heat stays on the console with its
            // figures, and it can be raced again.
            stopHeatTimers();
            m_cmdCancel->setEnabled(false);
            m_cmdStartRace->setEnabled(m_ctx.state.HeatCount > 0);
        }
        break;
    }
    if (u.clearHeatNumbers) {
        m_text4_21->clear();
        m_text4_22->clear();
        for (QLineEdit *b : m_nextLane)
            b->clear();
    }
    if (u.startStandingsPass)
        m_timers->start(ConsoleTimers::StandingsPass);
    if (u.disableReCalc) {
        m_cmdReCalc->setEnabled(false);
        m_heldButtons.removeAll(m_cmdReCalc); // off for good, not for a moment
    }
    if (!u.problems.isEmpty())
        showProblem(QStringLiteral("step"), u.problems.join(QLatin1Char('\n')));
    else
        clearProblem(QStringLiteral("step"));
}

void RaceControlWindow::stopHeatTimers()
{
    for (const QString &t : { ConsoleTimers::WinnerBlink, ConsoleTimers::RecordRegularHeat,
             ConsoleTimers::RecordTieBreakerHeat, ConsoleTimers::RecordOverallHeat })
        m_timers->stop(t);
}

void RaceControlWindow::showReadyHeat()
{
    const RaceState &s = m_ctx.state;
    m_cmdStartRace->setEnabled(true);
    m_cmdStartRace->setText(QStringLiteral("START RACE"));
    if (s.CurrentHeat == s.HeatCount)
        m_cmdNext->setEnabled(false);
    m_text4_22->setText(QString::number(s.CurrentHeat));
    m_heat.clearLaneResults();
    showEntrants(s.CurrentHeat);
    showNextToRace(s.CurrentHeat);
    setLamp(m_shape3, Grey);
    setLamp(m_shape6, Grey);
    stopHeatTimers();
    m_cmdCancel->setEnabled(false);
}

void RaceControlWindow::showNewHeatList()
{
    const RaceState &s = m_ctx.state;
    // A list is loaded: this opening of the console races it and no programme.
    m_cmdGrp14->setEnabled(false);
    m_cmdOpenClass->setEnabled(false);
    m_cmdStartRace->setEnabled(s.HeatCount > 0);
    m_cmdStartRace->setText(QStringLiteral("START RACE"));
    m_cmdNext->setEnabled(s.HeatCount > 0);
    m_cmdPrev->setEnabled(false);
    m_cmdCancel->setEnabled(false);
    m_text4_21->setText(QString::number(s.HeatCount));
    m_text4_22->setText(QString::number(s.CurrentHeat));
    m_heat.clearLaneResults();
    showEntrants(s.CurrentHeat);
    showNextToRace(s.CurrentHeat);
    setLamp(m_shape3, Grey);
    setLamp(m_shape6, Grey);
    if (s.HeatCount == 0)
        setStatus(NoHeats);
}

void RaceControlWindow::showComplete()
{
    stopHeatTimers();
    m_cmdCancel->setEnabled(false);
    m_cmdStartRace->setEnabled(false);
    m_heat.setEntrants(QString(), QString(), QString());
    m_heat.clearLaneResults();
    setLamp(m_shape3, Grey);
    setLamp(m_shape6, Grey);
    showLanes();
}

// ---------------------------------------------------------------- display

void RaceControlWindow::showLanes()
{
    for (int n = 1; n <= 3; ++n) {
        const size_t i = static_cast<size_t>(n - 1);
        const LaneBoxes &l = m_heat.lane(n);
        if (m_text2[i]->text() != l.entrant)
            m_text2[i]->setText(l.entrant);
        if (m_text5[i]->text() != l.time)
            m_text5[i]->setText(l.time);
        if (m_text3[i]->text() != l.speed)
            m_text3[i]->setText(l.speed);
        m_winnerLabel[i]->setText(l.winnerCaption);
        m_winnerLabel[i]->setVisible(l.winnerVisible);
    }
}

void RaceControlWindow::setStatus(const QString &text, const QColor &colour)
{
    // The console is not ready while the controller cannot be reached, and
    // does not say it is over the link's own words.
    m_label6->setText(text == ReadyToRace && linkDown() ? NotReadyLinkDown : text);
    QPalette p = m_label6->palette();
    p.setColor(QPalette::WindowText, colour);
    m_label6->setPalette(p);
}

void RaceControlWindow::setProgrammeTitle(const QString &text, const QColor &colour)
{
    m_label2->setText(text);
    QPalette p = m_label2->palette();
    p.setColor(QPalette::WindowText, colour);
    m_label2->setPalette(p);
}

void RaceControlWindow::setLamp(Lamp *lamp, const QColor &colour)
{
    lamp->setColor(colour);
}

void RaceControlWindow::onOfficialActed()
{
    clearProblem(QStringLiteral("sound"));
    clearProblem(QStringLiteral("document"));
    m_sound->clearMessage();
}

void RaceControlWindow::showProblem(const QString &source, const QString &text)
{
    auto it = std::find_if(
        m_problems.begin(), m_problems.end(), [&](const auto &p) { return p.first == source; });
    if (it != m_problems.end())
        it->second = text;
    else
        m_problems.append({ source, text });
    if (source != QLatin1String("port")) // the link logs its own
        RaceDayLog::instance().write(problemLine(m_ctx.clock->now(), text));
    showProblems();
}

void RaceControlWindow::clearProblem(const QString &source)
{
    m_problems.removeIf([&](const auto &p) { return p.first == source; });
    showProblems();
}

void RaceControlWindow::showProblems()
{
    m_problemLine->setText(problemText());
    m_problemLine->setVisible(!m_problems.isEmpty());
    m_problemArea->setVisible(!m_problems.isEmpty());
}

QString RaceControlWindow::problemText() const
{
    QStringList lines;
    for (const auto &p : m_problems)
        lines << p.second;
    return lines.join(QLatin1Char('\n'));
}

void RaceControlWindow::closeEvent(QCloseEvent *event)
{
    // The close box does what Exit does: the main menu comes back.
    m_link->close();
    if (!m_closing) {
        m_closing = true;
        emit left();
    }
    event->accept();
}

} // namespace hb
