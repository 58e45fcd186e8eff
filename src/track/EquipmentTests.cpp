#include "track/EquipmentTests.h"

#include "track/ControllerLink.h"
#include "track/protocol/DefaultControllerProtocol.h"

namespace hb {

EquipmentTests::EquipmentTests(ControllerLink &link, QObject *parent)
    : QObject(parent)
    , m_link(link)
{
    connect(&m_link, &ControllerLink::characterReceived, this, &EquipmentTests::receiveCharacter);
    connect(&m_link, &ControllerLink::problem, this, &EquipmentTests::showPortProblem);
    connect(&m_link, &ControllerLink::recovered, this, &EquipmentTests::clearPortProblem);
}

bool EquipmentTests::send(const QByteArray &message)
{
    // A message that cannot go out leaves everything as it was; the link has said why.
    return m_link.send(message);
}

void EquipmentTests::showTestRunning(Status status)
{
    m_noAnswer.reset(); // the official tries again
    m_status = status;
    m_receivedText.clear();
}

void EquipmentTests::startSensorTest()
{
    if (!send(DefaultControllerProtocol::sensorTestMessage()))
        return;
    // No wait here: the sensors answer only when the official trips them.
    showTestRunning(Status::SensorTesting);
    m_doneVisible = true;
    m_sensorTestActive = true;
    emit changed();
}

void EquipmentTests::startLedTest()
{
    if (!send(DefaultControllerProtocol::ledTestMessage()))
        return;
    showTestRunning(Status::LedTesting);
    m_ledTestActive = true;
    awaitAnswer(AnswerWaitMs, Step::LedTest);
    emit changed();
}

void EquipmentTests::startValveTest()
{
    if (!send(DefaultControllerProtocol::valveTestMessage()))
        return;
    showTestRunning(Status::ValveTesting);
    m_valveTestActive = true;
    awaitAnswer(AnswerWaitMs, Step::ValveTest);
    emit changed();
}

void EquipmentTests::runTestRace()
{
    if (!send(DefaultControllerProtocol::testRaceMessage()))
        return;
    showTestRunning(Status::TestingRaceTrack);
    m_finishPlace.fill(Place::None);
    m_trackReady = false;
    m_laneFinished = {};
    m_laneReported = {};
    m_raceTestActive = true;
    m_stopSent = false;
    m_runTestRaceEnabled = false;
    m_cancelEnabled = true;
    m_equipmentEnabled = false;
    awaitAnswer(TestRaceAnswerWaitMs, Step::TestRace);
    emit changed();
}

void EquipmentTests::doneTestingSensors()
{
    // Only asks the controller to stop; its "*" ends the test.
    if (!send(DefaultControllerProtocol::stopMessage()))
        return;
    m_doneVisible = false;
    m_receivedText.clear();
    awaitAnswer(AnswerWaitMs, Step::DoneTestingSensors);
    emit changed();
}

void EquipmentTests::cancelTestRace()
{
    if (!send(DefaultControllerProtocol::stopMessage()))
        return;
    m_cancelEnabled = false;
    m_stopSent = true;
    awaitAnswer(AnswerWaitMs, Step::Cancel);
    emit changed();
}

void EquipmentTests::setLaneUsed(int lane, bool used)
{
    if (lane >= 1 && lane <= 3)
        m_laneUsed[size_t(lane - 1)] = used;
}

void EquipmentTests::receiveCharacter(char character, std::int64_t)
{
    m_receivedText = QString(QLatin1Char(character));
    const bool stop = DefaultControllerProtocol::isRaceOver(m_receivedText);
    // The controller is there: its stop ends the wait, anything else starts it again.
    m_noAnswer.reset();
    if (stop)
        stopWaiting();
    else if (m_awaiting)
        emit answerWaitStarted(m_waitMs);

    if (m_raceTestActive) {
        for (int n = 0; n < 3; ++n) {
            if (!m_laneUsed[size_t(n)] || m_receivedText != QString::number(n + 1))
                continue;
            const int othersFinished
                = int(m_laneFinished[size_t((n + 1) % 3)]) + int(m_laneFinished[size_t((n + 2) % 3)]);
            m_finishPlace[size_t(n)] = othersFinished == 0 ? Place::First
                : othersFinished == 2                      ? Place::Third
                                                           : Place::Second;
            m_laneFinished[size_t(n)] = true;
        }
        if (stop) {
            m_trackReady = true;
            m_raceTestActive = false;
            m_runTestRaceEnabled = true;
            m_cancelEnabled = false;
            m_equipmentEnabled = true;
        }
    }

    if (m_sensorTestActive) {
        // Any other character turns the indicators off.
        m_litSensor = character >= '1' && character <= '3' ? character - '0' : 0;
        if (stop)
            m_sensorTestActive = false;
    }

    if (stop) {
        m_status = Status::Ready;
        m_ledTestActive = false;
        m_valveTestActive = false;
        m_stopSent = false;
    }
    emit changed();
}

void EquipmentTests::awaitAnswer(int ms, Step step)
{
    m_awaitedStep = step;
    m_waitMs = ms;
    m_awaiting = true;
    emit answerWaitStarted(ms);
}

void EquipmentTests::stopWaiting()
{
    if (!m_awaiting)
        return;
    m_awaiting = false;
    emit answerWaitStopped();
}

void EquipmentTests::answerTimedOut()
{
    // A wait stopped just before it ran out has nothing to give up.
    if (!m_awaiting)
        return;
    stopWaiting();
    m_noAnswer = NoAnswer { m_awaitedStep, m_waitMs / 1000 };
    // A controller that is only slow stops too, so both sides are back at ready.
    send(DefaultControllerProtocol::stopMessage());
    // Everything a "*" from the controller would end.
    m_raceTestActive = false;
    m_stopSent = false;
    m_runTestRaceEnabled = lanesInUse() > 0;
    m_cancelEnabled = false;
    m_equipmentEnabled = true;
    m_sensorTestActive = false;
    m_litSensor = 0;
    m_doneVisible = false;
    m_ledTestActive = false;
    m_valveTestActive = false;
    m_raceControlsEnabled = true;
    m_status = Status::Ready;
    emit changed();
}

int EquipmentTests::lanesInUse() const
{
    int n = 0;
    for (bool used : m_laneUsed)
        n += used ? 1 : 0;
    return n;
}

void EquipmentTests::tick()
{
    const int inUse = lanesInUse();
    if (m_raceTestActive && inUse >= 2) {
        bool allReported = true;
        for (int n = 0; n < 3; ++n) {
            if (!m_laneUsed[size_t(n)])
                continue;
            if (m_receivedText == QString::number(n + 1))
                m_laneReported[size_t(n)] = true;
            allReported = allReported && m_laneReported[size_t(n)];
        }
        // Sent again on every tick until the controller's "*" ends the test race;
        // the wait for that answer starts with the first.
        if (allReported && send(DefaultControllerProtocol::stopMessage()) && !m_stopSent) {
            m_stopSent = true;
            awaitAnswer(AnswerWaitMs, Step::AutomaticStop);
        }
    }
    const bool runTestRaceWas = m_runTestRaceEnabled;
    const bool raceControlsWere = m_raceControlsEnabled;
    if (!m_raceTestActive)
        m_runTestRaceEnabled = inUse > 0;
    m_raceControlsEnabled = !(m_sensorTestActive || m_ledTestActive || m_valveTestActive);
    // Ten ticks a second: the panel is told only of a change.
    if (m_runTestRaceEnabled != runTestRaceWas || m_raceControlsEnabled != raceControlsWere)
        emit changed();
}

void EquipmentTests::showPortProblem(const QString &text)
{
    m_portProblem = text;
    emit changed();
}

void EquipmentTests::clearPortProblem()
{
    m_portProblem.clear();
    emit changed();
}

} // namespace hb
