/*
 * Checks the time a character spends on the serial line, and the lowering of a USB adapter's
 * latency timer. The time per character comes from the port settings; the corrections for sending
 * and reading and the Control Panel's sentence are built on it. The latency tests work on a
 * temporary folder, so no port or adapter is needed.
 */
#include "track/LineTime.h"
#include "track/SerialLowLatency.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using hb::LineTiming;
using hb::PortSettings;

namespace {

// Sets the four values that decide how long a character takes; whatever else the settings hold
// keeps its default.
PortSettings line(
    qint32 baud, QSerialPort::DataBits data, QSerialPort::Parity parity, QSerialPort::StopBits stop)
{
    PortSettings s;
    s.baudRate = baud;
    s.dataBits = data;
    s.parity = parity;
    s.stopBits = stop;
    return s;
}

struct LineCase {
    PortSettings settings;
    std::int64_t characterNs; // start bit + data + parity + stop, at the speed
};

} // namespace

TEST(LineTime, OneCharacterIsItsBitsAtTheLinesSpeed)
{
    using P = QSerialPort;
    // The start bit always counts and any parity takes one bit: 1 + 8 + 1 + 2 = 12 bits at 19200
    // baud make 625,000 ns. Results are rounded to the nearest nanosecond, so 10 bits at 115200
    // baud, 86,805.56 ns, give 86,806.
    const LineCase cases[] = {
        { line(9600, P::Data8, P::NoParity, P::OneStop), 1'041'667 }, // 10 bits
        { line(9600, P::Data7, P::EvenParity, P::OneStop), 1'041'667 }, // 10 bits
        { line(9600, P::Data8, P::OddParity, P::OneStop), 1'145'833 }, // 11 bits
        { line(9600, P::Data8, P::NoParity, P::TwoStop), 1'145'833 }, // 11 bits
        { line(9600, P::Data5, P::NoParity, P::OneAndHalfStop), 781'250 }, // 7.5 bits
        { line(1200, P::Data8, P::NoParity, P::OneStop), 8'333'333 },
        { line(19200, P::Data8, P::MarkParity, P::TwoStop), 625'000 }, // 12 bits
        { line(115200, P::Data8, P::NoParity, P::OneStop), 86'806 },
        { line(0, P::Data8, P::NoParity, P::OneStop), 0 }, // no speed: nothing to add
    };
    for (const LineCase &c : cases) {
        SCOPED_TRACE(c.settings.baudRate);
        EXPECT_EQ(hb::characterLineNs(c.settings), c.characterNs);
        const LineTiming t = hb::lineTimingFor(c.settings, true);
        // The rounded time is multiplied: 2 x 1,041,667 = 2,083,334, where rounding the exact time
        // of 20 bits would give 2,083,333.
        EXPECT_EQ(t.sendCorrectionNs(2), 2 * c.characterNs); // "SR" reaches the track this much later
        EXPECT_EQ(t.readCorrectionNs(), c.characterNs); // a report happened this much before it was read
    }
}

TEST(LineTime, APseudoTerminalHasNoLineAndNoCorrection)
{
    // The default settings do have a speed, so it is the second argument alone that makes the
    // corrections zero.
    const LineTiming t = hb::lineTimingFor(PortSettings {}, false);
    EXPECT_FALSE(t.realLine);
    EXPECT_EQ(t.sendCorrectionNs(2), 0);
    EXPECT_EQ(t.readCorrectionNs(), 0);
    EXPECT_TRUE(t.text.contains(QStringLiteral("none")));
}

TEST(LineTime, TheControlPanelWordsNameTheCorrectionAndTheSettings)
{
    const LineTiming t = hb::lineTimingFor(PortSettings {}, true);
    EXPECT_EQ(t.text,
        QStringLiteral(
            "Line time: 1.04 ms a character at 9600 baud, 8 data bits, no parity, 1 stop bit: the "
            "start is taken 2.08 ms after \"SR\" is sent, each report 1.04 ms before it is read."));
}

TEST(LowLatency, AnAdaptersLatencyTimerIsSetToOneMillisecond)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("latency_timer"));
    {
        // The inner scope closes the file, so that the "16" is written out before the latency
        // timer is read.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("16\n");
    }
    // An empty answer means there is nothing to tell the official.
    EXPECT_EQ(hb::lowerLatencyTimer(file, QStringLiteral("/dev/ttyUSB0")), QString());
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll().trimmed(), QByteArray("1"));
    // No such file (not an adapter with a latency timer): nothing to say.
    EXPECT_EQ(
        hb::lowerLatencyTimer(dir.filePath(QStringLiteral("none")), QStringLiteral("/dev/ttyS0")), QString());
}

TEST(LowLatency, ALatencyTimerThatCannotBeLoweredIsSaidInPlainWords)
{
    QTemporaryDir dir;
    // A folder where the file should be: it reads as nothing and takes no write.
    const QString file = dir.filePath(QStringLiteral("latency_timer"));
    // A folder cannot be opened for writing even by root, whereas a read-only file would not stop
    // a test run as root.
    ASSERT_TRUE(QDir().mkpath(file));
    const QString words = hb::lowerLatencyTimer(file, QStringLiteral("/dev/ttyUSB0"));
    EXPECT_TRUE(
        words.startsWith(QStringLiteral("The USB serial adapter on /dev/ttyUSB0 holds what the track sends")))
        << words.toStdString();
    EXPECT_TRUE(words.contains(file));
}
