#include "ui/ControlPanel.h"

#include "event/AppContext.h"
#include "track/ControllerLink.h"
#include "track/SerialLinkFactory.h"
#include "ui/Lamp.h"
#include "ui/ScreenFit.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace hb {

namespace {

const QColor kYellow(255, 255, 0);
const QColor kGreen(0, 255, 0);
const QColor kRed(255, 0, 0);
const QColor kLightGrey(192, 192, 192);
const QColor kNavy(0, 0, 128);
const QColor kWhite(255, 255, 255);
const QColor kReadyBackground(0, 128, 0);

void paint(QWidget *w, const QColor &text, const QColor &background)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Window, background);
    w->setPalette(p);
}

QColor buttonFace()
{
    return QApplication::palette().color(QPalette::Button);
}

QPushButton *button(const QString &name, const QString &caption, const QString &hint)
{
    auto *b = new QPushButton(caption);
    b->setObjectName(name);
    b->setToolTip(hint);
    return b;
}

QLabel *caption(const QString &text)
{
    auto *l = new QLabel(text);
    l->setTextFormat(Qt::PlainText);
    return l;
}

} // namespace

ControlPanel::ControlPanel(AppContext &context, std::unique_ptr<ControllerLink> link, QWidget *parent)
    : ChildWindow(parent)
    , m_link(link ? std::move(link) : makeSerialLink(context.serialPort, *context.clock))
{
    setObjectName(QStringLiteral("FRMCP"));
    setWindowTitle(QStringLiteral("  Control Panel"));
    // Leaving the panel unloads it: the port closes and every flag starts afresh next time.
    setAttribute(Qt::WA_DeleteOnClose);
    buildControls();

    connect(m_link.get(), &ControllerLink::characterReceived, this, &ControlPanel::receiveCharacter);
    connect(m_link.get(), &ControllerLink::problem, this, &ControlPanel::showPortProblem);
    connect(m_link.get(), &ControllerLink::recovered, this, &ControlPanel::clearPortProblem);

    // Window load.
    m_raceTestActive = m_ledTestActive = m_valveTestActive = false;
    m_cmdOne->hide();

    m_timer1 = new QTimer(this);
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    m_timer1->setInterval(100);
    m_timer1->setTimerType(Qt::PreciseTimer);
    connect(m_timer1, &QTimer::timeout, this, &ControlPanel::timer1Tick);
    m_timer1->start();

    m_answerTimer = new QTimer(this);
    m_answerTimer->setObjectName(QStringLiteral("AnswerTimer"));
    m_answerTimer->setSingleShot(true);
    connect(m_answerTimer, &QTimer::timeout, this, &ControlPanel::giveUpWaiting);
}

ControlPanel::~ControlPanel() = default;

void ControlPanel::buildControls()
{
    m_label1 = caption(QStringLiteral("Ready"));
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label1->setAccessibleDescription(QStringLiteral("Status"));
    m_label1->setAlignment(Qt::AlignCenter);
    m_label1->setAutoFillBackground(true);
    m_label1->setMinimumHeight(36);
    QFont big = m_label1->font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    m_label1->setFont(big);
    paint(m_label1, kYellow, kReadyBackground);

    // The equipment tests.
    m_frame2 = new QGroupBox(QStringLiteral("Test Equipment Control Panel"));
    m_frame2->setObjectName(QStringLiteral("Frame2"));
    m_cmdST = button(
        QStringLiteral("CMDST"), QStringLiteral("Sensor Test"), QStringLiteral("Check Finish Line Sensors"));
    m_cmdTSV = button(QStringLiteral("CMDTSV"), QStringLiteral("Test S.V."),
        QStringLiteral("Energize Starting Solenoid Valve"));
    m_cmdLT
        = button(QStringLiteral("CMDLT"), QStringLiteral("Test LEDs"), QStringLiteral("Turn on all LEDs"));
    m_cmdOne = button(QStringLiteral("CMDone"), QStringLiteral("Done?"),
        QStringLiteral("Press -  When Done Testing Sensors"));
    auto *equipment = new QGridLayout(m_frame2);
    equipment->addWidget(m_cmdST, 0, 0);
    equipment->addWidget(m_cmdTSV, 0, 1);
    equipment->addWidget(m_cmdLT, 0, 2);
    auto *sensors = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        QLabel *l = caption(QStringLiteral("L%1").arg(i + 1));
        l->setObjectName(QStringLiteral("Label%1").arg(i + 4));
        l->setAccessibleName(QStringLiteral("Lane %1 sensor").arg(i + 1));
        l->setAlignment(Qt::AlignCenter);
        l->setFrameShape(QFrame::Box);
        l->setAutoFillBackground(true);
        l->setMinimumSize(40, 28);
        paint(l, QApplication::palette().color(QPalette::ButtonText), buttonFace());
        m_sensor[size_t(i)] = l;
        sensors->addWidget(l);
    }
    equipment->addLayout(sensors, 1, 0, 1, 2);
    equipment->addWidget(m_cmdOne, 1, 2);

    // The test race.
    m_frame1 = new QGroupBox(QStringLiteral("Test Race Control"));
    m_frame1->setObjectName(QStringLiteral("Frame1"));
    auto *race = new QGridLayout(m_frame1);
    for (int i = 0; i < 3; ++i) {
        auto *box = new QCheckBox(QStringLiteral("Use Lane %1").arg(i + 1));
        box->setObjectName(QStringLiteral("Check%1").arg(i + 1));
        box->setChecked(true);
        m_useLane[size_t(i)] = box;
        race->addWidget(box, 0, i, Qt::AlignCenter);
        m_finishLamp[size_t(i)] = new Lamp(QStringLiteral("Shape%1").arg(i + 1),
            QStringLiteral("Lane %1 finish lamp").arg(i + 1), kLightGrey);
        race->addWidget(m_finishLamp[size_t(i)], 1, i, Qt::AlignCenter);
    }
    auto *key = new QGridLayout;
    struct KeyLamp {
        const char *name;
        const char *text;
        QColor color;
    };
    const KeyLamp keyLamps[] = { { "Shape7", "1st Place", kYellow }, { "Shape6", "2nd Place", kGreen },
        { "Shape5", "3rd Place", kRed } };
    int row = 0;
    for (const KeyLamp &k : keyLamps) {
        const QString text = QString::fromLatin1(k.text);
        key->addWidget(
            new Lamp(QString::fromLatin1(k.name), text + QStringLiteral(" colour"), k.color), row, 0);
        key->addWidget(caption(text), row++, 1);
    }
    m_trackReady = new Lamp(QStringLiteral("Shape4"), QStringLiteral("Track ready lamp"), kLightGrey);
    key->addWidget(m_trackReady, row, 0);
    key->addWidget(caption(QStringLiteral("Track Ready")), row, 1);
    race->addLayout(key, 0, 3, 3, 1);
    m_cmdRaceTest = button(QStringLiteral("CMDRaceTest"), QStringLiteral("Run Test Race"),
        QStringLiteral("Test Race Control Functions"));
    m_cmdCancel = button(
        QStringLiteral("CMDCancel"), QStringLiteral("Cancel"), QStringLiteral("Test Race Control Functions"));
    race->addWidget(m_cmdRaceTest, 2, 0);
    race->addWidget(m_cmdCancel, 2, 2);

    m_portProblem = caption(QString());
    m_portProblem->setObjectName(QStringLiteral("portProblem"));
    m_portProblem->setAccessibleName(QStringLiteral("Track controller problem"));
    m_portProblem->setWordWrap(true);
    paint(m_portProblem, QColor(160, 0, 0), palette().color(QPalette::Window));
    m_portProblem->hide();

    m_noAnswer = caption(QString());
    m_noAnswer->setObjectName(QStringLiteral("noAnswer"));
    m_noAnswer->setAccessibleName(QStringLiteral("No answer from the track controller"));
    m_noAnswer->setWordWrap(true);
    paint(m_noAnswer, QColor(160, 0, 0), palette().color(QPalette::Window));
    m_noAnswer->hide();

    m_portName = caption(QStringLiteral("Port: %1").arg(m_link->deviceName()));
    m_portName->setObjectName(QStringLiteral("portName"));
    m_portName->setAccessibleName(QStringLiteral("Track controller port"));
    m_portName->setToolTip(QStringLiteral("The serial port this panel uses to talk to the track controller"));

    m_cmdExit
        = button(QStringLiteral("CMDExit"), QStringLiteral("EXIT"), QStringLiteral("Exit Control Panel"));

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_portName, 1);
    bottom->addWidget(m_cmdExit);
    auto *layout = new QVBoxLayout(scrollingContent(this));
    layout->addWidget(m_label1);
    layout->addWidget(m_frame2);
    layout->addWidget(m_frame1);
    layout->addWidget(m_portProblem);
    layout->addWidget(m_noAnswer);
    layout->addLayout(bottom);

    connect(m_cmdST, &QPushButton::clicked, this, &ControlPanel::startSensorTest);
    connect(m_cmdLT, &QPushButton::clicked, this, &ControlPanel::startLedTest);
    connect(m_cmdTSV, &QPushButton::clicked, this, &ControlPanel::startValveTest);
    connect(m_cmdOne, &QPushButton::clicked, this, &ControlPanel::doneTestingSensors);
    connect(m_cmdRaceTest, &QPushButton::clicked, this, &ControlPanel::runTestRace);
    connect(m_cmdCancel, &QPushButton::clicked, this, &ControlPanel::cancelTestRace);
    connect(m_cmdExit, &QPushButton::clicked, this, &QWidget::close);
}

void ControlPanel::closeEvent(QCloseEvent *event)
{
    // EXIT and the frame's close box both give the main menu back.
    emit left();
    event->accept();
}

bool ControlPanel::send(const char *message)
{
    // A message that cannot go out leaves the panel as it was; the link has said why.
    return m_link->send(QByteArray(message));
}

void ControlPanel::showTestRunning(const QString &text)
{
    m_noAnswer->hide(); // the official tries again
    m_label1->setText(text);
    paint(m_label1, kWhite, kNavy);
    m_receivedText.clear();
}

void ControlPanel::showReady()
{
    m_label1->setText(QStringLiteral("Ready"));
    paint(m_label1, kYellow, kReadyBackground);
}

void ControlPanel::startSensorTest()
{
    if (!send("T3"))
        return;
    // No wait here: the sensors answer only when the official trips them.
    showTestRunning(QStringLiteral("Sensor Testing"));
    m_cmdOne->show();
    m_sensorTestActive = true;
}

void ControlPanel::startLedTest()
{
    if (!send("T1"))
        return;
    showTestRunning(QStringLiteral("LED Testing"));
    m_ledTestActive = true;
    awaitAnswer(AnswerWaitMs, m_cmdLT->text());
}

void ControlPanel::startValveTest()
{
    if (!send("T2"))
        return;
    showTestRunning(QStringLiteral("Solenoid Valve Testing"));
    m_valveTestActive = true;
    awaitAnswer(AnswerWaitMs, m_cmdTSV->text());
}

void ControlPanel::runTestRace()
{
    if (!send("T4"))
        return;
    showTestRunning(QStringLiteral("Testing Race Track"));
    for (Lamp *lamp : m_finishLamp)
        lamp->setColor(kLightGrey);
    m_trackReady->setColor(kLightGrey);
    m_laneFinished = {};
    m_laneReported = {};
    m_raceTestActive = true;
    m_stopSent = false;
    m_cmdRaceTest->setEnabled(false);
    m_cmdCancel->setEnabled(true);
    m_frame2->setEnabled(false);
    awaitAnswer(TestRaceAnswerWaitMs, m_cmdRaceTest->text());
}

void ControlPanel::doneTestingSensors()
{
    // Only asks the controller to stop; its "*" ends the test.
    if (!send("*"))
        return;
    m_cmdOne->hide();
    m_receivedText.clear();
    awaitAnswer(AnswerWaitMs, m_cmdOne->text());
}

void ControlPanel::cancelTestRace()
{
    if (!send("*"))
        return;
    m_cmdCancel->setEnabled(false);
    m_stopSent = true;
    awaitAnswer(AnswerWaitMs, m_cmdCancel->text());
}

void ControlPanel::receiveCharacter(char character, std::int64_t)
{
    m_receivedText = QString(QLatin1Char(character));
    const bool stop = m_receivedText == QLatin1String("*");
    // The controller is there: its stop ends the wait, anything else starts it again.
    m_noAnswer->hide();
    if (stop)
        m_answerTimer->stop();
    else if (m_answerTimer->isActive())
        m_answerTimer->start();

    if (m_raceTestActive) {
        for (int n = 0; n < 3; ++n) {
            if (!m_useLane[size_t(n)]->isChecked() || m_receivedText != QString::number(n + 1))
                continue;
            const int othersFinished
                = int(m_laneFinished[size_t((n + 1) % 3)]) + int(m_laneFinished[size_t((n + 2) % 3)]);
            m_finishLamp[size_t(n)]->setColor(othersFinished == 0 ? kYellow
                    : othersFinished == 2                         ? kRed
                                                                  : kGreen);
            m_laneFinished[size_t(n)] = true;
        }
        if (stop) {
            m_trackReady->setColor(kYellow);
            m_raceTestActive = false;
            m_cmdRaceTest->setEnabled(true);
            m_cmdCancel->setEnabled(false);
            m_frame2->setEnabled(true);
        }
    }

    if (m_sensorTestActive) {
        const int lane = m_receivedText == QLatin1String("1") ? 1
            : m_receivedText == QLatin1String("2")            ? 2
            : m_receivedText == QLatin1String("3")            ? 3
                                                              : 0;
        lightSensor(lane);
        if (stop)
            m_sensorTestActive = false;
    }

    if (stop) {
        showReady();
        m_ledTestActive = false;
        m_valveTestActive = false;
        m_stopSent = false;
    }
}

void ControlPanel::awaitAnswer(int ms, const QString &step)
{
    m_awaitedStep = step;
    m_answerTimer->start(ms);
}

void ControlPanel::giveUpWaiting()
{
    m_answerTimer->stop();
    const int seconds = m_answerTimer->interval() / 1000;
    m_noAnswer->setText(
        QStringLiteral("No answer from the controller on %1 to %3 within %2 seconds; the panel "
                       "is back at Ready. Check that the controller is switched on and "
                       "connected to this port, then try again.")
            .arg(m_link->deviceName())
            .arg(seconds)
            .arg(m_awaitedStep));
    m_noAnswer->show();
    // A controller that is only slow stops too, so both sides are back at ready.
    send("*");
    // Everything a "*" from the controller would end.
    m_raceTestActive = false;
    m_stopSent = false;
    m_cmdRaceTest->setEnabled(lanesInUse() > 0);
    m_cmdCancel->setEnabled(false);
    m_frame2->setEnabled(true);
    m_sensorTestActive = false;
    lightSensor(0);
    m_cmdOne->hide();
    m_ledTestActive = false;
    m_valveTestActive = false;
    m_frame1->setEnabled(true);
    showReady();
}

void ControlPanel::lightSensor(int lane)
{
    for (int i = 0; i < 3; ++i)
        paint(m_sensor[size_t(i)], QApplication::palette().color(QPalette::ButtonText),
            i + 1 == lane ? kYellow : buttonFace());
}

int ControlPanel::lanesInUse() const
{
    int n = 0;
    for (const QCheckBox *box : m_useLane)
        n += box->isChecked() ? 1 : 0;
    return n;
}

void ControlPanel::timer1Tick()
{
    const int inUse = lanesInUse();
    if (m_raceTestActive && inUse >= 2) {
        bool allReported = true;
        for (int n = 0; n < 3; ++n) {
            if (!m_useLane[size_t(n)]->isChecked())
                continue;
            if (m_receivedText == QString::number(n + 1))
                m_laneReported[size_t(n)] = true;
            allReported = allReported && m_laneReported[size_t(n)];
        }
        // Sent again on every tick until the controller's "*" ends the test race;
        // the wait for that answer starts with the first.
        if (allReported && send("*") && !m_stopSent) {
            m_stopSent = true;
            awaitAnswer(AnswerWaitMs, QStringLiteral("the test race's automatic stop"));
        }
    }
    if (!m_raceTestActive)
        m_cmdRaceTest->setEnabled(inUse > 0);
    m_frame1->setEnabled(!(m_sensorTestActive || m_ledTestActive || m_valveTestActive));
}

void ControlPanel::showPortProblem(const QString &text)
{
    m_portProblem->setText(text);
    m_portProblem->show();
}

void ControlPanel::clearPortProblem()
{
    m_portProblem->clear();
    m_portProblem->hide();
}

} // namespace hb
