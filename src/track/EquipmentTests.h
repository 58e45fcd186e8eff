#pragma once

#include <QObject>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace hb {

class ControllerLink;

// The equipment tests' protocol with the track controller: lighting the LEDs
// ("T1"), energizing the starting valve ("T2"), the finish sensor test ("T3",
// ended by "*") and test races on chosen lanes ("T4"). The controller's "*"
// ends whatever runs. It holds what runs, what was sent and which lane
// finished, and says what each control of the test panel shows as plain state;
// changed() follows every change of it.
//
// It owns no timer: its host calls tick() every TickMs, starts a single-shot
// wait of the given length on answerWaitStarted(), stops it on
// answerWaitStopped() and calls answerTimedOut() when it runs out. Tests call
// both by hand.
class EquipmentTests : public QObject {
    Q_OBJECT
public:
    static constexpr int TickMs = 100;
    // How long the panel waits for the controller before it gives a test up:
    // a test race waits longer than a controller takes to end a race with an
    // empty lane by itself.
    static constexpr int AnswerWaitMs = 5000;
    static constexpr int TestRaceAnswerWaitMs = 15000;

    // What the status line shows.
    enum class Status { Ready, SensorTesting, LedTesting, ValveTesting, TestingRaceTrack };
    // A finish lamp: unlit, or the place its lane took in the test race.
    enum class Place { None, First, Second, Third };
    // The step whose answer is awaited (and did not come).
    enum class Step { LedTest, ValveTest, TestRace, Cancel, DoneTestingSensors, AutomaticStop };
    struct NoAnswer {
        Step step;
        int seconds;
    };

    explicit EquipmentTests(ControllerLink &link, QObject *parent = nullptr);

    // What the official does. A test whose message cannot go out does not start
    // (the link has said why).
    void startSensorTest();
    void startLedTest();
    void startValveTest();
    void doneTestingSensors(); // asks the controller to end the sensor test
    void runTestRace();
    void cancelTestRace();
    void setLaneUsed(int lane, bool used); // lane 1..3; takes effect from the next tick

    // The periodic check: the test race's automatic stop and the enabling of
    // the test race's controls.
    void tick();
    // The awaited answer did not come in time: both sides go back to ready.
    void answerTimedOut();

    // What the panel shows.
    Status status() const { return m_status; }
    int litSensor() const { return m_litSensor; } // 1..3, 0: none
    bool doneVisible() const { return m_doneVisible; }
    Place finishPlace(int lane) const { return m_finishPlace[size_t(lane - 1)]; }
    bool trackReady() const { return m_trackReady; }
    bool equipmentEnabled() const { return m_equipmentEnabled; }
    bool raceControlsEnabled() const { return m_raceControlsEnabled; }
    bool runTestRaceEnabled() const { return m_runTestRaceEnabled; }
    bool cancelEnabled() const { return m_cancelEnabled; }
    std::optional<NoAnswer> noAnswer() const { return m_noAnswer; }
    QString portProblem() const { return m_portProblem; } // the link's words; empty: none

    // Where the protocol stands.
    bool sensorTestRunning() const { return m_sensorTestActive; }
    bool ledTestRunning() const { return m_ledTestActive; }
    bool valveTestRunning() const { return m_valveTestActive; }
    bool testRaceRunning() const { return m_raceTestActive; }
    bool awaitingAnswer() const { return m_awaiting; }
    int answerWaitMs() const { return m_waitMs; }
    Step awaitedStep() const { return m_awaitedStep; }

signals:
    void changed();
    // Starts (or starts again) the single-shot wait for the controller's answer.
    void answerWaitStarted(int ms);
    void answerWaitStopped();

private:
    void receiveCharacter(char character, std::int64_t monotonicNs);
    void showPortProblem(const QString &text);
    void clearPortProblem();
    bool send(const QByteArray &message);
    void showTestRunning(Status status);
    void awaitAnswer(int ms, Step step);
    void stopWaiting();
    int lanesInUse() const;

    ControllerLink &m_link;

    Status m_status = Status::Ready;
    int m_litSensor = 0;
    bool m_doneVisible = false;
    std::array<Place, 3> m_finishPlace { Place::None, Place::None, Place::None };
    bool m_trackReady = false;
    bool m_equipmentEnabled = true;
    bool m_raceControlsEnabled = true;
    bool m_runTestRaceEnabled = true;
    bool m_cancelEnabled = true;
    std::optional<NoAnswer> m_noAnswer;
    QString m_portProblem;

    std::array<bool, 3> m_laneUsed { true, true, true };
    QString m_receivedText; // the last character from the controller, for the tick
    bool m_ledTestActive = false;
    bool m_valveTestActive = false;
    bool m_sensorTestActive = false;
    bool m_raceTestActive = false;
    bool m_stopSent = false; // the test race's stop awaits its answer
    std::array<bool, 3> m_laneFinished {};
    std::array<bool, 3> m_laneReported {}; // seen by a tick
    bool m_awaiting = false;
    int m_waitMs = 0;
    Step m_awaitedStep = Step::LedTest;
};

} // namespace hb
