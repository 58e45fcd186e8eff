#include "app/TerminationSignals.h"

#include <QSocketNotifier>
#include <QString>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace hb {

namespace {

// [0] is written by the handler, [1] read by the notifier.
int s_pair[2] = { -1, -1 };

extern "C" void onTerminationSignal(int signalNumber)
{
    const int savedErrno = errno; // the interrupted code may be about to read it
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    // Non-blocking: a full buffer already holds a request to end.
    [[maybe_unused]] const ssize_t written = ::write(s_pair[0], &byte, 1);
    errno = savedErrno;
}

void closePair()
{
    for (int &fd : s_pair) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
}

} // namespace

TerminationSignals::TerminationSignals(QObject *parent)
    : QObject(parent)
{
    Q_ASSERT(s_pair[0] < 0);
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, s_pair) != 0
        || ::fcntl(s_pair[0], F_SETFL, O_NONBLOCK) != 0 || ::fcntl(s_pair[1], F_SETFL, O_NONBLOCK) != 0) {
        m_problem = QStringLiteral("SIGTERM and SIGINT cannot be caught (%1); they end Heatboard at once.")
                        .arg(QString::fromLocal8Bit(std::strerror(errno)));
        closePair();
        return;
    }
    struct sigaction action { };
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART; // reads and writes in progress go on
    if (::sigaction(SIGTERM, &action, &m_previousTerm) != 0
        || ::sigaction(SIGINT, &action, &m_previousInt) != 0) {
        m_problem = QStringLiteral("SIGTERM and SIGINT cannot be caught (%1); they end Heatboard at once.")
                        .arg(QString::fromLocal8Bit(std::strerror(errno)));
        ::sigaction(SIGTERM, &m_previousTerm, nullptr);
        closePair();
        return;
    }
    m_notifier = new QSocketNotifier(s_pair[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignals::readPending);
}

TerminationSignals::~TerminationSignals()
{
    if (!m_notifier)
        return;
    ::sigaction(SIGTERM, &m_previousTerm, nullptr);
    ::sigaction(SIGINT, &m_previousInt, nullptr);
    delete m_notifier;
    m_notifier = nullptr;
    closePair();
}

void TerminationSignals::readPending()
{
    unsigned char bytes[16];
    ssize_t n;
    while ((n = ::read(s_pair[1], bytes, sizeof bytes)) > 0) {
        for (ssize_t i = 0; i < n; ++i)
            emit received(bytes[i]);
    }
}

} // namespace hb
