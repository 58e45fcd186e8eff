#include "track/SerialControllerLink.h"

#include "track/QuickWakeup.h"
#include "track/SerialPortWorker.h"
#include "track/TrackLog.h"

#include "files/Clock.h"

#include <QMetaObject>

namespace hb {

namespace {
// Runs fn on the worker's thread and waits for it.
template <typename Fn> void onReaderThread(SerialPortWorker *worker, Fn &&fn)
{
    QMetaObject::invokeMethod(worker, std::forward<Fn>(fn), Qt::BlockingQueuedConnection);
}
} // namespace

SerialControllerLink::SerialControllerLink(const QString &device, Clock &clock, QObject *parent)
    : ControllerLink(parent)
    , m_device(device)
    , m_clock(clock)
    , m_worker(new SerialPortWorker(device, clock))
{
    m_thread.setObjectName(QStringLiteral("controller-reader"));
    m_worker->moveToThread(&m_thread);
    // Counted as read on the reader thread, handed on in the window's: what lies
    // between is what a busy window has not handled yet.
    connect(
        m_worker, &SerialPortWorker::received, this, [this](char, std::int64_t) { ++m_unhandled; },
        Qt::DirectConnection);
    connect(
        m_worker, &SerialPortWorker::received, this,
        [this](char c, std::int64_t ns) {
            --m_unhandled;
            emit characterReceived(c, ns);
        },
        Qt::QueuedConnection);
    connect(m_worker, &SerialPortWorker::goneAway, this, &SerialControllerLink::deviceWentAway,
        Qt::QueuedConnection);
    m_thread.start();
    // A character's way runs through the reader thread and then this one (the
    // window's): both ask to run at once when they wake, ahead of other
    // programs that keep the CPUs busy.
    QMetaObject::invokeMethod(
        m_worker, [] { askQuickWakeups(); }, Qt::QueuedConnection);
    askQuickWakeups();
    m_reopen.setInterval(ReopenPollMs);
    connect(&m_reopen, &QTimer::timeout, this, &SerialControllerLink::lookForDevice);
}

SerialControllerLink::~SerialControllerLink()
{
    onReaderThread(m_worker, [w = m_worker] { w->close(); });
    m_thread.quit();
    m_thread.wait();
    delete m_worker;
}

bool SerialControllerLink::ensureOpen()
{
    QString failure;
    onReaderThread(m_worker, [&] { failure = m_worker->open(); });
    m_openFailure = failure;
    if (!failure.isEmpty()) {
        reportProblem(QStringLiteral("The track controller on %1 cannot be opened: %2. "
                                     "It will be tried again at the next message to it.")
                          .arg(m_device, failure));
        return false;
    }
    m_reopen.stop();
    if (m_troubled) {
        m_troubled = false;
        emit recovered();
    }
    sayWhatTheOpenFound();
    return true;
}

void SerialControllerLink::sayWhatTheOpenFound()
{
    bool fresh = false;
    QString slow;
    onReaderThread(m_worker, [&] {
        fresh = m_worker->takeFreshOpen();
        slow = m_worker->lineTiming().lowLatencyProblem;
    });
    if (fresh && !slow.isEmpty()) {
        logTrackProblem(m_clock, slow);
        emit slowLine(slow);
    }
}

LineTiming SerialControllerLink::lineTiming() const
{
    LineTiming t;
    onReaderThread(m_worker, [&] { t = m_worker->lineTiming(); });
    return t;
}

void SerialControllerLink::lookForDevice()
{
    QString failure;
    onReaderThread(m_worker, [&] { failure = m_worker->openAgain(); });
    if (!failure.isEmpty())
        return; // not back yet: said once already
    m_reopen.stop();
    if (m_troubled) {
        m_troubled = false;
        emit recovered();
    }
    sayWhatTheOpenFound();
}

bool SerialControllerLink::send(const QByteArray &message)
{
    m_lastArrivalNs.reset();
    if (!ensureOpen())
        return false;
    QString failure;
    bool goneAway = false;
    // Stamped on the reader thread right before the write, so neither the
    // hop to that thread nor a busy window moves the start.
    std::int64_t stamp = m_clock.monotonicNs();
    std::int64_t lineNs = 0;
    onReaderThread(m_worker, [&] {
        failure = m_worker->write(message, &goneAway, &stamp);
        lineNs = m_worker->lineTiming().sendCorrectionNs(int(message.size()));
    });
    if (!goneAway && failure.isEmpty()) {
        m_lastArrivalNs = stamp + lineNs;
        logTraffic(m_clock, TrafficRecord::Direction::ToTrack, message, stamp);
    }
    if (goneAway)
        return false; // deviceWentAway() follows with the words for it
    if (!failure.isEmpty()) {
        reportProblem(QStringLiteral("\"%1\" could not be sent to the track controller on %2: %3.")
                          .arg(QString::fromLatin1(message), m_device, failure));
        return false;
    }
    return true;
}

bool SerialControllerLink::isOpen() const
{
    return m_worker->isOpen();
}

void SerialControllerLink::close()
{
    m_reopen.stop();
    onReaderThread(m_worker, [this] { m_worker->close(); });
}

void SerialControllerLink::setReading(bool reading)
{
    QMetaObject::invokeMethod(
        m_worker, [w = m_worker, reading] { w->setReading(reading); }, Qt::BlockingQueuedConnection);
}

void SerialControllerLink::setLineSettings(const PortSettings &settings)
{
    onReaderThread(m_worker, [&] {
        if (m_worker->settings() == settings)
            return;
        m_worker->close();
        m_worker->setSettings(settings);
    });
}

PortSettings SerialControllerLink::appliedSettings() const
{
    PortSettings s;
    onReaderThread(m_worker, [&] { s = m_worker->appliedSettings(); });
    return s;
}

qint64 SerialControllerLink::unreadInput() const
{
    qint64 n = 0;
    onReaderThread(m_worker, [&] { n = m_worker->unreadInput(); });
    return n;
}

void SerialControllerLink::deviceWentAway(const QString &text)
{
    reportProblem(text);
    m_reopen.start();
}

void SerialControllerLink::reportProblem(const QString &text)
{
    logTrackProblem(m_clock, text);
    m_troubled = true;
    emit problem(text);
}

} // namespace hb
