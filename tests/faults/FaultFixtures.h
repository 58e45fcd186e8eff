#pragma once

#include "support/FileSizeLimit.h"

#include "event/TrackDay.h"
#include "track/ControllerLink.h"
#include "ui/RaceControlWindow.h"

#include "support/FakeClock.h"

#include <QByteArray>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <array>
#include <ostream>

#include <sys/resource.h>

// Readable failure messages for Qt's text types.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QByteArray &b, std::ostream *os)
{
    *os << '"' << b.left(2000).toStdString() << (b.size() > 2000 ? "...\"" : "\"");
}
inline void PrintTo(const QStringList &l, std::ostream *os)
{
    *os << '[' << l.join(QStringLiteral(", ")).toStdString() << ']';
}
QT_END_NAMESPACE

namespace hb::test {

// Simulate mode reads nothing from the controller; what is sent is dropped.
class QuietLink final : public ControllerLink {
public:
    bool ensureOpen() override { return true; }
    bool send(const QByteArray &) override { return true; }
    bool isOpen() const override { return true; }
    void close() override { }
    QString deviceName() const override { return QStringLiteral("/dev/null"); }
    void setReading(bool) override { }
};

// Four groups of three racers (24 Groups 1-4 heats) and seven in the Open Class.
QByteArray faultRegistry();
// Writes faultRegistry() and rebuilds the rosters and heat files from it, as a
// program start does.
void writeRegistryAndRosters(const DataRoot &root);

// Every file under data/ (relative path -> bytes), so a test can tell that a
// failed step left everything as it was.
QMap<QString, QByteArray> snapshot(const DataRoot &root);
// The paths whose bytes differ (or which are only in one of the two).
QStringList changedFiles(const QMap<QString, QByteArray> &before, const QMap<QString, QByteArray> &after);

// A small tmpfs mounted for a test's data root (needs root or CAP_SYS_ADMIN).
class SmallDisk {
public:
    explicit SmallDisk(qint64 bytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;

    bool mounted() const { return m_mounted; }
    // Why it could not be mounted.
    const QString &error() const { return m_error; }
    QString path() const { return m_dir.path(); }

    // Fills the disk to the last byte with a file beside the data folder.
    void fill();
    // Leaves this much room: the filler gives back its tail.
    void leaveFree(qint64 bytes);
    void makeRoom();

private:
    QString fillerPath() const { return m_dir.path() + QStringLiteral("/filler"); }
    QTemporaryDir m_dir;
    bool m_mounted = false;
    QString m_error;
};

// The race console in simulate mode on a data root, with a fake clock: heats
// are run with the simulator's buttons at exact clock times.
class SimulatedConsole {
public:
    explicit SimulatedConsole(const DataRoot &root);
    ~SimulatedConsole();

    RaceControlWindow *window() const { return m_window; }
    // START RACE, the start lights, each lane home this many ms after green, the
    // race-over tick and RACE OVER: the heat's recording timer is left to fire.
    void raceUpToRecording(const std::array<int, 3> &ms);
    // The same, then the recording step (Timer4, Timer5 or Timer7).
    void race(const std::array<int, 3> &ms);
    bool fireRecording();

    FakeClock clock;
    TrackDay context;

private:
    QPointer<RaceControlWindow> m_window;
};

} // namespace hb::test
