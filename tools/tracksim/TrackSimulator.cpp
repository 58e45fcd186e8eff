#include "TrackSimulator.h"

#include "SimulatorEngine.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace hb {

TrackSimulator::TrackSimulator(TrackSimulatorOptions options, QObject *parent)
    : QObject(parent)
    , m_options(std::move(options))
{
    m_thread.setObjectName(QStringLiteral("track-simulator"));
}

TrackSimulator::~TrackSimulator()
{
    if (!m_engine)
        return;
    QMetaObject::invokeMethod(
        m_engine, [e = m_engine] { e->closeLine(); }, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
    delete m_engine;
}

bool TrackSimulator::start(QString *error)
{
    auto fail = [error](const char *what) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(
                QLatin1String(what), QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    };
    if (m_engine)
        return true;
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0)
        return fail("cannot open a pseudo-terminal");
    if (::grantpt(master) != 0 || ::unlockpt(master) != 0) {
        ::close(master);
        return fail("cannot unlock the pseudo-terminal");
    }
    m_devicePath = QString::fromLocal8Bit(::ptsname(master));
    // Raw from the start, so nothing is echoed or held for a line end before
    // the console opens its end and sets the line up itself.
    termios raw {};
    ::tcgetattr(master, &raw);
    ::cfmakeraw(&raw);
    ::tcsetattr(master, TCSANOW, &raw);
    ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
    // Our own open slave end keeps the master from reading end-of-file (and
    // its notifier from spinning) while the console has its port closed.
    const int ownSlave = ::open(m_devicePath.toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
    if (ownSlave < 0) {
        ::close(master);
        return fail("cannot open the pseudo-terminal's device");
    }

    m_engine = new SimulatorEngine(m_options, master, ownSlave);
    m_engine->moveToThread(&m_thread);
    connect(m_engine, &SimulatorEngine::messageReceived, this, &TrackSimulator::messageReceived,
        Qt::QueuedConnection);
    connect(m_engine, &SimulatorEngine::sentToConsole, this, &TrackSimulator::sentToConsole,
        Qt::QueuedConnection);
    m_thread.start(QThread::HighPriority);
    QMetaObject::invokeMethod(
        m_engine, [e = m_engine] { e->begin(); }, Qt::BlockingQueuedConnection);
    return true;
}

void TrackSimulator::sendToConsole(const QByteArray &bytes)
{
    if (m_engine)
        QMetaObject::invokeMethod(
            m_engine, [e = m_engine, bytes] { e->sendToConsole(bytes); }, Qt::BlockingQueuedConnection);
}

void TrackSimulator::closeLine()
{
    if (m_engine)
        QMetaObject::invokeMethod(
            m_engine, [e = m_engine] { e->closeLine(); }, Qt::BlockingQueuedConnection);
}

void TrackSimulator::releaseGate()
{
    if (m_engine)
        QMetaObject::invokeMethod(
            m_engine, [e = m_engine] { e->releaseGate(); }, Qt::BlockingQueuedConnection);
}

void TrackSimulator::setGateOpen(bool open)
{
    if (m_engine)
        QMetaObject::invokeMethod(
            m_engine, [e = m_engine, open] { e->setGateOpen(open); }, Qt::BlockingQueuedConnection);
}

QList<int> TrackSimulator::maskedLanes() const
{
    QList<int> lanes;
    if (m_engine)
        QMetaObject::invokeMethod(
            m_engine, [&lanes, e = m_engine] { lanes = e->maskedLanes(); }, Qt::BlockingQueuedConnection);
    return lanes;
}

std::vector<LineEvent> TrackSimulator::events() const
{
    return m_engine ? m_engine->events() : std::vector<LineEvent> {};
}

QList<QByteArray> TrackSimulator::messagesFromConsole() const
{
    QList<QByteArray> messages;
    for (const LineEvent &e : events())
        if (e.kind == LineEvent::FromConsole)
            messages.append(e.text);
    return messages;
}

QList<QByteArray> TrackSimulator::scheduledToConsole() const
{
    QList<QByteArray> due;
    if (m_engine)
        QMetaObject::invokeMethod(
            m_engine, [&due, e = m_engine] { due = e->scheduledToConsole(); }, Qt::BlockingQueuedConnection);
    return due;
}

int TrackSimulator::heatsStarted() const
{
    return m_engine ? m_engine->heatsStarted() : 0;
}

} // namespace hb
