#include "track/SerialControllerLink.h"
#include "track/DeviceAlias.h"

#include "files/Clock.h"

#include "support/Pty.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>

#include <fcntl.h>
#include <unistd.h>

using hb::PortSettings;
using hb::SerialControllerLink;
using hb::SystemClock;
using hb::test::Pty;

namespace {

struct Received {
    char character;
    std::int64_t ns;
};

// Collects what the link hands on, in order.
struct Collector {
    explicit Collector(SerialControllerLink &link)
    {
        QObject::connect(
            &link, &hb::ControllerLink::characterReceived, &link, [this](char c, std::int64_t ns) {
                got.push_back({ c, ns });
            });
    }
    QByteArray text() const
    {
        QByteArray t;
        for (const Received &r : got)
            t += r.character;
        return t;
    }
    bool waitFor(qsizetype n, int ms = 2000)
    {
        return QTest::qWaitFor([&] { return qsizetype(got.size()) >= n; }, ms);
    }
    std::vector<Received> got;
};

// Brings everything the reader thread has done so far over to this thread: a
// blocking call runs there after whatever it had queued, and what it emitted
// before that is then waiting here to be delivered.
void settle(const SerialControllerLink &link)
{
    (void)link.appliedSettings();
    QCoreApplication::sendPostedEvents();
}

// Whether a descriptor of this process is open on \a device (a pseudo-terminal
// whose master is closed shows as "/dev/pts/N (deleted)").
bool heldOpen(const QString &device)
{
    const std::string wanted = device.toStdString();
    std::error_code e;
    for (const auto &fd : std::filesystem::directory_iterator("/proc/self/fd", e)) {
        const std::string target = std::filesystem::read_symlink(fd.path(), e).string();
        if (target == wanted || target.starts_with(wanted + ' '))
            return true;
    }
    return false;
}

} // namespace

TEST(SerialControllerLink, OpensOnlyAtTheFirstSendWithTheControllersLineSettings)
{
    Pty pty;
    ASSERT_TRUE(pty.isValid());
    SerialControllerLink link(pty.slavePath(), SystemClock::instance());
    EXPECT_FALSE(link.isOpen());
    EXPECT_EQ(link.deviceName(), pty.slavePath());

    ASSERT_TRUE(link.send("SR"));
    EXPECT_TRUE(link.isOpen());
    EXPECT_EQ(pty.read(2), QByteArray("SR"));

    const termios t = pty.lineSettings();
    EXPECT_EQ(cfgetospeed(&t), speed_t(B9600));
    EXPECT_EQ(cfgetispeed(&t), speed_t(B9600));
    EXPECT_EQ(t.c_cflag & CSIZE, tcflag_t(CS8));
    EXPECT_FALSE(t.c_cflag & PARENB);
    EXPECT_FALSE(t.c_cflag & CSTOPB);
    EXPECT_FALSE(t.c_cflag & CRTSCTS);
    EXPECT_FALSE(t.c_iflag & (IXON | IXOFF));
    EXPECT_FALSE(t.c_lflag & (ICANON | ECHO)); // raw: no line editing, nothing echoed

    const PortSettings applied = link.appliedSettings();
    EXPECT_EQ(applied, PortSettings {});
    EXPECT_EQ(applied.baudRate, 9600);
    EXPECT_TRUE(applied.dataTerminalReady);
    EXPECT_FALSE(applied.requestToSend);
}

TEST(SerialControllerLink, MessagesGoOutAsTheirPlainCharacters)
{
    Pty pty;
    SerialControllerLink link(pty.slavePath(), SystemClock::instance());
    for (const QByteArray m : { "T1", "T2", "T3", "T4", "*", "SR" })
        ASSERT_TRUE(link.send(m));
    EXPECT_EQ(pty.read(11), QByteArray("T1T2T3T4*SR"));
    EXPECT_TRUE(link.ensureOpen()); // already open: nothing more is written,
    ASSERT_TRUE(link.send("SR")); // so the next message is the next thing on the line
    EXPECT_EQ(pty.read(2), QByteArray("SR"));
}

TEST(SerialControllerLink, HandsOnOneCharacterPerSignalInArrivalOrder)
{
    Pty pty;
    SerialControllerLink link(pty.slavePath(), SystemClock::instance());
    Collector c(link);
    ASSERT_TRUE(link.ensureOpen());

    const std::int64_t before = SystemClock::instance().monotonicNs();
    ASSERT_TRUE(pty.write("1*")); // back to back: two notifications, "1" first
    ASSERT_TRUE(c.waitFor(2));
    const std::int64_t after = SystemClock::instance().monotonicNs();
    EXPECT_EQ(c.text(), QByteArray("1*"));
    for (const Received &r : c.got) {
        EXPECT_GE(r.ns, before);
        EXPECT_LE(r.ns, after);
    }

    ASSERT_TRUE(pty.write("23x*"));
    ASSERT_TRUE(c.waitFor(6));
    EXPECT_EQ(c.text(), QByteArray("1*23x*"));
    for (size_t i = 1; i < c.got.size(); ++i)
        EXPECT_LE(c.got[i - 1].ns, c.got[i].ns);
}

TEST(SerialControllerLink, OnAPseudoTerminalTheStartIsTheSendStampWithNoLineTime)
{
    Pty pty;
    // Holds the terminal's number until the link has let go of its lock: with
    // the master closed first, a test running beside this one could otherwise
    // be given the same number while the link's lock file still names it.
    const int holdNumber = ::open(pty.slavePath().toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
    ASSERT_GE(holdNumber, 0);
    const auto release = qScopeGuard([holdNumber] { ::close(holdNumber); });
    SerialControllerLink link(pty.slavePath(), SystemClock::instance());
    QSignalSpy slow(&link, &hb::ControllerLink::slowLine);
    EXPECT_FALSE(link.lastArrivalNs());
    const std::int64_t before = SystemClock::instance().monotonicNs();
    ASSERT_TRUE(link.send("SR"));
    const std::int64_t after = SystemClock::instance().monotonicNs();
    ASSERT_TRUE(link.lastArrivalNs());
    EXPECT_GE(*link.lastArrivalNs(), before);
    EXPECT_LE(*link.lastArrivalNs(), after);

    const hb::LineTiming timing = link.lineTiming();
    EXPECT_FALSE(timing.realLine);
    EXPECT_EQ(timing.readCorrectionNs(), 0);
    EXPECT_EQ(timing.lowLatencyProblem, QString()); // nothing to ask a pseudo-terminal
    settle(link);
    EXPECT_EQ(slow.count(), 0);

    // A message that could not go out leaves no start behind.
    pty.closeMaster();
    EXPECT_FALSE(link.send("SR"));
    EXPECT_FALSE(link.lastArrivalNs());
}

TEST(SerialControllerLink, ADeviceThatCannotBeOpenedIsNamedWithTheReasonAndTriedAgain)
{
    QTemporaryDir dir;
    const QString device = dir.filePath(QStringLiteral("ttyNone"));
    SerialControllerLink link(device, SystemClock::instance());
    QSignalSpy problems(&link, &hb::ControllerLink::problem);

    EXPECT_FALSE(link.ensureOpen());
    ASSERT_EQ(problems.count(), 1);
    const QString text = problems.at(0).at(0).toString();
    EXPECT_TRUE(text.contains(device)) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("cannot be opened"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("no such device"))) << text.toStdString();

    EXPECT_FALSE(link.send("SR"));
    EXPECT_EQ(problems.count(), 2);
    EXPECT_FALSE(link.isOpen());
}

TEST(SerialControllerLink, AControllerThatGoesAwayIsReportedOnceWithoutSpinningAndReopenedAtTheNextSend)
{
    // The device is a name the test can point at a fresh line, as a re-plugged adapter would be.
    QTemporaryDir dir;
    const QString device = dir.filePath(QStringLiteral("ttyTrack"));
    auto first = std::make_unique<Pty>();
    ASSERT_TRUE(QFile::link(first->slavePath(), device));

    SerialControllerLink link(device, SystemClock::instance());
    QSignalSpy problems(&link, &hb::ControllerLink::problem);
    QSignalSpy recovered(&link, &hb::ControllerLink::recovered);
    ASSERT_TRUE(link.send("SR"));
    EXPECT_EQ(first->read(2), QByteArray("SR"));

    const QString firstLine = first->slavePath();
    first->closeMaster();
    QFile::remove(device); // a closed pseudo-terminal's number is soon reused
    ASSERT_TRUE(problems.wait(2000));
    settle(link);
    EXPECT_EQ(problems.count(), 1);
    const QString text = problems.at(0).at(0).toString();
    EXPECT_TRUE(text.contains(device + QStringLiteral(" has gone away"))) << text.toStdString();
    EXPECT_FALSE(link.isOpen());
    // The dead line is closed: a port left open on it would wake the reader
    // thread with errors on a busy loop.
    EXPECT_FALSE(heldOpen(firstLine));

    Pty second;
    ASSERT_TRUE(QFile::link(second.slavePath(), device));
    ASSERT_TRUE(link.send("*"));
    EXPECT_EQ(second.read(1), QByteArray("*"));
    EXPECT_EQ(recovered.count(), 1);
    EXPECT_EQ(problems.count(), 1);

    Collector c(link);
    second.write("2");
    ASSERT_TRUE(c.waitFor(1));
    EXPECT_EQ(c.text(), QByteArray("2"));
}

TEST(SerialControllerLink, ASendAfterTheLineWentAwayAndBeforeItCameBackSaysWhy)
{
    QTemporaryDir dir;
    const QString device = dir.filePath(QStringLiteral("ttyTrack"));
    Pty pty;
    ASSERT_TRUE(QFile::link(pty.slavePath(), device));
    SerialControllerLink link(device, SystemClock::instance());
    QSignalSpy problems(&link, &hb::ControllerLink::problem);
    ASSERT_TRUE(link.send("T1"));
    pty.closeMaster();
    QFile::remove(device); // a closed pseudo-terminal's number is soon reused
    ASSERT_TRUE(problems.wait(2000));
    EXPECT_FALSE(link.send("*"));
    ASSERT_EQ(problems.count(), 2);
    EXPECT_TRUE(problems.at(1).at(0).toString().contains(QStringLiteral("cannot be opened")));
}

TEST(SerialControllerLink, NotReadingLeavesInputWaitingUntilReadingResumes)
{
    Pty pty;
    SerialControllerLink link(pty.slavePath(), SystemClock::instance());
    Collector c(link);
    link.setReading(false);
    ASSERT_TRUE(link.send("SR"));
    pty.write("12*");
    // The port takes the input off the line and keeps it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return link.unreadInput() == 3 || !c.got.empty(); }, 2000));
    settle(link);
    EXPECT_TRUE(c.got.empty());

    link.setReading(true);
    ASSERT_TRUE(c.waitFor(3));
    EXPECT_EQ(c.text(), QByteArray("12*"));
}

TEST(SerialControllerLink, CloseClosesAndTheNextSendOpensAgain)
{
    Pty pty;
    SerialControllerLink link(pty.slavePath(), SystemClock::instance());
    QSignalSpy problems(&link, &hb::ControllerLink::problem);
    ASSERT_TRUE(link.send("T1"));
    link.close();
    EXPECT_FALSE(link.isOpen());
    ASSERT_TRUE(link.send("T2"));
    EXPECT_EQ(pty.read(4), QByteArray("T1T2"));
    EXPECT_EQ(problems.count(), 0);
}

TEST(SerialControllerLink, ADeviceThatComesBackByItsByIdLinkIsOpenedAgainAndReadWithoutASend)
{
    // The adapter's /dev/serial/by-id link, pointed at a fresh line as a
    // re-plugged adapter's would be; nothing is sent in between, as while a
    // heat is armed.
    QTemporaryDir dir;
    const QString device = dir.filePath(QStringLiteral("usb-FTDI_FT232R_USB_UART_A600-if00-port0"));
    auto first = std::make_unique<Pty>();
    ASSERT_TRUE(QFile::link(first->slavePath(), device));
    SerialControllerLink link(device, SystemClock::instance());
    QSignalSpy problems(&link, &hb::ControllerLink::problem);
    QSignalSpy recovered(&link, &hb::ControllerLink::recovered);
    ASSERT_TRUE(link.ensureOpen());

    first->closeMaster();
    QFile::remove(device);
    ASSERT_TRUE(problems.wait(2000));
    EXPECT_TRUE(problems.at(0).at(0).toString().contains(QStringLiteral("as soon as it is back")));

    Pty second;
    ASSERT_TRUE(QFile::link(second.slavePath(), device));
    ASSERT_TRUE(recovered.wait(5000));
    EXPECT_TRUE(link.isOpen());
    EXPECT_EQ(problems.count(), 1); // looked for in silence

    Collector c(link);
    second.write("A=2.500! B=2.600  C=2.700  \n\r");
    ASSERT_TRUE(c.waitFor(28));
    EXPECT_EQ(c.text(), QByteArray("A=2.500! B=2.600  C=2.700  \n\r"));
}

TEST(SerialControllerLink, TheByIdLinkOfADeviceIsFoundWhereOnePointsAtIt)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("by-id")));
    const QString byId = dir.filePath(QStringLiteral("by-id"));
    const QString tty = dir.filePath(QStringLiteral("ttyUSB0"));
    QFile(tty).open(QIODevice::WriteOnly);
    const QString link = byId + QStringLiteral("/usb-Champ_Timer_1234-if00");
    ASSERT_TRUE(QFile::link(tty, link));
    EXPECT_EQ(hb::stableDeviceAlias(tty, byId), link);
    EXPECT_EQ(hb::stableDeviceAlias(link, byId), QString()); // it is the link already
    EXPECT_EQ(hb::stableDeviceAlias(dir.filePath(QStringLiteral("ttyUSB1")), byId), QString());
}
