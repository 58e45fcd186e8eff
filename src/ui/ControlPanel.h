#pragma once

#include "track/ControllerLink.h"
#include "ui/ChildWindow.h"

#include <QString>

#include <array>
#include <cstdint>
#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTimer;

namespace hb {

struct AppContext;
class Lamp;

// FRMCP: the equipment test panel. The official lights the track's LEDs,
// energizes the starting valve, watches the finish sensors trip and runs test
// races on chosen lanes, over a serial port of the panel's own. Nothing here is
// written to any file. Closing the panel (EXIT or the close box) closes its port.
class ControlPanel : public ChildWindow {
    Q_OBJECT
public:
    // Without a link the panel makes the real one on context.serialPort.
    explicit ControlPanel(
        AppContext &context, std::unique_ptr<ControllerLink> link = nullptr, QWidget *parent = nullptr);
    ~ControlPanel() override;

    // Timer1's handler (every 100 ms): the test race's end check and the frame
    // enabling. Public so tests can stop Timer1 and tick it by hand.
    void timer1Tick();

    ControllerLink &link() { return *m_link; }

    // How long the panel waits for the controller before it gives a test up:
    // a test race waits longer than a controller takes to end a race with an
    // empty lane by itself.
    static constexpr int AnswerWaitMs = 5000;
    static constexpr int TestRaceAnswerWaitMs = 15000;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildControls();
    void startSensorTest(); // CMDST
    void startLedTest(); // CMDLT
    void startValveTest(); // CMDTSV
    void doneTestingSensors(); // CMDone
    void runTestRace(); // CMDRaceTest
    void cancelTestRace(); // CMDCancel
    void receiveCharacter(char character, std::int64_t monotonicNs); // MSComm1
    void showTestRunning(const QString &caption);
    void showReady();
    void lightSensor(int lane); // 0: all off
    bool send(const char *message);
    void showPortProblem(const QString &text);
    void clearPortProblem();
    int lanesInUse() const;
    void awaitAnswer(int ms, const QString &step);
    void giveUpWaiting(); // AnswerTimer

    std::unique_ptr<ControllerLink> m_link;

    QLabel *m_label1 = nullptr;
    QGroupBox *m_frame2 = nullptr;
    QPushButton *m_cmdST = nullptr;
    QPushButton *m_cmdTSV = nullptr;
    QPushButton *m_cmdLT = nullptr;
    QPushButton *m_cmdOne = nullptr;
    std::array<QLabel *, 3> m_sensor {}; // Label4, Label5, Label6
    QGroupBox *m_frame1 = nullptr;
    std::array<QCheckBox *, 3> m_useLane {}; // Check1 .. Check3
    QPushButton *m_cmdRaceTest = nullptr;
    QPushButton *m_cmdCancel = nullptr;
    std::array<Lamp *, 3> m_finishLamp {}; // Shape1 .. Shape3
    Lamp *m_trackReady = nullptr; // Shape4
    QPushButton *m_cmdExit = nullptr;
    QLabel *m_portProblem = nullptr;
    QLabel *m_portName = nullptr;
    QLabel *m_noAnswer = nullptr;
    QTimer *m_timer1 = nullptr;
    QTimer *m_answerTimer = nullptr; // runs while the panel waits for the controller
    QString m_awaitedStep; // the step whose answer is awaited, for the words
    bool m_stopSent = false; // the test race's automatic stop awaits its answer

    QString m_receivedText;
    bool m_ledTestActive = false;
    bool m_valveTestActive = false;
    bool m_sensorTestActive = false;
    bool m_raceTestActive = false;
    std::array<bool, 3> m_laneFinished {}; // laneFinished1 .. laneFinished3
    std::array<bool, 3> m_laneReported {}; // laneReported1 .. laneReported3
};

} // namespace hb
