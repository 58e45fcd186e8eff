#pragma once

#include "event/TrackDay.h"
#include "event/console/RaceConsole.h"
#include "event/core/ConsoleNotice.h"
#include "event/core/ConsoleUpdate.h"
#include "event/day/RacingDay.h"
#include "event/heat/HeatDoubts.h"
#include "event/heat/RaceHeat.h"
#include "track/ControllerLink.h"
#include "track/TimerSource.h"
#include "ui/ChildWindow.h"
#include "ui/ConsolePresenter.h"

#include <QColor>
#include <QMap>

#include <array>
#include <cstdint>
#include <memory>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QPlainTextEdit;

namespace hb {

class DocumentIcon;
class HandTimesDialog;
class Lamp;
class QuestionPanel;
class SoundControl;

// FRMRC: the race control console. The official loads a programme, steps
// through its heats, starts, times and cancels each heat; the window forwards
// what the official does to the racing day (RacingDay) and the console model
// (RaceConsole) and shows what they say.
//
// Every time is read from the track day's clock, so tests drive the race clock
// with a fake one. The timers come from a timer source (ConsoleTimer names
// them "Timer1" to "Timer10"); fireTimer() delivers a running timer's timeout
// at once, so tests deliver the timers by hand instead of waiting for them.
class RaceControlWindow : public ChildWindow {
    Q_OBJECT
public:
    // link: the track controller; nullptr borrows the program's one (TrackDay::serialLink)
    // until the window closes.
    explicit RaceControlWindow(
        TrackDay &context, std::unique_ptr<ControllerLink> link = nullptr, QWidget *parent = nullptr);
    ~RaceControlWindow() override;

    // Runs the handler of the named timer when that timer is enabled, and
    // returns whether it did.
    bool fireTimer(const QString &name);
    bool timerEnabled(const QString &name) const;

    // The heat on the console: lane places, times, clock (for tests and benchmarks).
    const RaceHeat &heat() const;
    ControllerLink &link() { return *m_link; }
    // Where the day stands; other windows follow the day through its signals.
    RacingDay &day() { return *m_day; }
    // The problems shown to the official now, one per line.
    QString problemText() const;

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Controls (RaceControlLayout.cpp).
    void buildControls();
    QWidget *buildRaceControls();
    QWidget *buildNextToRace();
    QWidget *buildSimulator();
    QWidget *buildDocuments();
    QWidget *buildLastHeat();
    QWidget *buildLightColumn(const QString &housing, Lamp *&top, Lamp *&middle, Lamp *&bottom,
        const QString &topName, const QString &middleName, const QString &bottomName);
    // Keys (RaceControlKeys.cpp).
    void buildKeys();
    void pressIfAvailable(QPushButton *button);
    void onStartRaceKey(); // F5
    void onEscapeKey();

    // Window load.
    void load();
    void showSimulateMode(); // the simulator, its banner and whether the port is read
    void showGroupHeadings(); // over the racer results

    // Programmes and browsing.
    void loadProgramme(Programme programme);
    void onPrevious();
    void onNext();
    void showNextToRace();
    void showHeat(int current);
    void showHeatList(int current, int count);
    void tellAudience(); // the programme and heats on the console

    // A heat.
    void onStartRace();
    void onCancel();
    void onHeatEvent(const HeatEffects &effects);
    void onLinkProblem(const QString &text);
    void onLinkRecovered();
    bool linkDown() const;
    void showRecordedHeat(int heatNumber, const HeatOutcome &heat);
    // After a recorded heat (never during one): a lane the day's heats show to
    // be off, with the problems until the console closes.
    void lookAtTrack();
    void showLastHeat(const ConsolePresenter::LastHeatView &view);
    void clearLastHeat();
    // "Enter Times..." (RaceControlHandTimes.cpp).
    void buildHandTimes();
    void onEnterTimes();
    void recordHandTimes();
    static QString correctionQuestion(const HandEntryPlan &plan);

    // Asking before a heat with doubts is recorded (RaceControlQuestion.cpp).
    void buildQuestionPanel();
    void askBeforeRecording(const QStringList &reasons);
    void onQuestionAnswered(bool record);
    // The heat check's named choices, and the lanes to race again.
    void onHeatChoice(int choice);
    void onRerunLanesChosen(const std::array<bool, 3> &lanes);
    void onRerunLanesBack();
    // "Re-run lanes…" on a recorded heat browsed to.
    void onRerunRecordedHeat();
    void askRerunPreview(const HandEntryPlan &plan);
    void placeQuestionPanel();
    // Going on where the day stood after a restart (RaceControlResume.cpp).
    void offerToGoOn();
    void answerGoOn(bool yes);
    // "Ready to Race", or on a recorded heat that racing it again replaces its times.
    void showReadyNotice();
    void showStandSaved(const Status &saved);
    bool sendToController(const QByteArray &message);
    bool heatInProgress() const;

    // ReCalc and OverAll.
    void runButtonStep(RaceConsole::ButtonStep which, void (RaceControlWindow::*step)());
    void onReCalc();
    void onOverAll();

    // What a recording or standings step did.
    void showStep(const ConsoleUpdate &update);

    // Display.
    void paintLaneResults();
    void showLanes();
    void showNotice(ConsoleNotice notice, const QString &detail = QString(),
        const std::optional<QColor> &colour = std::nullopt);
    // A caption the recording steps or the heat give (white unless they say otherwise).
    void setStatus(const QString &text, const QColor &colour = Qt::white);
    void showStatusText(const QString &text, const QColor &colour);
    void setProgrammeTitle(const QString &text, const QColor &colour);
    void showConsole(); // the start lights, the heat's buttons and the lane boxes
    void showControls();
    void onOfficialActed(); // any button pressed
    void showProblem(ProblemSource source, const QString &text);
    void clearProblem(ProblemSource source);
    void showProblems();
    // Results on phones: the word at start, or why they went off.
    void showPhoneWord();

    TrackDay &m_ctx;
    std::unique_ptr<ControllerLink> m_link;
    TimerSource *m_timers = nullptr;
    // Where the heat on the track stands (its timers come from m_timers).
    RaceConsole *m_console = nullptr;
    // Where the day stands: the programme, the heat on the console, the steps.
    RacingDay *m_day = nullptr;
    RaceControlSettings m_settings;

    // Window variables of the heat.
    bool m_closing = false;

    QuestionPanel *m_question = nullptr;
    // The open question is whether to go on where the day stood, at this stand.
    bool m_askingGoOn = false;
    // START RACE on a recorded heat: asked whether to race it again, and said Yes.
    bool m_askingRaceAgain = false;
    bool m_raceAgainConfirmed = false;
    DayStand m_goOnStand;

    // The track day's, beside this opening's console: the timer, the problems
    // shown by source, whether the status line may say ready, the lane warnings.
    ConsoleDesk *m_desk = nullptr;

    // The controls; each comment gives the control's object name.
    QPushButton *m_loadGroups = nullptr; // CMDgrp14
    QPushButton *m_loadOpenClass = nullptr; // CMD_OpenClass
    QLabel *m_programmeTitle = nullptr; // Label2
    QLabel *m_status = nullptr; // Label6
    QLabel *m_problemLine = nullptr; // LabelProblems
    QScrollArea *m_problemArea = nullptr; // ProblemsArea
    QPushButton *m_previousHeat = nullptr; // CMDPrev
    QPushButton *m_nextHeat = nullptr; // CMDNext
    QLineEdit *m_heatCount = nullptr; // Text4_21
    QLineEdit *m_currentHeat = nullptr; // Text4_22
    QPushButton *m_startRace = nullptr; // CMDSRACE
    QPushButton *m_cancel = nullptr; // CMDCancel
    QPushButton *m_enterTimes = nullptr; // CMDEnterTimes: a heat's times by hand
    QPushButton *m_rerunLanes = nullptr; // CMDRerunLanes: a recorded heat's lanes raced again
    // The lanes to race again are asked about the heat that just ended (not a recorded one).
    bool m_rerunOfEndedHeat = false;
    QStringList m_heatReasons; // the heat check's reasons, asked again after Back
    HandTimesDialog *m_handTimes = nullptr;
    // Per lane, 1 to 3.
    std::array<QLineEdit *, 3> m_laneRacer {}; // Text2_1 to Text2_3
    std::array<QLineEdit *, 3> m_laneTime {}; // Text5_1 to Text5_3
    std::array<QLineEdit *, 3> m_laneSpeed {}; // Text3_1 to Text3_3
    std::array<QLabel *, 3> m_laneWinner {}; // Label9, Label10, Label11
    std::array<QLineEdit *, 3> m_nextLaneRacer {}; // Text7, Text8, Text9
    // The heat just recorded, until the next one starts.
    QGroupBox *m_lastHeat = nullptr; // FrameLastHeat
    std::array<QLabel *, 3> m_lastHeatLane {}; // LastHeatLane1 to LastHeatLane3
    // The start lights.
    Lamp *m_leftRed = nullptr; // Shape1
    Lamp *m_leftYellow = nullptr; // Shape2
    Lamp *m_leftGreen = nullptr; // Shape3
    Lamp *m_rightRed = nullptr; // Shape8
    Lamp *m_rightYellow = nullptr; // Shape7
    Lamp *m_rightGreen = nullptr; // Shape6
    QGroupBox *m_simulatorFrame = nullptr; // Frame7
    QLabel *m_simulateModeNote = nullptr; // Label23
    std::array<QPlainTextEdit *, 5> m_racerResults {}; // Text1_1 to Text1_5
    QPushButton *m_reCalc = nullptr; // CMDGrpRecalc
    QPushButton *m_overAll = nullptr; // CMD_OverAll
    SoundControl *m_sound = nullptr; // SoundControl
    QPushButton *m_exit = nullptr; // CMDExit
    QPushButton *m_audienceDisplay = nullptr; // CMDAudience
    QPushButton *m_standings = nullptr; // CMDStandings
    QPushButton *m_track = nullptr; // CMDTrack
};

} // namespace hb
