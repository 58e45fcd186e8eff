#include "ui/RaceControlWindow.h"
#include "web/PhoneFeed.h"

#include "files/RaceDayLog.h"
#include "track/TimerSource.h"
#include "track/TrackLog.h"
#include "track/TrafficLine.h"

#include "event/TrackDay.h"
#include "event/audience/AudienceView.h"
#include "event/console/ConsoleRules.h"
#include "event/console/ConsoleTimers.h"
#include "event/console/RaceConsole.h"
#include "event/day/RacingDay.h"
#include "event/day/SiteSignals.h"
#include "event/heat/LaneRerun.h"
#include "event/record/ProgrammeProgress.h"
#include "event/registry/HeatSchedule.h"
#include "event/registry/NameCharacters.h"
#include "files/DataFiles.h"
#include "files/Formats.h"
#include "files/Version.h"
#include "track/ControllerLink.h"
#include "track/LinkKeeper.h"
#include "track/protocol/TimerOnLine.h"
#include "ui/ConsolePresenter.h"
#include "ui/ControlNames.h"
#include "ui/DayWindows.h"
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
#include <variant>

namespace hb {

namespace {
using Notice = ConsoleNotice;
using Presenter = ConsolePresenter;
} // namespace

RaceControlWindow::RaceControlWindow(TrackDay &context, std::unique_ptr<ControllerLink> link, QWidget *parent)
    : ChildWindow(parent)
    , m_ctx(context)
    , m_link(std::move(link))
{
    setAttribute(Qt::WA_DeleteOnClose);
    // The track day makes the console model for this opening and lends it and
    // the racing day to the window until it closes.
    m_console = &m_ctx.openConsole(*this);
    m_desk = &m_ctx.desk(*m_console);
    m_timers = m_ctx.consoleTimers();
    m_day = &m_ctx.racingDay();
    if (!m_link) {
        // The program's one link, lent to this console until it closes; not
        // lent on while a heat is on the track.
        std::unique_ptr<LinkLoan> loan = m_ctx.serialLink().lend(LinkKeeper::Borrower::RaceControl);
        loan->setBusy([this] { return heatInProgress(); });
        m_link = std::move(loan);
    }
    buildControls();
    buildQuestionPanel();
    buildHandTimes();
    buildKeys();
    // The track day reads the timer, gives it to the console and sets the link's line.
    const TimerOnLine &timer = m_ctx.fitTimer(*m_console, *m_link);
    if (!timer.problem.isEmpty())
        showProblem(ProblemSource::Timer, timer.problem);

    connect(m_link.get(), &ControllerLink::characterReceived, m_console, &RaceConsole::characterReceived);
    m_console->setUnhandledInput([link = m_link.get()] { return link->unhandledInput(); });
    connect(m_console, &RaceConsole::sendToTrack, this, &RaceControlWindow::sendToController);
    connect(m_console, &RaceConsole::changed, this, &RaceControlWindow::showConsole);
    connect(m_console, &RaceConsole::heatStatus, this, [this](ConsoleNotice notice) { showNotice(notice); });
    connect(m_console, &RaceConsole::heatEvent, this, &RaceControlWindow::onHeatEvent);
    connect(m_console, &RaceConsole::askBeforeRecording, this, &RaceControlWindow::askBeforeRecording);
    connect(m_day, &RacingDay::stepDone, this, &RaceControlWindow::showStep);
    connect(m_day, &RacingDay::heatShown, this, &RaceControlWindow::showHeat);
    connect(m_day, &RacingDay::heatListShown, this, &RaceControlWindow::showHeatList);
    connect(m_day, &RacingDay::heatRecorded, this, &RaceControlWindow::showRecordedHeat);
    connect(m_day, &RacingDay::rerunPreviewDue, this, &RaceControlWindow::askRerunPreview);
    connect(m_day, &RacingDay::rerunResumed, this, [this](const QString &words, const QString &problem) {
        if (!problem.isEmpty())
            showProblem(ProblemSource::Rerun, problem);
        else if (!words.isEmpty())
            setStatus(words);
    });
    connect(m_day, &RacingDay::standSaved, this, &RaceControlWindow::showStandSaved);

    connect(m_link.get(), &ControllerLink::problem, this, &RaceControlWindow::onLinkProblem);
    connect(m_link.get(), &ControllerLink::recovered, this, &RaceControlWindow::onLinkRecovered);
    connect(m_link.get(), &ControllerLink::slowLine, this,
        [this](const QString &text) { showProblem(ProblemSource::SlowLine, text); });
    connect(m_sound, &SoundControl::problem, this,
        [this](const QString &text) { showProblem(ProblemSource::Sound, text); });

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
    connect(m_audienceDisplay, &QPushButton::clicked, this, [this] { DayWindows::of(m_ctx).showControl(); });
    connect(m_standings, &QPushButton::clicked, this, [this] { DayWindows::of(m_ctx).showStandings(); });
    connect(m_track, &QPushButton::clicked, this, [this] { DayWindows::of(m_ctx).showTrack(); });
    // The audience display follows the heat on the track from the console's model.
    audienceView(m_ctx).watch(m_console);
    audienceView(m_ctx).follow(m_day);
    // Phones read the programme's heats from the same day.
    phoneFeed(m_ctx).follow(m_day);
    connect(&phoneFeed(m_ctx), &PhoneFeed::stateChanged, this, &RaceControlWindow::showPhoneWord);
    showPhoneWord();
    // Set-Up's Event page changes these while the program runs; Race Control is
    // then closed (simulate mode) or may stand open (the group names).
    connect(
        &siteSignals(m_ctx), &SiteSignals::simulateModeChanged, this, &RaceControlWindow::showSimulateMode);
    connect(
        &siteSignals(m_ctx), &SiteSignals::groupNamesChanged, this, &RaceControlWindow::showGroupHeadings);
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
    // Nothing the day or the console says may reach it either; the console of
    // this opening goes with it, the day stays.
    m_day->disconnect(this);
    m_console->disconnect(this);
    m_ctx.closeConsole(*m_console);
}

void RaceControlWindow::showSimulateMode()
{
    const bool simulate = m_ctx.site.simulate;
    m_simulatorFrame->setEnabled(simulate);
    m_simulatorFrame->setVisible(simulate);
    m_simulateModeNote->setVisible(simulate);
    m_console->setSimulate(simulate);
    // In simulate mode the simulator stands in for the controller: the port is not read.
    m_link->setReading(!simulate);
}

void RaceControlWindow::showGroupHeadings()
{
    for (int g = 1; g <= 4; ++g) {
        const QString name = m_ctx.site.groupNames[g - 1];
        if (auto *heading = findChild<QLabel *>(names::console::resultsHeading[size_t(g - 1)])) {
            heading->setText(name);
            heading->setAccessibleName(name);
        }
        m_racerResults[size_t(g - 1)]->setAccessibleName(QStringLiteral("%1 results").arg(name));
    }
}

void RaceControlWindow::load()
{
    setWindowTitle(QStringLiteral("Slopecar Derby Race Control ") + versionText());

    showSimulateMode();

    showControls();

    m_day->reset();

    m_settings = readRaceControlSettings(m_ctx.root);
    if (!m_settings.problem.isEmpty())
        showProblem(ProblemSource::Settings, m_settings.problem);
    m_console->setSettings(m_settings);
    const HeatCheckSettings checks = readHeatCheckSettings(m_ctx.root);
    if (!checks.problem.isEmpty())
        showProblem(ProblemSource::HeatChecks, checks.problem);
    m_console->setMinimumLaneTime(checks.minimumHundredths);

    const Status flags = m_day->readGroupFlags();
    if (!flags)
        showProblem(ProblemSource::Flags, flags.error().text());
    m_console->opened(m_day->openClassHasRacers());
    if (const QStringList names = registryNameProblems(m_ctx.root); !names.isEmpty())
        showProblem(ProblemSource::Names, names.join(QLatin1Char('\n')));
    else
        clearProblem(ProblemSource::Names);
    showLanes();
    offerToGoOn();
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
    // A programme loaded is the answer No to going on where the day stood.
    if (m_askingGoOn)
        m_question->answer(false);
    const bool groups = programme == Programme::Groups14;
    const ProgrammeLoad load = m_day->loadProgramme(programme);
    if (const auto *unreadable = std::get_if<RegistryUnreadable>(&load)) {
        showNotice(Notice::RegistryUnreadable);
        showProblem(ProblemSource::Registry, unreadable->error.text());
        return;
    }
    if (groups)
        clearProblem(ProblemSource::Registry);
    if (const auto *held = std::get_if<NamesToMend>(&load)) {
        setStatus(held->why);
        return;
    }
    if (std::holds_alternative<RosterWarning>(load)) {
        setStatus(Presenter::rosterWarning());
        return;
    }
    if (const auto *none = std::get_if<NoHeatsToRace>(&load)) {
        // Nothing is loaded and both programme buttons stay: the other one can still be raced.
        m_heatCount->setText(QStringLiteral("0"));
        if (!none->heatProblems.isEmpty())
            showProblem(ProblemSource::Heats, none->heatProblems.join(QLatin1Char('\n')));
        if (none->tooFewRacers.isEmpty())
            showNotice(Notice::NoHeats);
        else
            setStatus(none->tooFewRacers);
        return;
    }
    const ProgrammeLoaded &loaded = std::get<ProgrammeLoaded>(load);
    setProgrammeTitle(Presenter::programmeTitle(groups), Qt::white);
    if (loaded.logProblem)
        showProblem(ProblemSource::Log, Presenter::resultsLogProblem(*loaded.logProblem));
    else
        clearProblem(ProblemSource::Log);
    if (!loaded.heatProblems.isEmpty() || !loaded.recordNotes.isEmpty())
        showProblem(ProblemSource::Heats, (loaded.heatProblems + loaded.recordNotes).join(QLatin1Char('\n')));
    else
        clearProblem(ProblemSource::Heats);
    m_heatCount->setText(QString::number(loaded.count));
    m_currentHeat->setText(QString::number(m_day->currentHeat()));
    showLanes();
    showNextToRace();
    showReadyNotice();
    if (loaded.count == 0) {
        showNotice(Notice::NoHeats);
    }
}

void RaceControlWindow::showNextToRace()
{
    const RacingDay::Entrants next = m_day->nextEntrants();
    for (size_t i = 0; i < next.size(); ++i)
        m_nextLaneRacer[i]->setText(next[i]);
    tellAudience();
}

void RaceControlWindow::tellAudience()
{
    // The display shows the heat on the console and the two on deck.
    QList<AudienceHeat> heats;
    for (int k = m_day->currentHeat(); k <= std::min(m_day->currentHeat() + 2, m_day->heatCount()); ++k)
        heats.append(AudienceHeat { k, m_day->entrants(k) });
    audienceView(m_ctx).programmeShown(
        m_programmeTitle->text(), m_day->currentHeat(), m_day->heatCount(), heats);
}

void RaceControlWindow::showHeat(int current)
{
    m_currentHeat->setText(QString::number(current));
    showLanes();
    showNextToRace();
    // Never a raced heat on the console without a word.
    if (m_day->currentHeatRecorded())
        showNotice(Notice::HeatRaced, QString::number(current));
}

void RaceControlWindow::showReadyNotice()
{
    if (m_day->currentHeatRecorded())
        showNotice(Notice::HeatRaced, QString::number(m_day->currentHeat()));
    else
        showNotice(Notice::ReadyToRace);
}

void RaceControlWindow::showHeatList(int current, int count)
{
    m_heatCount->setText(QString::number(count));
    showHeat(current);
    if (count == 0)
        showNotice(Notice::NoHeats);
}

void RaceControlWindow::onPrevious()
{
    m_day->previous();
    showReadyNotice();
}

void RaceControlWindow::onNext()
{
    m_day->next();
    showReadyNotice();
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

void RaceControlWindow::onStartRace()
{
    // A heat that could not be recorded is not raced at all.
    if (const Status writable = m_day->checkRecordable(); !writable) {
        showNotice(Notice::NotStartedUnrecordable, writable.error().text());
        return;
    }
    // A recorded heat raced again replaces its times: the official says so first
    // (choosing its lanes to re-run said so already).
    const bool rerunChosen = m_console->rerun() && m_console->rerun()->heat == m_day->currentHeat();
    if (m_day->currentHeatRecorded() && !m_raceAgainConfirmed && !rerunChosen) {
        m_askingRaceAgain = true;
        m_question->ask({ Presenter::raceAgainWords(m_day->currentHeat()) + u'.' },
            Presenter::raceAgainQuestion(m_day->currentHeat()));
        placeQuestionPanel();
        return;
    }
    m_raceAgainConfirmed = false;

    // The race-day log gives up quietly on the reader thread; the official hears of it here.
    if (const QString loss = RaceDayLog::instance().takeLoss(); !loss.isEmpty())
        showProblem(ProblemSource::RaceDayLog, loss);
    if (const QString loss = takeTrafficRecordingLoss(); !loss.isEmpty())
        showProblem(ProblemSource::TrafficRecording, loss);

    if (!m_desk->timer.unusable.isEmpty()) {
        showNotice(Notice::TimerUnusable, m_desk->timer.unusable);
        return;
    }

    m_console->startPressed();
    showNotice(Notice::StartRacing);

    if (m_console->timerStartsItself()) {
        // The timer starts itself from the gate: it is armed, no lights run.
        if (!m_link->ensureOpen()) {
            m_console->startNotHeard();
            showNotice(Notice::NotStartedNoTrack);
            return;
        }
        clearProblem(ProblemSource::LastHeat);
        clearProblem(ProblemSource::Document);
        m_console->startTimerHeat();
        return;
    }

    bool heard = true;
    for (const QByteArray &message : m_console->startMessages())
        heard = heard && sendToController(message);
    // The start is when the track heard it, stamped by the link at the write:
    // what the window does from here on cannot move it.
    const std::optional<std::int64_t> startNs = heard ? m_link->lastArrivalNs() : std::nullopt;
    if (!startGoesAhead(*m_console, heard)) {
        // The controller never heard the start: no cars run, so no heat is timed.
        m_console->startNotHeard();
        showNotice(Notice::NotStartedNoTrack);
        return;
    }
    clearProblem(ProblemSource::LastHeat);
    clearProblem(ProblemSource::Document);
    clearLastHeat();
    m_console->startHeat(startNs);
}

void RaceControlWindow::onHeatEvent(const HeatEffects &e)
{
    if (!e.problems.isEmpty())
        showProblem(ProblemSource::LastHeat, e.problems.join(QLatin1Char('\n')));
    showLanes();
    // A result is on the screen before its file is written (which follows
    // this call), so a slow disk never holds the times back.
    if (e.lastHeatDue)
        paintLaneResults();
}

void RaceControlWindow::paintLaneResults()
{
    // Only the boxes that hold the result: the whole Race Controls panel with
    // its buttons and entrant boxes takes several times as long to paint.
    QWidget *panel = m_laneTime[0]->parentWidget();
    QRegion boxes;
    for (size_t i = 0; i < 3; ++i) {
        for (QWidget *w : { static_cast<QWidget *>(m_laneTime[i]), static_cast<QWidget *>(m_laneSpeed[i]),
                 static_cast<QWidget *>(m_laneWinner[i]) })
            boxes += QRect(w->mapTo(panel, QPoint(0, 0)), w->size());
    }
    panel->repaint(boxes);
}

void RaceControlWindow::onLinkProblem(const QString &text)
{
    showProblem(ProblemSource::Port, text);
    if (const std::optional<ConsoleNotice> now = m_desk->readiness.linkLost(linkDown()))
        showNotice(*now);
    m_console->linkProblem(m_link->deviceName());
}

void RaceControlWindow::onLinkRecovered()
{
    clearProblem(ProblemSource::Port);
    if (const std::optional<ConsoleNotice> now = m_desk->readiness.linkBack())
        showNotice(*now);
}

bool RaceControlWindow::linkDown() const
{
    return m_desk->problems.linkDown(m_console->simulate());
}

void RaceControlWindow::onCancel()
{
    if (!m_console->cancel())
        return;
    showNotice(Notice::RacingCancelled);
}

// ---------------------------------------------------------------- recording

void RaceControlWindow::showRecordedHeat(int heatNumber, const HeatOutcome &heat)
{
    const std::array<int, 3> places = { heat.lanes[0].place, heat.lanes[1].place, heat.lanes[2].place };
    showLastHeat(Presenter::lastHeat(heat, places, heatNumber, m_day->heatCount()));
    lookAtTrack();
}

void RaceControlWindow::lookAtTrack()
{
    if (m_day->stage() == DayStage::OverallFinal)
        return;
    const QString programme
        = m_day->programme() == Programme::OpenClass ? openClassProgramme().name : groupProgramme().name;
    const QStringList fresh = m_desk->trackWatch.afterHeat(m_ctx.work(), programme);
    if (fresh.isEmpty())
        return;
    // With the console's problems: their lines keep their room and scroll, and the day's log keeps them.
    showProblem(ProblemSource::Track, m_desk->trackWatch.said().join(QLatin1Char('\n')));
}

void RaceControlWindow::showLastHeat(const ConsolePresenter::LastHeatView &view)
{
    m_lastHeat->setTitle(view.title);
    for (size_t i = 0; i < 3; ++i)
        m_lastHeatLane[i]->setText(view.lanes[i]);
}

void RaceControlWindow::clearLastHeat()
{
    m_lastHeat->setTitle(QStringLiteral("Last Heat"));
    for (QLabel *l : m_lastHeatLane)
        l->setText(QStringLiteral(" \n "));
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
    m_day->reCalc();
}

void RaceControlWindow::onOverAll()
{
    if (heatInProgress()) {
        showNotice(Notice::OverAllWaits);
        return;
    }
    const auto step = m_day->overAll();
    if (const auto *notYet = std::get_if<OverallNotYet>(&step))
        setStatus(Presenter::overallFinalNotYet(notYet->progress));
}

void RaceControlWindow::showStep(const ConsoleUpdate &u)
{
    if (u.outcome) {
        const Presenter::OutcomeView view = Presenter::outcome(*u.outcome);
        const QColor colour = view.statusColour.value_or(m_status->palette().color(QPalette::WindowText));
        if (LinkReadiness::leavesHeatReady(*u.outcome))
            showNotice(Notice::ReadyToRace, QString(), colour);
        else
            setStatus(view.status, colour);
        if (view.programmeTitle)
            setProgrammeTitle(*view.programmeTitle,
                view.programmeTitleColour.value_or(m_programmeTitle->palette().color(QPalette::WindowText)));
        if (view.clearHeatNumbers) {
            m_heatCount->clear();
            m_currentHeat->clear();
            for (QLineEdit *b : m_nextLaneRacer)
                b->clear();
        }
    }
    for (size_t i = 0; i < u.racerResults.size(); ++i) {
        if (u.racerResults[i])
            m_racerResults[i]->setPlainText(Presenter::racerResults(*u.racerResults[i]));
    }
    if (u.hasProblems())
        showProblem(ProblemSource::Step, Presenter::stepProblems(u).join(QLatin1Char('\n')));
    else
        clearProblem(ProblemSource::Step);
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
        // During a partial re-run each entrant box says which lanes race and which are kept.
        const std::optional<LaneRerun> &rerun = m_console->rerun();
        const QString note = rerun ? (rerun->keeps(n) ? QStringLiteral("Kept from the first run: ")
                                                      : QStringLiteral("Racing again: "))
                + rerunWords(rerun->rerun)
                                   : QString();
        if (m_laneRacer[i]->toolTip() != note) {
            m_laneRacer[i]->setToolTip(note);
            m_laneRacer[i]->setAccessibleDescription(note);
        }
    }
}

void RaceControlWindow::showNotice(
    ConsoleNotice notice, const QString &detail, const std::optional<QColor> &colour)
{
    const ConsolePresenter::StatusLine line
        = Presenter::status(m_desk->readiness.show(notice, linkDown()), detail);
    showStatusText(line.text, colour.value_or(line.colour));
}

void RaceControlWindow::setStatus(const QString &text, const QColor &colour)
{
    m_desk->readiness.showWords();
    showStatusText(text, colour);
}

void RaceControlWindow::showStatusText(const QString &text, const QColor &colour)
{
    m_status->setText(text);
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
    m_enterTimes->setEnabled(enterTimesEnabled(*m_console, m_day->heatCount()));
    m_rerunLanes->setEnabled(rerunLanesEnabled(
        *m_console, m_day->heatCount(), m_day->currentHeatRecorded(), m_question->isOpen()));
    m_previousHeat->setEnabled(c.previous);
    m_nextHeat->setEnabled(c.next);
    m_reCalc->setEnabled(c.reCalc);
    m_overAll->setEnabled(c.overAll);
}

void RaceControlWindow::onOfficialActed()
{
    clearProblem(ProblemSource::Sound);
    clearProblem(ProblemSource::Document);
    m_sound->clearMessage();
}

void RaceControlWindow::showProblem(ProblemSource source, const QString &text)
{
    m_desk->problems.show(source, text);
    if (ConsoleProblems::logged(source))
        RaceDayLog::instance().write(problemLine(m_ctx.clock->now(), text));
    showProblems();
}

void RaceControlWindow::clearProblem(ProblemSource source)
{
    m_desk->problems.clear(source);
    showProblems();
}

void RaceControlWindow::showProblems()
{
    m_problemLine->setText(problemText());
    m_problemLine->setVisible(!m_desk->problems.isEmpty());
    m_problemArea->setVisible(!m_desk->problems.isEmpty());
}

void RaceControlWindow::showPhoneWord()
{
    const PhoneFeed &phones = phoneFeed(m_ctx);
    // Served on, there is nothing to say beyond the start's word; off, the
    // feed's note says why (an address gone, a port taken).
    QString word = phones.startWord();
    if (word.isEmpty() && !phones.isOn())
        word = phones.note();
    const ProblemSource source = ProblemSource::Phones;
    if (word.isEmpty())
        clearProblem(source);
    else if (!m_desk->problems.has(source)
        || m_desk->problems.text(source) != word) // logged once, not on every change
        showProblem(source, word);
}

QString RaceControlWindow::problemText() const
{
    return m_desk->problems.lines();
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
