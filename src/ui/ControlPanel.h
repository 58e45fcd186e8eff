#pragma once

#include "track/ControllerLink.h"
#include "track/EquipmentTests.h"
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
// races on chosen lanes, over a serial port of the panel's own. The panel lays
// out the controls, forwards what the official does to EquipmentTests and shows
// what it says. Nothing here is written to any file. Closing the panel (EXIT or
// the close box) closes its port.
class ControlPanel : public ChildWindow {
    Q_OBJECT
public:
    // Without a link the panel makes the real one on context.serialPort.
    explicit ControlPanel(
        AppContext &context, std::unique_ptr<ControllerLink> link = nullptr, QWidget *parent = nullptr);
    ~ControlPanel() override;

    // Timer1's handler (every 100 ms): the tests' periodic check. Public so
    // tests can stop Timer1 and tick it by hand.
    void timer1Tick();

    ControllerLink &link() { return *m_link; }

    // How long the panel waits for the controller before it gives a test up.
    static constexpr int AnswerWaitMs = EquipmentTests::AnswerWaitMs;
    static constexpr int TestRaceAnswerWaitMs = EquipmentTests::TestRaceAnswerWaitMs;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildControls();
    void showTests(); // what the tests say each control shows
    QString stepText(EquipmentTests::Step step) const;

    std::unique_ptr<ControllerLink> m_link;
    std::unique_ptr<EquipmentTests> m_tests; // after the link it uses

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
    QTimer *m_timer1 = nullptr; // drives the tests' periodic check
    QTimer *m_answerTimer = nullptr; // runs while the tests wait for the controller
};

} // namespace hb
