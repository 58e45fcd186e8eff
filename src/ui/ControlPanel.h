#pragma once

#include "track/ControllerLink.h"
#include "track/EquipmentTests.h"
#include "ui/ChildWindow.h"

#include <QString>

#include <array>
#include <cstdint>
#include <memory>

class QCheckBox;
class QComboBox;
class QPlainTextEdit;
class QStackedWidget;
class QGroupBox;
class QLabel;
class QPushButton;
class QTimer;

namespace hb {

class TrackDay;
class Lamp;
class TimerSetup;

// FRMCP: the equipment test panel. The official lights the track's LEDs,
// energizes the starting valve, watches the finish sensors trip and runs test
// races on chosen lanes, over a serial port of the panel's own. The panel lays
// out the controls, forwards what the official does to EquipmentTests and shows
// what it says. Nothing here is written to any file. Closing the panel (EXIT or
// the close box) closes its port.
class ControlPanel : public ChildWindow {
    Q_OBJECT
public:
    // Without a link the panel borrows the program's one (TrackDay::serialLink) until it closes.
    explicit ControlPanel(
        TrackDay &context, std::unique_ptr<ControllerLink> link = nullptr, QWidget *parent = nullptr);
    ~ControlPanel() override;

    // The tests' periodic check, run by Timer1 every 100 ms. Public so tests
    // can stop Timer1 and tick it by hand.
    void checkTests();

    // A lane the day's recorded heats show to be off, read again each time the panel opens.
    void showTrackWarnings();
    void openedFromMainMenu() override { showTrackWarnings(); }

    ControllerLink &link() { return *m_link; }

    // How long the panel waits for the controller before it gives a test up.
    static constexpr int AnswerWaitMs = EquipmentTests::AnswerWaitMs;
    static constexpr int TestRaceAnswerWaitMs = EquipmentTests::TestRaceAnswerWaitMs;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildControls();
    QWidget *buildTimerFrame();
    void showTimer(); // what the timer's set-up says
    void showTests(); // what the tests say each control shows
    void showLineTime();
    QString stepText(EquipmentTests::Step step) const;

    std::unique_ptr<ControllerLink> m_link;
    std::unique_ptr<EquipmentTests> m_tests; // after the link it uses

    // Object names: names::controlPanel in ui/ControlNames.h.
    QLabel *m_status = nullptr; // Label1
    QGroupBox *m_equipmentFrame = nullptr; // Frame2
    QPushButton *m_sensorTest = nullptr; // CMDST
    QPushButton *m_valveTest = nullptr; // CMDTSV
    QPushButton *m_ledTest = nullptr; // CMDLT
    QPushButton *m_doneTestingSensors = nullptr; // CMDone
    std::array<QLabel *, 3> m_sensor {}; // Label4, Label5, Label6
    QGroupBox *m_raceFrame = nullptr; // Frame1
    std::array<QCheckBox *, 3> m_useLane {}; // Check1 .. Check3
    QPushButton *m_runTestRace = nullptr; // CMDRaceTest
    QPushButton *m_cancel = nullptr; // CMDCancel
    std::array<Lamp *, 3> m_finishLamp {}; // Shape1 .. Shape3
    Lamp *m_trackReady = nullptr; // Shape4
    QPushButton *m_exitButton = nullptr; // CMDExit
    QLabel *m_portProblem = nullptr;
    QLabel *m_portName = nullptr;
    QLabel *m_lineTime = nullptr; // the line-time correction of the open port
    QLabel *m_noAnswer = nullptr;
    QLabel *m_trackWarning = nullptr; // TrackWarning
    QTimer *m_tickTimer = nullptr; // Timer1: drives the tests' periodic check
    QTimer *m_answerWait = nullptr; // runs while the tests wait for the controller

    TrackDay &m_ctx;
    TimerSetup *m_timer = nullptr;
    QStackedWidget *m_pages = nullptr; // the track controller's tests, the timer's set-up
    QPushButton *m_controllerPage = nullptr;
    QPushButton *m_timerPage = nullptr;
    QGroupBox *m_timerFrame = nullptr;
    QComboBox *m_timerChoice = nullptr;
    QLabel *m_timerDevice = nullptr;
    QComboBox *m_timerPorts = nullptr;
    std::array<QComboBox *, 3> m_timerLane {};
    QPushButton *m_timerReversed = nullptr;
    QCheckBox *m_timerRecord = nullptr;
    QPushButton *m_timerTestHeat = nullptr;
    QPushButton *m_timerDetect = nullptr;
    QPushButton *m_timerSave = nullptr;
    QLabel *m_timerTestResult = nullptr;
    QLabel *m_timerDetectResult = nullptr;
    QLabel *m_timerProblem = nullptr;
    QPlainTextEdit *m_timerTraffic = nullptr;
};

} // namespace hb
