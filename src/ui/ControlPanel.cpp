#include "ui/ControlPanel.h"

#include "event/stats/TrackWatch.h"

#include "event/PortInUse.h"
#include "event/TrackDay.h"
#include "track/ControllerLink.h"
#include "track/LinkKeeper.h"
#include "track/TimerSetup.h"
#include "track/TrackLog.h"
#include "ui/ControlNames.h"
#include "ui/Lamp.h"
#include "ui/ProblemInk.h"
#include "ui/ScreenFit.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSerialPortInfo>
#include <QSignalBlocker>
#include <QStackedWidget>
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

ControlPanel::ControlPanel(TrackDay &context, std::unique_ptr<ControllerLink> link, QWidget *parent)
    : ChildWindow(parent)
    , m_link(link ? std::move(link) : context.serialLink().lend(LinkKeeper::Borrower::ControlPanel))
    , m_tests(context.equipmentTests(*m_link))
    , m_ctx(context)
{
    m_timer = &context.timerSetup(*m_link, *this);
    setObjectName(names::controlPanel::window);
    setWindowTitle(QStringLiteral("  Control Panel"));
    // Leaving the panel unloads it: the port closes and every flag starts afresh next time.
    setAttribute(Qt::WA_DeleteOnClose);
    buildControls();

    m_tickTimer = new QTimer(this);
    m_tickTimer->setObjectName(names::controlPanel::tick);
    m_tickTimer->setInterval(EquipmentTests::TickMs);
    m_tickTimer->setTimerType(Qt::PreciseTimer);
    connect(m_tickTimer, &QTimer::timeout, this, &ControlPanel::checkTests);
    m_tickTimer->start();

    m_answerWait = new QTimer(this);
    m_answerWait->setObjectName(names::controlPanel::answerWait);
    m_answerWait->setSingleShot(true);
    connect(m_answerWait, &QTimer::timeout, m_tests.get(), &EquipmentTests::answerTimedOut);
    connect(m_tests.get(), &EquipmentTests::answerWaitStarted, m_answerWait, qOverload<int>(&QTimer::start));
    connect(m_tests.get(), &EquipmentTests::answerWaitStopped, m_answerWait, &QTimer::stop);
    connect(m_tests.get(), &EquipmentTests::changed, this, &ControlPanel::showTests);
    connect(m_link.get(), &ControllerLink::characterReceived, m_timer, &TimerSetup::characterReceived);
    connect(m_timer, &TimerSetup::changed, this, &ControlPanel::showTimer);
    connect(m_timer, &TimerSetup::changed, this, &ControlPanel::showTests);
    connect(m_link.get(), &ControllerLink::slowLine, this, &ControlPanel::showLineTime);
    showTests();
    showTimer();
    showTrackWarnings();
}

ControlPanel::~ControlPanel() = default;

void ControlPanel::showTrackWarnings()
{
    const QStringList lines = trackWarningsNow(m_ctx.root);
    m_trackWarning->setText(lines.join(QLatin1Char('\n')));
    m_trackWarning->setVisible(!lines.isEmpty());
}

QWidget *ControlPanel::buildTimerFrame()
{
    m_timerFrame = new QGroupBox(QStringLiteral("Timer"));
    m_timerFrame->setObjectName(names::controlPanel::timerFrame);
    auto *grid = new QGridLayout(m_timerFrame);

    m_timerChoice = new QComboBox;
    m_timerChoice->setObjectName(names::controlPanel::timerChoice);
    m_timerChoice->setAccessibleName(QStringLiteral("Timer family"));
    for (const auto &[name, title] : TimerSetup::choices())
        m_timerChoice->addItem(title, name);
    grid->addWidget(caption(QStringLiteral("Timer:")), 0, 0);
    grid->addWidget(m_timerChoice, 0, 1, 1, 3);

    m_timerPorts = new QComboBox;
    m_timerPorts->setObjectName(names::controlPanel::timerPorts);
    m_timerPorts->setAccessibleName(QStringLiteral("Serial ports of this machine"));
    m_timerPorts->addItem(QStringLiteral("(the device of setup.ini)"), QString());
    for (const QSerialPortInfo &port : QSerialPortInfo::availablePorts())
        m_timerPorts->addItem(port.systemLocation()
                + (port.description().isEmpty() ? QString() : QStringLiteral("  ") + port.description()),
            port.systemLocation());
    m_timerDevice = caption(QString());
    m_timerDevice->setObjectName(names::controlPanel::timerDevice);
    m_timerDevice->setWordWrap(true);
    grid->addWidget(caption(QStringLiteral("Device:")), 1, 0);
    grid->addWidget(m_timerPorts, 1, 1, 1, 3);
    grid->addWidget(m_timerDevice, 2, 0, 1, 4);

    auto *map = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        auto *box = new QComboBox;
        box->setObjectName(names::controlPanel::timerLane[size_t(i)]);
        box->setAccessibleName(QStringLiteral("Timer lane of track lane %1").arg(i + 1));
        for (int lane = 1; lane <= 8; ++lane)
            box->addItem(timerLaneName(lane), lane);
        m_timerLane[size_t(i)] = box;
        map->addWidget(caption(QStringLiteral("Lane %1 =").arg(i + 1)));
        map->addWidget(box);
    }
    m_timerReversed = button(names::controlPanel::timerReversed, QStringLiteral("Reversed"),
        QStringLiteral("Track lanes 1-3 are timer lanes C, B, A"));
    map->addWidget(m_timerReversed);
    grid->addLayout(map, 3, 0, 1, 4);

    m_timerRecord = new QCheckBox(QStringLiteral("Record the day's serial traffic"));
    m_timerRecord->setObjectName(names::controlPanel::timerRecord);
    grid->addWidget(m_timerRecord, 4, 0, 1, 4);

    m_timerTestHeat = button(names::controlPanel::timerTestHeat, QStringLiteral("Test Heat"),
        QStringLiteral("Arm the timer and show its own times for a car run down the track"));
    m_timerDetect = button(names::controlPanel::timerDetect, QStringLiteral("Detect"),
        QStringLiteral("Ask the timer who it is, or listen while a car is run"));
    m_timerSave = button(
        names::controlPanel::timerSave, QStringLiteral("Save"), QStringLiteral("Keep this timer for racing"));
    grid->addWidget(m_timerTestHeat, 5, 0);
    grid->addWidget(m_timerDetect, 5, 1);
    grid->addWidget(m_timerSave, 5, 3);

    m_timerTestResult = caption(QString());
    m_timerTestResult->setObjectName(names::controlPanel::timerTestResult);
    m_timerDetectResult = caption(QString());
    m_timerDetectResult->setObjectName(names::controlPanel::timerDetectResult);
    m_timerDetectResult->setWordWrap(true);
    m_timerProblem = caption(QString());
    m_timerProblem->setObjectName(names::controlPanel::timerProblem);
    m_timerProblem->setWordWrap(true);
    paint(m_timerProblem, problemInk(palette()), palette().color(QPalette::Window));
    grid->addWidget(m_timerTestResult, 6, 0, 1, 4);
    grid->addWidget(m_timerDetectResult, 7, 0, 1, 4);
    grid->addWidget(m_timerProblem, 8, 0, 1, 4);

    m_timerTraffic = new QPlainTextEdit;
    m_timerTraffic->setObjectName(names::controlPanel::timerTraffic);
    m_timerTraffic->setAccessibleName(QStringLiteral("Raw serial traffic"));
    m_timerTraffic->setReadOnly(true);
    m_timerTraffic->setMaximumHeight(90);
    grid->addWidget(m_timerTraffic, 9, 0, 1, 4);

    connect(m_timerChoice, &QComboBox::activated, this,
        [this](int index) { m_timer->chooseTimer(m_timerChoice->itemData(index).toString()); });
    connect(m_timerPorts, &QComboBox::activated, this,
        [this](int index) { m_timer->setDevice(m_timerPorts->itemData(index).toString()); });
    for (int i = 0; i < 3; ++i)
        connect(m_timerLane[size_t(i)], &QComboBox::activated, this, [this, i](int index) {
            std::array<int, 3> map = m_timer->settings().laneMap;
            map[size_t(i)] = m_timerLane[size_t(i)]->itemData(index).toInt();
            m_timer->setLaneMap(map);
        });
    connect(m_timerReversed, &QPushButton::clicked, this,
        [this] { m_timer->setLaneMap(TimerSettings::reversedLanes()); });
    connect(m_timerRecord, &QCheckBox::toggled, this, [this](bool on) { m_timer->setRecordTraffic(on); });
    connect(m_timerTestHeat, &QPushButton::clicked, m_timer, &TimerSetup::startTestHeat);
    // Detect's button stops it while it asks or listens.
    connect(m_timerDetect, &QPushButton::clicked, m_timer, [this] {
        if (m_timer->detecting())
            m_timer->stopDetect();
        else
            m_timer->detect();
    });
    connect(m_timerSave, &QPushButton::clicked, m_timer, &TimerSetup::save);
    return m_timerFrame;
}

void ControlPanel::showTimer()
{
    const TimerSettings &s = m_timer->settings();
    const int choice = m_timerChoice->findData(s.timer);
    if (choice >= 0)
        m_timerChoice->setCurrentIndex(choice);
    const int port = m_timerPorts->findData(s.device);
    if (port >= 0)
        m_timerPorts->setCurrentIndex(port);
    for (int i = 0; i < 3; ++i)
        m_timerLane[size_t(i)]->setCurrentIndex(s.laneMap[size_t(i)] - 1);
    {
        const QSignalBlocker quiet(m_timerRecord);
        m_timerRecord->setChecked(s.recordTraffic);
    }
    m_timerDevice->setText(
        QStringLiteral("In use: %1, from %2. A device chosen here is used from the next start.")
            .arg(m_link->deviceName(), portSourceWords(m_ctx.serialPortSource)));
    const bool timesItself = !m_timer->protocol().timedOnPcClock();
    m_timerTestHeat->setEnabled(timesItself && !m_timer->testHeatArmed() && !m_timer->detecting());
    m_timerDetect->setEnabled(!m_timer->testHeatArmed());
    m_timerDetect->setText(m_timer->detecting() ? QStringLiteral("Stop Detect") : QStringLiteral("Detect"));
    m_timerTestResult->setText(m_timer->testHeatArmed() ? QStringLiteral("Armed: run a car down each lane.")
                                                        : m_timer->testHeatLines().join(u'\n'));
    m_timerDetectResult->setText(m_timer->detecting() && m_timer->detectResult().isEmpty()
            ? QStringLiteral("Detecting...")
            : m_timer->detectResult());
    m_timerProblem->setText(m_timer->problem());
    m_timerProblem->setVisible(!m_timer->problem().isEmpty());
    const QString traffic = m_timer->traffic().join(u'\n');
    if (m_timerTraffic->toPlainText() != traffic) {
        m_timerTraffic->setPlainText(traffic);
        m_timerTraffic->moveCursor(QTextCursor::End);
    }
}

void ControlPanel::buildControls()
{
    m_status = caption(QStringLiteral("Ready"));
    m_status->setObjectName(names::controlPanel::status);
    m_status->setAccessibleDescription(QStringLiteral("Status"));
    m_status->setAlignment(Qt::AlignCenter);
    m_status->setAutoFillBackground(true);
    m_status->setMinimumHeight(36);
    QFont big = m_status->font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    m_status->setFont(big);
    paint(m_status, kYellow, kReadyBackground);

    // The equipment tests.
    m_equipmentFrame = new QGroupBox(QStringLiteral("Test Equipment Control Panel"));
    m_equipmentFrame->setObjectName(names::controlPanel::equipmentFrame);
    m_sensorTest = button(names::controlPanel::sensorTest, QStringLiteral("Sensor Test"),
        QStringLiteral("Check Finish Line Sensors"));
    m_valveTest = button(names::controlPanel::valveTest, QStringLiteral("Test S.V."),
        QStringLiteral("Energize Starting Solenoid Valve"));
    m_ledTest = button(
        names::controlPanel::ledTest, QStringLiteral("Test LEDs"), QStringLiteral("Turn on all LEDs"));
    m_doneTestingSensors = button(names::controlPanel::doneTestingSensors, QStringLiteral("Done?"),
        QStringLiteral("Press -  When Done Testing Sensors"));
    auto *equipment = new QGridLayout(m_equipmentFrame);
    equipment->addWidget(m_sensorTest, 0, 0);
    equipment->addWidget(m_valveTest, 0, 1);
    equipment->addWidget(m_ledTest, 0, 2);
    auto *sensors = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        QLabel *l = caption(QStringLiteral("L%1").arg(i + 1));
        l->setObjectName(names::controlPanel::sensor[size_t(i)]);
        l->setAccessibleDescription(QStringLiteral("Lane %1 finish sensor").arg(i + 1));
        l->setAlignment(Qt::AlignCenter);
        l->setFrameShape(QFrame::Box);
        l->setAutoFillBackground(true);
        l->setMinimumSize(40, 28);
        paint(l, QApplication::palette().color(QPalette::ButtonText), buttonFace());
        m_sensor[size_t(i)] = l;
        sensors->addWidget(l);
    }
    equipment->addLayout(sensors, 1, 0, 1, 2);
    equipment->addWidget(m_doneTestingSensors, 1, 2);

    // The test race.
    m_raceFrame = new QGroupBox(QStringLiteral("Test Race Control"));
    m_raceFrame->setObjectName(names::controlPanel::raceFrame);
    auto *race = new QGridLayout(m_raceFrame);
    for (int i = 0; i < 3; ++i) {
        auto *box = new QCheckBox(QStringLiteral("Use Lane %1").arg(i + 1));
        box->setObjectName(names::controlPanel::useLane[size_t(i)]);
        box->setChecked(true);
        m_useLane[size_t(i)] = box;
        race->addWidget(box, 0, i, Qt::AlignCenter);
        m_finishLamp[size_t(i)] = new Lamp(names::controlPanel::finishLamp[size_t(i)],
            QStringLiteral("Lane %1 finish lamp").arg(i + 1), kLightGrey);
        race->addWidget(m_finishLamp[size_t(i)], 1, i, Qt::AlignCenter);
    }
    auto *key = new QGridLayout;
    struct KeyLamp {
        QLatin1StringView name;
        const char *text;
        QColor color;
    };
    const KeyLamp keyLamps[] = { { names::controlPanel::placeKey[0], "1st Place", kYellow },
        { names::controlPanel::placeKey[1], "2nd Place", kGreen },
        { names::controlPanel::placeKey[2], "3rd Place", kRed } };
    int row = 0;
    for (const KeyLamp &k : keyLamps) {
        const QString text = QString::fromLatin1(k.text);
        key->addWidget(new Lamp(k.name, text + QStringLiteral(" colour"), k.color), row, 0);
        key->addWidget(caption(text), row++, 1);
    }
    m_trackReady = new Lamp(names::controlPanel::trackReady, QStringLiteral("Track ready lamp"), kLightGrey);
    key->addWidget(m_trackReady, row, 0);
    key->addWidget(caption(QStringLiteral("Track Ready")), row, 1);
    race->addLayout(key, 0, 3, 3, 1);
    m_runTestRace = button(names::controlPanel::runTestRace, QStringLiteral("Run Test Race"),
        QStringLiteral("Test Race Control Functions"));
    m_cancel = button(
        names::controlPanel::cancel, QStringLiteral("Cancel"), QStringLiteral("Test Race Control Functions"));
    race->addWidget(m_runTestRace, 2, 0);
    race->addWidget(m_cancel, 2, 2);

    m_portProblem = caption(QString());
    m_portProblem->setObjectName(names::controlPanel::portProblem);
    m_portProblem->setAccessibleDescription(QStringLiteral("Track controller problem"));
    m_portProblem->setWordWrap(true);
    paint(m_portProblem, problemInk(palette()), palette().color(QPalette::Window));
    m_portProblem->hide();

    m_noAnswer = caption(QString());
    m_noAnswer->setObjectName(names::controlPanel::noAnswer);
    m_noAnswer->setAccessibleDescription(QStringLiteral("No answer from the track controller"));
    m_noAnswer->setWordWrap(true);
    paint(m_noAnswer, problemInk(palette()), palette().color(QPalette::Window));
    m_noAnswer->hide();

    m_trackWarning = caption(QString());
    m_trackWarning->setObjectName(names::controlPanel::trackWarning);
    m_trackWarning->setAccessibleDescription(QStringLiteral("Track warning"));
    m_trackWarning->setWordWrap(true);
    m_trackWarning->setTextFormat(Qt::PlainText);
    paint(m_trackWarning, problemInk(palette()), palette().color(QPalette::Window));
    m_trackWarning->hide();

    m_portName = caption(QStringLiteral("Port: %1").arg(m_link->deviceName()));
    m_portName->setObjectName(names::controlPanel::portName);
    m_portName->setAccessibleDescription(QStringLiteral("Track controller port"));
    m_portName->setToolTip(QStringLiteral("The serial port this panel uses to talk to the track controller"));

    m_lineTime = caption(QString());
    m_lineTime->setObjectName(names::controlPanel::lineTime);
    m_lineTime->setAccessibleDescription(QStringLiteral("Line time correction"));
    m_lineTime->setWordWrap(true);

    m_exitButton = button(
        names::controlPanel::exitButton, QStringLiteral("EXIT"), QStringLiteral("Exit Control Panel"));

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_portName, 1);
    bottom->addWidget(m_exitButton);
    // The equipment tests and the timer's set-up each have a page, so the
    // panel fits a laptop's screen.
    auto *equipmentPage = new QWidget;
    auto *equipmentLayout = new QVBoxLayout(equipmentPage);
    equipmentLayout->addWidget(m_equipmentFrame);
    equipmentLayout->addWidget(m_raceFrame);
    equipmentLayout->addStretch(1);
    m_pages = new QStackedWidget;
    m_pages->setObjectName(names::controlPanel::pages);
    m_pages->addWidget(equipmentPage);
    m_pages->addWidget(buildTimerFrame());
    m_controllerPage = button(names::controlPanel::controllerPage, QStringLiteral("Track Controller"),
        QStringLiteral("The track controller's equipment tests"));
    m_timerPage = button(names::controlPanel::timerPage, QStringLiteral("Timer"),
        QStringLiteral("Set up a finish-line timer that times the cars itself"));
    for (QPushButton *b : { m_controllerPage, m_timerPage })
        b->setCheckable(true);
    m_controllerPage->setChecked(true);
    auto *pageButtons = new QHBoxLayout;
    pageButtons->addWidget(m_controllerPage);
    pageButtons->addWidget(m_timerPage);
    pageButtons->addStretch(1);
    // One page at a time, by the checked state rather than the click: a
    // screen reader's Toggle checks a button without clicking it.
    auto *pageChoice = new QButtonGroup(this);
    pageChoice->addButton(m_controllerPage, 0);
    pageChoice->addButton(m_timerPage, 1);
    connect(pageChoice, &QButtonGroup::idToggled, this, [this](int page, bool checked) {
        if (checked) {
            m_pages->setCurrentIndex(page);
            showTests();
        }
    });
    auto *layout = new QVBoxLayout(scrollingContent(this));
    layout->addWidget(m_status);
    layout->addLayout(pageButtons);
    layout->addWidget(m_pages);
    layout->addWidget(m_portProblem);
    layout->addWidget(m_noAnswer);
    layout->addWidget(m_lineTime);
    layout->addWidget(m_trackWarning);
    layout->addLayout(bottom);

    EquipmentTests *tests = m_tests.get();
    connect(m_sensorTest, &QPushButton::clicked, tests, &EquipmentTests::startSensorTest);
    connect(m_ledTest, &QPushButton::clicked, tests, &EquipmentTests::startLedTest);
    connect(m_valveTest, &QPushButton::clicked, tests, &EquipmentTests::startValveTest);
    connect(m_doneTestingSensors, &QPushButton::clicked, tests, &EquipmentTests::doneTestingSensors);
    connect(m_runTestRace, &QPushButton::clicked, tests, &EquipmentTests::runTestRace);
    connect(m_cancel, &QPushButton::clicked, tests, &EquipmentTests::cancelTestRace);
    for (int i = 0; i < 3; ++i)
        connect(m_useLane[size_t(i)], &QCheckBox::toggled, tests,
            [tests, lane = i + 1](bool used) { tests->setLaneUsed(lane, used); });
    connect(m_exitButton, &QPushButton::clicked, this, &QWidget::close);
}

void ControlPanel::closeEvent(QCloseEvent *event)
{
    // EXIT and the frame's close box both give the main menu back.
    emit left();
    event->accept();
}

void ControlPanel::checkTests()
{
    m_tests->tick();
}

QString ControlPanel::stepText(EquipmentTests::Step step) const
{
    switch (step) {
    case EquipmentTests::Step::LedTest: return m_ledTest->text();
    case EquipmentTests::Step::ValveTest: return m_valveTest->text();
    case EquipmentTests::Step::TestRace: return m_runTestRace->text();
    case EquipmentTests::Step::Cancel: return m_cancel->text();
    case EquipmentTests::Step::DoneTestingSensors: return m_doneTestingSensors->text();
    case EquipmentTests::Step::AutomaticStop: break;
    }
    return QStringLiteral("the test race's automatic stop");
}

void ControlPanel::showTests()
{
    const EquipmentTests &tests = *m_tests;
    using Status = EquipmentTests::Status;
    switch (tests.status()) {
    case Status::Ready: m_status->setText(QStringLiteral("Ready")); break;
    case Status::SensorTesting: m_status->setText(QStringLiteral("Sensor Testing")); break;
    case Status::LedTesting: m_status->setText(QStringLiteral("LED Testing")); break;
    case Status::ValveTesting: m_status->setText(QStringLiteral("Solenoid Valve Testing")); break;
    case Status::TestingRaceTrack: m_status->setText(QStringLiteral("Testing Race Track")); break;
    }
    if (tests.status() == Status::Ready)
        paint(m_status, kYellow, kReadyBackground);
    else
        paint(m_status, kWhite, kNavy);

    for (int i = 0; i < 3; ++i)
        paint(m_sensor[size_t(i)], QApplication::palette().color(QPalette::ButtonText),
            i + 1 == tests.litSensor() ? kYellow : buttonFace());
    m_doneTestingSensors->setVisible(tests.doneVisible());

    for (int lane = 1; lane <= 3; ++lane) {
        QColor colour = kLightGrey;
        switch (tests.finishPlace(lane)) {
        case EquipmentTests::Place::None: break;
        case EquipmentTests::Place::First: colour = kYellow; break;
        case EquipmentTests::Place::Second: colour = kGreen; break;
        case EquipmentTests::Place::Third: colour = kRed; break;
        }
        m_finishLamp[size_t(lane - 1)]->setColor(colour);
    }
    m_trackReady->setColor(tests.trackReady() ? kYellow : kLightGrey);

    // The equipment tests speak the track controller's messages: another
    // timer is never sent them.
    const bool controller = !m_timer || m_timer->protocol().timedOnPcClock();
    m_equipmentFrame->setEnabled(tests.equipmentEnabled() && controller);
    m_raceFrame->setEnabled(tests.raceControlsEnabled() && controller);
    m_runTestRace->setEnabled(tests.runTestRaceEnabled());
    m_cancel->setEnabled(tests.cancelEnabled());

    if (const std::optional<EquipmentTests::NoAnswer> noAnswer = tests.noAnswer()) {
        m_noAnswer->setText(
            QStringLiteral("No answer from the controller on %1 to %3 within %2 seconds; the panel "
                           "is back at Ready. Check that the controller is switched on and "
                           "connected to this port, then try again.")
                .arg(m_link->deviceName())
                .arg(noAnswer->seconds)
                .arg(stepText(noAnswer->step)));
        m_noAnswer->show();
    } else {
        m_noAnswer->hide();
    }

    // The controller page's words about the port: the timer page says its own, in the timer's name.
    m_portProblem->setText(tests.portProblem());
    m_portProblem->setVisible(!tests.portProblem().isEmpty() && m_pages->currentIndex() == 0);
    showLineTime();
}

void ControlPanel::showLineTime()
{
    if (!m_link->isOpen()) {
        m_lineTime->setText(QStringLiteral("Line time: shown once the port is open."));
        return;
    }
    const LineTiming timing = m_link->lineTiming();
    m_lineTime->setText(timing.lowLatencyProblem.isEmpty()
            ? timing.text
            : timing.text + QLatin1Char('\n') + timing.lowLatencyProblem);
}

} // namespace hb
