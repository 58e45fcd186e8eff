#pragma once

#include <QObject>

#include <csignal>

class QSocketNotifier;

namespace hb {

// SIGTERM (logout, shutdown, kill) and SIGINT (Ctrl+C in a terminal) brought
// to the main thread's event loop as a Qt signal. A signal handler may call
// almost nothing (no Qt, no allocation), so it only writes the signal's number
// to one end of a socket pair; a notifier on the other end reads it in the
// event loop, where the program can end in order. One at a time in a program;
// the handlers before it are put back when it goes.
class TerminationSignals : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignals(QObject *parent = nullptr);
    ~TerminationSignals() override;

    // False when the socket pair or a handler could not be set up (problem()
    // says why): the signals then end the program as they would without it.
    bool isActive() const { return m_notifier != nullptr; }
    const QString &problem() const { return m_problem; }

signals:
    void received(int signalNumber);

private:
    void readPending();

    QSocketNotifier *m_notifier = nullptr;
    QString m_problem;
    struct sigaction m_previousTerm { };
    struct sigaction m_previousInt { };
};

} // namespace hb
