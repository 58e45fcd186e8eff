#pragma once

#include <QByteArray>
#include <QString>

#include <termios.h>

namespace hb::test {

// A pseudo-terminal pair for tests that play the track controller by hand: the
// program opens slavePath() as its serial port, the test reads and writes the
// master end. The pair holds a slave descriptor of its own, so the master never
// reads end-of-file while the program has the port closed.
class Pty {
public:
    Pty();
    ~Pty();
    Pty(const Pty &) = delete;
    Pty &operator=(const Pty &) = delete;

    bool isValid() const { return m_master >= 0; }
    const QString &slavePath() const { return m_slavePath; }

    // Writes to the program as the controller would.
    bool write(const QByteArray &bytes);
    // What the program wrote, waiting up to timeoutMs for at least \a atLeast bytes.
    QByteArray read(int atLeast = 1, int timeoutMs = 2000);
    // Everything waiting now, without waiting.
    QByteArray readWaiting();
    // The line settings the program gave the port.
    termios lineSettings() const;
    // Closes both ends held here: the program's port sees its device go away.
    void closeMaster();

private:
    int m_master = -1;
    int m_slave = -1;
    QString m_slavePath;
};

} // namespace hb::test
