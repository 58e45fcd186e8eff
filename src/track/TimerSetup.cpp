/*
 * Runs the timer set-up as a small state machine over one link: m_step is Idle, TestHeat,
 * Detecting or Listening, and a test heat or Detect starts only from Idle. Received characters
 * enter at characterReceived() and go to the protocol that the step calls for: the chosen one, the
 * candidate being asked, or all the listeners. Timeouts enter at onTimedOut() and move on to the
 * next candidate, the next command or the end of a test heat. While Detect runs the link has
 * borrowed line settings, so each way out of it puts back those of m_protocol.
 */
#include "track/TimerSetup.h"

#include "track/TrackLog.h"

#include "track/ControllerLink.h"
#include "track/protocol/DefaultControllerProtocol.h"
#include "track/protocol/TimerChoice.h"
#include "track/protocol/TrackProtocols.h"

namespace hb {

namespace {
// The TimerSource reports a timeout by name, and onTimedOut() tells these three apart by it and
// ignores other names.
const QString DetectTimer = QStringLiteral("TimerDetectPause");
const QString TestHeatTimer = QStringLiteral("TimerTestHeatWait");
const QString PaceTimer = QStringLiteral("TimerTestHeatPace");

// The timers that answer an identify message, asked in this order.
const QStringList Identifying { QStringLiteral("fasttrack"), QStringLiteral("champ"),
    QStringLiteral("judge") };
// The line forms Detect recognises by listening at 9600 8N1; a line heard
// there that is none of them has it listen at the NewBold's 1200 7N2.
const QStringList Listening { QStringLiteral("fasttrackp"), QStringLiteral("compatible"),
    QStringLiteral("timestopper") };
const QString SlowListening = QStringLiteral("newbold");

QString placeWord(int place)
{
    switch (place) {
    case 1: return QStringLiteral("1st");
    case 2: return QStringLiteral("2nd");
    case 3: return QStringLiteral("3rd");
    default: return QStringLiteral("%1th").arg(place);
    }
}

QString shown(const QByteArray &bytes)
{
    QString text;
    for (char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        // The unsigned value matters for bytes from 0x80 up: 0xE9 becomes \xe9, where a signed
        // char could be negative and print as a longer number. Line ends are spelled out so that
        // each entry stays on one row.
        if (c == '\r')
            text += QStringLiteral("\\r");
        else if (c == '\n')
            text += QStringLiteral("\\n");
        else if (u >= 0x20 && u < 0x7f)
            text += QLatin1Char(c);
        else
            text += QStringLiteral("\\x%1").arg(u, 2, 16, QLatin1Char('0'));
    }
    return text;
}
} // namespace

TimerSetup::TimerSetup(ControllerLink &link, Clock &clock, TimerSource &timers, QString settingsFile,
    QString profileFile, QObject *parent)
    : QObject(parent)
    , m_link(link)
    , m_clock(clock)
    , m_timers(timers)
    , m_settingsFile(std::move(settingsFile))
    , m_profileFile(std::move(profileFile))
    , m_settings(loadTimerSettings(m_settingsFile))
{
    m_timers.add({ DetectTimer, DetectPauseMs, false, true });
    m_timers.add({ TestHeatTimer, TestHeatWaitMs, false, true });
    m_timers.add({ PaceTimer, 100, false, false });
    connect(&m_timers, &TimerSource::timedOut, this, &TimerSetup::onTimedOut);
    chooseTimer(m_settings.timer);
    // chooseTimer() overwrites m_problem, so what loading the settings had to say is put in
    // afterwards, and only if the choice itself raised no problem.
    if (m_problem.isEmpty())
        m_problem = m_settings.problem;
}

TimerSetup::~TimerSetup() = default;

QList<std::pair<QString, QString>> TimerSetup::choices()
{
    QList<std::pair<QString, QString>> list;
    for (const QString &name : knownTimers())
        list.append({ name, makeProtocol(name)->title() });
    list.append({ QStringLiteral("custom"), QStringLiteral("Custom profile (timerprofile.ini)") });
    return list;
}

void TimerSetup::chooseTimer(const QString &name)
{
    TimerSettings wanted = m_settings;
    wanted.timer = name;
    QString why;
    m_protocol = protocolFor(wanted, m_profileFile, &why);
    m_problem = why;
    // A profile that cannot be read stays the choice, said in words, until it
    // is mended or another timer is chosen; the panel keeps the controller's
    // line meanwhile and runs no test heat on it.
    m_usable = m_protocol != nullptr;
    // The default protocol stands in so that m_protocol is never null after this; protocol() and
    // the line settings below depend on that. m_usable is what keeps a test heat from running on
    // it.
    if (!m_protocol)
        m_protocol = std::make_unique<DefaultControllerProtocol>();
    // There are three outcomes. With no reason given the name is kept; with no protocol at all the
    // name is kept too, and m_problem tells why; with a protocol and a reason together the choice
    // becomes "controller".
    m_settings.timer = why.isEmpty() || !m_usable ? name : QStringLiteral("controller");
    m_link.setLineSettings(m_protocol->lineSettings());
    emit changed();
}

void TimerSetup::setLaneMap(const std::array<int, 3> &map)
{
    m_settings.laneMap = map;
    emit changed();
}

void TimerSetup::setDevice(const QString &device)
{
    m_settings.device = device;
    emit changed();
}

void TimerSetup::setRecordTraffic(bool on, const QString &trafficFile)
{
    // The setting is stored before the recording is tried, so it stays on even when the file
    // cannot be opened and m_problem says so.
    m_settings.recordTraffic = on;
    const QString file = trafficFile.isEmpty() ? m_trafficFile : trafficFile;
    if (!file.isEmpty()) {
        QString why;
        if (!on)
            stopTrafficRecording();
        else if (!startTrafficRecording(file, &why))
            m_problem = why;
    }
    emit changed();
}

bool TimerSetup::save()
{
    QString why;
    if (!saveTimerSettings(m_settingsFile, m_settings, &why)) {
        m_problem = why;
        emit changed();
        return false;
    }
    m_problem.clear();
    emit changed();
    return true;
}

bool TimerSetup::send(const QByteArray &message)
{
    // A protocol may have nothing to send for a step. That counts as success and leaves no line in
    // the traffic, so Detect still waits its pause for such a timer instead of stopping.
    if (message.isEmpty())
        return true;
    // The traffic view shows what went down the line, never what only was meant to.
    if (!m_link.send(message))
        return false;
    note(QStringLiteral("->"), message);
    return true;
}

QString TimerSetup::portWords() const
{
    const QString why = m_link.openFailure();
    return QStringLiteral("the timer's port %1 cannot be opened%2")
        .arg(m_link.deviceName(), why.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(why));
}

void TimerSetup::note(const QString &arrow, const QByteArray &bytes)
{
    m_traffic.append(arrow + u' ' + shown(bytes));
    while (m_traffic.size() > TrafficLines)
        m_traffic.removeFirst();
}

void TimerSetup::startTestHeat()
{
    if (m_step == Step::Idle && !m_usable) {
        m_testLines = { m_problem };
        emit changed();
        return;
    }
    // A second press during a test heat or Detect does nothing, and neither does one for a timer
    // that is timed on the PC clock.
    if (m_step != Step::Idle || m_protocol->timedOnPcClock())
        return;
    m_testLines.clear();
    // Input left from before must not complete a line in this heat, so the protocol is emptied
    // before the port is opened and the timer armed.
    m_protocol->clearInput();
    m_protocol->setLanesInUse({ m_settings.laneMap.begin(), m_settings.laneMap.end() });
    // Every family is listened to, also one that is sent nothing (the P
    // series, The Judge): the port is opened first.
    if (!m_link.ensureOpen()) {
        QString words = portWords();
        // portWords() starts in lower case because detect() puts it in the middle of a sentence;
        // here it begins one.
        words[0] = words[0].toUpper();
        m_testLines = { words + u'.' };
        emit changed();
        return;
    }
    m_pending = m_protocol->arm(unusedTimerLanes(*m_protocol, m_settings.laneMap));
    m_step = Step::TestHeat;
    // The gap belongs to the chosen protocol, so it is set anew for each heat. The first command
    // goes out at once and PaceTimer brings the rest: with three commands and a gap of 100 ms they
    // leave at about 0, 100 and 200 ms.
    m_timers.setInterval(PaceTimer, m_protocol->commandGapMs());
    sendPending();
    m_timers.start(TestHeatTimer);
    emit changed();
}

void TimerSetup::sendPending()
{
    // One command per step, the unit's gap apart.
    if (m_pending.isEmpty()) {
        m_timers.stop(PaceTimer);
        return;
    }
    // After a command that could not be sent the remaining ones are dropped, which also stops
    // PaceTimer just below.
    if (!send(m_pending.takeFirst()))
        m_pending.clear();
    if (m_pending.isEmpty())
        m_timers.stop(PaceTimer);
    else
        m_timers.start(PaceTimer);
}

void TimerSetup::showTestHeat(const HeatResult &result)
{
    m_testLines.clear();
    for (int i = 0; i < 3; ++i) {
        // Results are keyed by the timer's lane while the lines are in track order, so the map
        // translates. A lane missing from the result yields a default value here, which is why
        // contains() is asked before any field is used.
        const int timerLane = m_settings.laneMap[size_t(i)];
        const TimerLaneResult l = result.lanes.value(timerLane);
        QString line = QStringLiteral("Lane %1 (%2): ").arg(i + 1).arg(timerLaneName(timerLane));
        if (!result.lanes.contains(timerLane))
            line += QStringLiteral("no time");
        else if (!l.finished)
            line += l.time + QStringLiteral("  no finish");
        else
            line += l.time + QStringLiteral("  ") + placeWord(l.place);
        m_testLines << line;
    }
}

void TimerSetup::detect()
{
    if (m_step != Step::Idle)
        return; // never while the timer is armed
    m_detectResult.clear();
    m_detectedTimer.clear();
    m_detectIndex = 0;
    // What stops Detect is said first, in the timer's name, before anything is sent.
    if (!m_link.ensureOpen()) {
        m_detectResult = QStringLiteral("Detect could not ask the timer: %1. Check the cable and the device "
                                        "chosen above, then press Detect again.")
                             .arg(portWords());
        emit changed();
        return;
    }
    m_step = Step::Detecting;
    nextDetectStep();
}

void TimerSetup::stopDetect()
{
    // This covers both asking and listening; in any other step, a test heat included, nothing is
    // touched.
    if (!detecting())
        return;
    m_timers.stop(DetectTimer);
    m_candidate.reset();
    m_listeners.clear();
    m_heardLine.clear();
    m_step = Step::Idle;
    m_link.setLineSettings(m_protocol->lineSettings());
    m_detectResult = QStringLiteral("Detect was stopped: no timer was named.");
    emit changed();
}

void TimerSetup::nextDetectStep()
{
    // Called once by detect() and then after each DetectTimer timeout, with m_detectIndex raised
    // by one. Three candidates at 1500 ms each give about 4.5 seconds without an answer before
    // listening begins.
    if (m_detectIndex < Identifying.size()) {
        m_candidate = makeProtocol(Identifying[m_detectIndex]);
        m_link.setLineSettings(m_candidate->lineSettings());
        if (!send(m_candidate->identify())) {
            // The line failed under Detect (the device went away): said, not listened past.
            m_candidate.reset();
            m_step = Step::Idle;
            m_link.setLineSettings(m_protocol->lineSettings());
            m_detectResult = QStringLiteral("Detect stopped: the question to the timer could not be sent on "
                                            "%1. Check the cable and the device, then press Detect again.")
                                 .arg(m_link.deviceName());
            emit changed();
            return;
        }
        m_timers.start(DetectTimer);
        emit changed();
        return;
    }
    // No timer answered: listen for a result line while the official runs a car.
    m_candidate.reset();
    m_listeners.clear();
    for (const QString &name : Listening)
        m_listeners.push_back(makeProtocol(name));
    m_link.setLineSettings(PortSettings {});
    m_heardLine.clear();
    m_listeningSlow = false;
    m_step = Step::Listening;
    m_detectResult = QStringLiteral(
        "No timer answered. Run a car down the track now: Heatboard names the form of the line it hears.");
    emit changed();
}

void TimerSetup::characterReceived(char character, std::int64_t monotonicNs)
{
    m_incoming.append(character);
    // A line is shown at its end or once it passes 80 bytes, so input without line ends still
    // appears. For "\r\n" the '\r' ends the line, and the '\n' left alone trims to nothing and
    // adds no entry.
    if (character == '\n' || character == '\r' || m_incoming.size() > 80) {
        if (!m_incoming.trimmed().isEmpty())
            note(QStringLiteral("<-"), m_incoming);
        m_incoming.clear();
    }
    const QByteArray one(1, character);
    if (m_step == Step::Detecting && m_candidate) {
        for (const TimerEvent &e : m_candidate->received(one, monotonicNs)) {
            // An empty reply or a bare "?" does not identify a timer, so the wait goes on until
            // DetectTimer runs out.
            if (e.kind != TimerEvent::Kind::Reply || e.text.trimmed().isEmpty() || e.text.trimmed() == "?")
                continue;
            m_timers.stop(DetectTimer);
            m_detectedTimer = Identifying[m_detectIndex];
            // A Champ of another maker's firmware writes its lanes as digits;
            // it is read as a Champ all the same, and named as what it is.
            const bool otherFirmware
                = m_detectedTimer == QLatin1String("champ") && e.text.toUpper().contains("SRM");
            // The title is copied into the words before m_candidate is reset below, since the
            // reset deletes the protocol it comes from.
            const QString what = otherFirmware
                ? QStringLiteral(
                    "a Champ-style timer with SRM Enterprises firmware (lanes as digits), read as %1")
                      .arg(m_candidate->title())
                : m_candidate->title();
            m_detectResult = QStringLiteral("Found: %1 (it answered \"%2\").")
                                 .arg(what, QString::fromLatin1(e.text.trimmed()));
            // The timer found is only named in m_detectedTimer. The chosen protocol stays as it
            // was, and the link returns to its line settings.
            m_step = Step::Idle;
            m_candidate.reset();
            m_link.setLineSettings(m_protocol->lineSettings());
            break;
        }
    } else if (m_step == Step::Listening) {
        for (size_t i = 0; i < m_listeners.size(); ++i) {
            for (const TimerEvent &e : m_listeners[i]->received(one, monotonicNs)) {
                // The first result ends Listening, and the step check then ignores the other
                // listeners. If two forms complete on the same character, the one earlier in
                // Listening is named.
                if (e.kind != TimerEvent::Kind::Result || m_step != Step::Listening)
                    continue;
                // When listening slowly the only listener is at index 0, where Listening would
                // give the name of a different timer.
                m_detectedTimer = m_listeningSlow ? SlowListening : Listening[qsizetype(i)];
                m_detectResult
                    = QStringLiteral("Heard a result line of the form of: %1.").arg(m_listeners[i]->title());
                m_step = Step::Idle;
                m_link.setLineSettings(m_protocol->lineSettings());
            }
        }
        const bool lineEnd = character == '\r' || character == '\n';
        if (!lineEnd)
            m_heardLine.append(character);
        // The listeners have had this character already, so a recognised line has left Listening
        // by now. At least 3 characters besides the line end are needed: "ab" changes nothing,
        // "abc" switches. m_listeningSlow allows the switch only once per Detect.
        if (m_step == Step::Listening && lineEnd && m_heardLine.trimmed().size() >= 3 && !m_listeningSlow) {
            // Something came that is no result line at 9600 baud: a timer at
            // 1200 baud reads as noise there.
            m_listeningSlow = true;
            m_listeners.clear();
            m_listeners.push_back(makeProtocol(SlowListening));
            m_link.setLineSettings(m_listeners.front()->lineSettings());
            m_detectResult
                = QStringLiteral("What came was no result line at 9600 baud. Listening at 1200 baud, "
                                 "7 data bits, 2 stop bits: run a car down the track again.");
        }
        if (lineEnd)
            m_heardLine.clear();
    } else if (m_step == Step::TestHeat) {
        for (const TimerEvent &e : m_protocol->received(one, monotonicNs)) {
            if (e.kind != TimerEvent::Kind::Result)
                continue;
            // Both timers and the unsent commands go together, so neither a late timeout nor
            // another command follows a result that has been shown.
            m_timers.stop(TestHeatTimer);
            m_timers.stop(PaceTimer);
            m_pending.clear();
            showTestHeat(e.result);
            m_step = Step::Idle;
        }
    }
    emit changed();
}

void TimerSetup::onTimedOut(const QString &name)
{
    if (name == DetectTimer) {
        m_timers.stop(DetectTimer);
        // Detect may have ended by an answer or by stopDetect() before this timeout is handled;
        // moving on would then start asking again.
        if (m_step != Step::Detecting)
            return;
        ++m_detectIndex;
        nextDetectStep();
    } else if (name == PaceTimer) {
        sendPending();
    } else if (name == TestHeatTimer) {
        m_timers.stop(TestHeatTimer);
        if (m_step != Step::TestHeat)
            return;
        m_step = Step::Idle;
        m_pending.clear();
        m_timers.stop(PaceTimer);
        // m_step is already Idle here, so whatever the timer sends back after this appears in the
        // traffic but is not shown as a test heat result.
        if (const QByteArray force = m_protocol->force(); !force.isEmpty())
            send(force);
        m_testLines = {
            QStringLiteral("No result came from the timer within %1 seconds.").arg(TestHeatWaitMs / 1000)
        };
        emit changed();
    }
}

} // namespace hb
