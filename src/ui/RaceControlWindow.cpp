#include "ui/RaceControlWindow.h"

#include "files/RaceDayLog.h"
#include "track/TrafficLine.h"

#include "event/ConsoleTimers.h"
#include "event/HeatCompletion.h"
#include "event/NoGroupFlags.h"
#include "event/ProgrammeProgress.h"
#include "event/QtTimerSource.h"
#include "event/RaceConsole.h"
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
#include "files/DataFiles.h"
#include "files/Formats.h"
#include "track/ControllerLink.h"
#include "track/SerialLinkFactory.h"
#include "track/TimerSettings.h"
#include "track/protocol/TimerChoice.h"
#include "ui/ConsolePresenter.h"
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
using Notice = ConsoleNotice;
using Presenter = ConsolePresenter;
} // namespace

RaceControlWindow::RaceControlWindow(
    AppContext &context, std::unique_ptr<ControllerLink> link, QWidget *parent)
    : ChildWindow(parent)
    , m_ctx(context)
    , m_link(std::move(link))
{
    setAttribute(Qt::WA_DeleteOnClose);
    m_timers = new QtTimerSource(this);
    m_console = new RaceConsole(m_ctx.state, m_ctx.root, *m_ctx.clock, *m_timers, this);
    if (!m_link)
        m_link = makeSerialLink(m_ctx.serialPort, *m_ctx.clock);
    buildControls();
    buildQuestionPanel();
    buildKeys();
    const TimerSettings timer = loadTimerSettings(m_ctx.root.data(files::timerSettings));
    QString timerProblem;
    m_protocol = protocolFor(timer, m_ctx.root.data(files::timerProfile), &timerProblem);
    m_link->setLineSettings(m_protocol->lineSettings());
    m_console->setTimer(m_protocol.get(), timer.laneMap);
    if (!timerProblem.isEmpty())
        showProblem(QStringLiteral("timer"), timerProblem);

    connect(m_link.get(), &ControllerLink::characterReceived, m_console, &RaceConsole::characterReceived);
    connect(m_console, &RaceConsole::sendToTrack, this, &RaceControlWindow::sendToController);
    connect(m_console, &RaceConsole::changed, this, &RaceControlWindow::showConsole);
    connect(m_console, &RaceConsole::heatStatus, this, [this](ConsoleNotice notice) { showNotice(notice); });
    connect(m_console, &RaceConsole::heatEvent, this, &RaceControlWindow::onHeatEvent);
    connect(m_console, &RaceConsole::askBeforeRecording, this, &RaceControlWindow::askBeforeRecording);
    connect(m_console, &RaceConsole::recordingDue, this, &RaceControlWindow::recordHeat);
    connect(m_console, &RaceConsole::standingsPassDue, this, &RaceControlWindow::onStandingsPass);

    connect(m_link.get(), &ControllerLink::problem, this, &RaceControlWindow::onLinkProblem);
    connect(m_link.get(), &ControllerLink::recovered, this, &RaceControlWindow::onLinkRecovered);
    connect(m_sound, &SoundControl::problem, this,
        [this](const QString &text) { showProblem(QStringLiteral("sound"), text); });

    connect(m_loadGroups, &QPushButton::clicked, this, [this] { loadProgramme(Programme::Groups14); });
    connect(m_loadOpenClass, &QPushButton::clicked, this, [this] { loadProgramme(Programme::OpenClass); });
    connect(m_previousHeat, &QPushButton::clicked, this, &RaceControlWindow::onPrevious);
    connect(m_nextHeat, &QPushButton::clicked, this, &RaceControlWindow::onNext);
    connect(m_startRace, &QPushButton::clicked, this, &RaceControlWindow::onStartRace);
    connect(m_cancel, &QPushButton::clicked, this, &RaceControlWindow::onCancel);
    connect(m_reCalc, &QPushButton::clicked, this,
        [this] { runButtonStep(RaceConsole::ButtonStep::ReCalc, &RaceControlWindow::onReCalc); });
    connect(m_overAll, &QPushButton::clicked, this,
        [this] { runButtonStep(RaceConsole::ButtonStep::OverAll, &RaceControlWindow::onOverAll); });
    connect(m_exit, &QPushButton::clicked, this, &QWidget::close);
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
    m_simulatorFrame->setEnabled(simulate);
    m_simulatorFrame->setVisible(simulate);
    m_simulateModeNote->setVisible(simulate);
    m_console->setSimulatorPolling(simulate);
    // In simulate mode the simulator stands in for the controller: the port is not read.
    m_link->setReading(!simulate);

    showControls();

    resetConsoleState(s);

    m_settings = readRaceControlSettings(m_ctx.root);
    if (!m_settings.problem.isEmpty())
        showProblem(QStringLiteral("settings"), m_settings.problem);
    m_console->setSettings(m_settings);

    const Status flags = ReadNoGroupFlags(m_ctx.root, s);
    if (!flags)
        showProblem(QStringLiteral("flags"), flags.error().text());
    m_console->opened(s.NoGroup5 != 1);
    showLanes();
}

// ---------------------------------------------------------------- timers

bool RaceControlWindow::fireTimer(const QString &name)
{
    return m_timers->fire(name);
}

const RaceHeat &RaceControlWindow::heat() const
{
    return m_console->heat();
}

bool RaceControlWindow::timerEnabled(const QString &name) const
{
    return m_timers->isRunning(name);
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
            showNotice(Notice::RegistryUnreadable);
            showProblem(QStringLiteral("registry"), check.error().text());
            return;
        }
        clearProblem(QStringLiteral("registry"));
        if (!*check) {
            setStatus(rosterWarningNote());
            return;
        }
    }
    setProgrammeTitle(Presenter::programmeTitle(groups), Qt::white);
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
    m_console->programmeLoaded(s.HeatCount);
    m_heatCount->setText(QString::number(s.HeatCount));
    m_currentHeat->setText(QStringLiteral("1"));
    showEntrants(1);
    showNextToRace(1);
    showNotice(Notice::ReadyToRace);
    if (s.HeatCount == 0) {
        showNotice(Notice::NoHeats);
    }
}

void RaceControlWindow::showEntrants(int heat)
{
    const RaceState &s = m_ctx.state;
    m_console->heat().setEntrants(s.heatLane(1, heat), s.heatLane(2, heat), s.heatLane(3, heat));
    showLanes();
}

void RaceControlWindow::showNextToRace(int heat)
{
    // Beyond the last heat the list may still hold an earlier list's heats: not shown.
    const RaceState &s = m_ctx.state;
    const bool more = heat < s.HeatCount;
    for (int n = 1; n <= 3; ++n)
        m_nextLaneRacer[static_cast<size_t>(n - 1)]->setText(more ? s.heatLane(n, heat + 1) : QString());
}

void RaceControlWindow::onPrevious()
{
    RaceState &s = m_ctx.state;
    s.CurrentHeat = std::max(1, s.CurrentHeat - 1);
    m_currentHeat->setText(QString::number(s.CurrentHeat));
    showEntrants(s.CurrentHeat);
    showNextToRace(s.CurrentHeat);
    showNotice(Notice::ReadyToRace);
    m_console->browsed(true, s.CurrentHeat, s.HeatCount);
}

void RaceControlWindow::onNext()
{
    RaceState &s = m_ctx.state;
    s.CurrentHeat = std::min(s.CurrentHeat + 1, s.HeatCount);
    m_currentHeat->setText(QString::number(s.CurrentHeat));
    showEntrants(s.CurrentHeat);
    showNextToRace(s.CurrentHeat);
    showNotice(Notice::ReadyToRace);
    m_console->browsed(false, s.CurrentHeat, s.HeatCount);
}

// ---------------------------------------------------------------- a heat

bool RaceControlWindow::sendToController(const QByteArray &message)
{
    // The link says what went wrong through its problem signal.
    return m_link->send(message);
}

bool RaceControlWindow::heatInProgress() const
{
    return m_console->heatInProgress() || m_question->isOpen();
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
        showNotice(Notice::NotStartedUnrecordable, writable.error().text());
        return;
    }

    // The race-day log gives up quietly on the reader thread; the official hears of it here.
    if (const QString loss = RaceDayLog::instance().takeLoss(); !loss.isEmpty())
        showProblem(QStringLiteral("raceDayLog"), loss);

    m_console->startPressed();
    showNotice(Notice::StartRacing);

    if (m_console->timerStartsItself()) {
        // The timer starts itself from the gate: it is armed, no lights run.
        if (!m_link->ensureOpen()) {
            m_console->startNotHeard();
            showNotice(Notice::NotStartedNoTrack);
            return;
        }
        clearProblem(QStringLiteral("lastHeat"));
        clearProblem(QStringLiteral("document"));
        m_console->startTimerHeat();
        return;
    }

    bool heard = true;
    for (const QByteArray &message : m_console->startMessages())
        heard = heard && sendToController(message);
    if (!heard && m_ctx.state.SimulateMode == 2) {
        // The controller never heard the start: no cars run, so no heat is timed.
        m_console->startNotHeard();
        showNotice(Notice::NotStartedNoTrack);
        return;
    }
    clearProblem(QStringLiteral("lastHeat"));
    clearProblem(QStringLiteral("document"));
    m_console->startHeat();
}

void RaceControlWindow::onHeatEvent(const HeatEffects &e)
{
    if (!e.problems.isEmpty())
        showProblem(QStringLiteral("lastHeat"), e.problems.join(QLatin1Char('\n')));
    showLanes();
}

void RaceControlWindow::onLinkProblem(const QString &text)
{
    showProblem(QStringLiteral("port"), text);
    if (linkDown() && m_status->text() == Presenter::statusText(Notice::ReadyToRace))
        showNotice(Notice::NotReadyLinkDown);
    m_console->linkProblem(m_link->deviceName());
}

void RaceControlWindow::onLinkRecovered()
{
    clearProblem(QStringLiteral("port"));
    if (m_status->text() == Presenter::statusText(Notice::NotReadyLinkDown))
        showNotice(Notice::ReadyToRace);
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
    if (!m_console->cancel())
        return;
    showNotice(Notice::RacingCancelled);
}

void RaceControlWindow::giveStartRaceBack()
{
    m_console->startRaceBack();
}

// ---------------------------------------------------------------- recording

void RaceControlWindow::recordHeat(RecordingStep step)
{
    const HeatOutcome heat = m_console->heat().outcome();
    ConsoleUpdate update;
    switch (step) {
    case RecordingStep::RegularHeat: update = completeRegularHeat(m_ctx, heat); break;
    case RecordingStep::TieBreakerHeat: update = completeTieBreakerHeat(m_ctx, heat); break;
    case RecordingStep::OverallHeat: update = completeOverallHeat(m_ctx, heat); break;
    }
    if (update.outcome && update.outcome->kind != ConsoleOutcome::Kind::HeatNotRecorded)
        m_console->heatRecorded();
    applyUpdate(update, true);
}

void RaceControlWindow::onStandingsPass()
{
    applyUpdate(runStandingsPass(m_ctx), false);
}

void RaceControlWindow::runButtonStep(RaceConsole::ButtonStep which, void (RaceControlWindow::*step)())
{
    if (!m_console->beginButtonStep(which))
        return;
    (this->*step)();
    m_console->endButtonStep();
}

void RaceControlWindow::onReCalc()
{
    if (heatInProgress()) {
        showNotice(Notice::ReCalcWaits);
        return;
    }
    applyUpdate(recalcGroups(m_ctx), false);
}

void RaceControlWindow::onOverAll()
{
    if (heatInProgress()) {
        showNotice(Notice::OverAllWaits);
        return;
    }
    // Before the Groups 1-4 programme is over there is no final to set up: the
    // standings would name the wrong entrants, and an earlier final's results
    // would be archived away for nothing.
    const Result<ProgrammeProgress> groups
        = programmeProgress(heatFilePath(m_ctx.root, Programme::Groups14), grp14ResultsPath(m_ctx.root));
    if (!groups || !groups->complete()) {
        setStatus(Presenter::overallFinalNotYet(groups));
        return;
    }
    applyUpdate(buildOverallFinal(m_ctx), false);
}

void RaceControlWindow::applyUpdate(const ConsoleUpdate &u, bool afterRecording)
{
    const std::optional<Presenter::OutcomeView> view
        = u.outcome ? std::optional(Presenter::outcome(*u.outcome)) : std::nullopt;
    if (view) {
        setStatus(view->status, view->statusColour.value_or(m_status->palette().color(QPalette::WindowText)));
        if (view->programmeTitle)
            setProgrammeTitle(*view->programmeTitle,
                view->programmeTitleColour.value_or(m_programmeTitle->palette().color(QPalette::WindowText)));
    }
    for (size_t i = 0; i < u.racerResults.size(); ++i) {
        if (u.racerResults[i])
            m_racerResults[i]->setPlainText(Presenter::racerResults(*u.racerResults[i]));
    }

    using Heats = Presenter::OutcomeView::Heats;
    switch (view ? view->heats : Heats::Unchanged) {
    case Heats::ShowHeat: showReadyHeat(); break;
    case Heats::NewHeatList: showNewHeatList(); break;
    case Heats::Complete: showComplete(); break;
    case Heats::Unchanged:
        if (afterRecording) {
            // The step could not move on: the heat stays on the console with its
            // figures, and it can be raced again.
            m_console->heatLeftAsItWas(m_ctx.state.HeatCount);
        }
        break;
    }
    if (view && view->clearHeatNumbers) {
        m_heatCount->clear();
        m_currentHeat->clear();
        for (QLineEdit *b : m_nextLaneRacer)
            b->clear();
    }
    if (standingsPassDue(u))
        m_console->startStandingsPass();
    if (u.tieBreakerMergeBegun) {
        // ReCalc rebuilds the standings from the regular heats alone: off for
        // good, not for a moment.
        m_console->reCalcOffForGood();
    }
    if (!u.problems.isEmpty())
        showProblem(QStringLiteral("step"), u.problems.join(QLatin1Char('\n')));
    else
        clearProblem(QStringLiteral("step"));
}

void RaceControlWindow::stopHeatTimers()
{
    m_console->stopHeatTimers();
}

void RaceControlWindow::showReadyHeat()
{
    const RaceState &s = m_ctx.state;
    m_currentHeat->setText(QString::number(s.CurrentHeat));
    m_console->heatShown(s.CurrentHeat, s.HeatCount);
    showEntrants(s.CurrentHeat);
    showNextToRace(s.CurrentHeat);
}

void RaceControlWindow::showNewHeatList()
{
    const RaceState &s = m_ctx.state;
    m_heatCount->setText(QString::number(s.HeatCount));
    m_currentHeat->setText(QString::number(s.CurrentHeat));
    m_console->heatListShown(s.HeatCount);
    showEntrants(s.CurrentHeat);
    showNextToRace(s.CurrentHeat);
    if (s.HeatCount == 0)
        showNotice(Notice::NoHeats);
}

void RaceControlWindow::showComplete()
{
    m_console->programmeComplete();
}

// ---------------------------------------------------------------- display

void RaceControlWindow::showLanes()
{
    for (int n = 1; n <= 3; ++n) {
        const size_t i = static_cast<size_t>(n - 1);
        const LaneBoxes &l = m_console->heat().lane(n);
        if (m_laneRacer[i]->text() != l.entrant)
            m_laneRacer[i]->setText(l.entrant);
        if (m_laneTime[i]->text() != l.time)
            m_laneTime[i]->setText(l.time);
        if (m_laneSpeed[i]->text() != l.speed)
            m_laneSpeed[i]->setText(l.speed);
        m_laneWinner[i]->setText(l.winnerCaption);
        m_laneWinner[i]->setVisible(l.winnerVisible);
    }
}

void RaceControlWindow::showNotice(ConsoleNotice notice, const QString &detail)
{
    const ConsolePresenter::StatusLine line = Presenter::status(notice, detail);
    setStatus(line.text, line.colour);
}

void RaceControlWindow::setStatus(const QString &text, const QColor &colour)
{
    // The console is not ready while the controller cannot be reached, and
    // does not say it is over the link's own words.
    m_status->setText(text == Presenter::statusText(Notice::ReadyToRace) && linkDown()
            ? Presenter::statusText(Notice::NotReadyLinkDown)
            : text);
    QPalette p = m_status->palette();
    p.setColor(QPalette::WindowText, colour);
    m_status->setPalette(p);
}

void RaceControlWindow::setProgrammeTitle(const QString &text, const QColor &colour)
{
    m_programmeTitle->setText(text);
    QPalette p = m_programmeTitle->palette();
    p.setColor(QPalette::WindowText, colour);
    m_programmeTitle->setPalette(p);
}

void RaceControlWindow::showConsole()
{
    const RaceConsole::Lights &lights = m_console->lights();
    for (Lamp *lamp : { m_leftRed, m_rightRed })
        lamp->setColor(Presenter::lamp(Presenter::Lamp::Red, lights));
    for (Lamp *lamp : { m_leftYellow, m_rightYellow })
        lamp->setColor(Presenter::lamp(Presenter::Lamp::Yellow, lights));
    for (Lamp *lamp : { m_leftGreen, m_rightGreen })
        lamp->setColor(Presenter::lamp(Presenter::Lamp::Green, lights));
    showControls();
    showLanes();
}

void RaceControlWindow::showControls()
{
    const RaceConsole::Controls &c = m_console->controls();
    // The programme buttons first: a pressed one that goes off hands the focus
    // on before the heat's buttons come on, so it does not land on one of them.
    m_loadGroups->setEnabled(c.groups14);
    m_loadOpenClass->setEnabled(c.openClass);
    m_startRace->setEnabled(c.startRace);
    m_startRace->setText(Presenter::startRaceCaption(c.startRaceWaiting));
    m_cancel->setEnabled(c.cancel);
    m_previousHeat->setEnabled(c.previous);
    m_nextHeat->setEnabled(c.next);
    m_reCalc->setEnabled(c.reCalc);
    m_overAll->setEnabled(c.overAll);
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
