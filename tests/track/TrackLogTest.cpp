#include "files/Clock.h"
#include "files/RaceDayLog.h"
#include "track/SerialControllerLink.h"
#include "track/TrafficLine.h"

#include "support/Pty.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace hb {
namespace {

using Dir = TrafficRecord::Direction;

const QDateTime Noon(QDate(2026, 12, 18), QTime(12, 0, 1, 23));

TEST(TrafficLine, IsWrittenOutAndReadBackWhateverTheBytes)
{
    struct Case {
        QByteArray bytes;
        const char *line;
    };
    const Case cases[] = {
        { "SR", R"(2026-12-18T12:00:01.023 12.000345 -> "SR")" },
        { "A=2.832! B=3.114\" C=0.000\r\n",
            R"(2026-12-18T12:00:01.023 12.000345 -> "A=2.832! B=3.114\" C=0.000\r\n")" },
        { QByteArray("\x00\x7f\xff\\\t", 5), R"(2026-12-18T12:00:01.023 12.000345 -> "\x00\x7f\xff\\\t")" },
        { "", R"(2026-12-18T12:00:01.023 12.000345 -> "")" },
    };
    for (const Case &c : cases) {
        const TrafficRecord r { Noon, 12000345678, Dir::ToTrack, c.bytes };
        EXPECT_EQ(trafficLine(r), QByteArray(c.line));
        const auto back = parseTrafficLine(c.line);
        ASSERT_TRUE(back) << c.line;
        EXPECT_EQ(back->bytes, c.bytes);
        EXPECT_EQ(back->wall, Noon);
        EXPECT_EQ(back->monotonicNs, 12000345000); // kept to the microsecond
    }
    const auto in = parseTrafficLine(R"(2026-12-18T12:00:01.023 0.000001 <- "1")");
    ASSERT_TRUE(in);
    EXPECT_EQ(in->direction, Dir::FromTrack);
}

TEST(TrafficLine, DamagedLinesAreRefused)
{
    for (const char *line : {
             "",
             "2026-12-18T12:00:01.023 !! The track controller has gone away",
             R"(2026-12-18T12:00:01.023 12.5 -> "SR")",
             R"(yesterday 12.000345 -> "SR")",
             R"(2026-12-18T12:00:01.023 12.000345 => "SR")",
             R"(2026-12-18T12:00:01.023 12.000345 -> "SR)",
             R"(2026-12-18T12:00:01.023 12.000345 -> "S"R")",
             R"(2026-12-18T12:00:01.023 12.000345 -> "\x4")",
             R"(2026-12-18T12:00:01.023 12.000345 -> "\q")",
         })
        EXPECT_FALSE(parseTrafficLine(line)) << line;
}

TEST(RaceDayLog, IsRotatedSoItNeverGrowsPastThreeFiles)
{
    QTemporaryDir dir;
    RaceDayLog log;
    const QString path = dir.filePath(QStringLiteral("raceday.log"));
    ASSERT_TRUE(log.open(path, 100));
    for (int i = 0; i < 40; ++i)
        log.write(QByteArray(19, 'a' + i % 26)); // 20 bytes a line: five lines a file
    log.close();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 3);
    for (const QString &name : { path, path + QStringLiteral(".1"), path + QStringLiteral(".2") }) {
        EXPECT_LE(QFileInfo(name).size(), 100) << qPrintable(name);
        EXPECT_GT(QFileInfo(name).size(), 0) << qPrintable(name);
    }
    QFile current(path);
    ASSERT_TRUE(current.open(QIODevice::ReadOnly));
    EXPECT_TRUE(current.readAll().endsWith(QByteArray(19, 'a' + 39 % 26) + '\n')); // the newest line is kept
}

TEST(RaceDayLog, AFolderThatCannotBeWrittenIsSaidAndWritesAreDropped)
{
    RaceDayLog log;
    EXPECT_FALSE(log.open(QStringLiteral("/nonexistent-folder/raceday.log")));
    EXPECT_FALSE(log.error().isEmpty());
    log.write("nothing happens"); // no crash, no file
    EXPECT_FALSE(log.isOpen());
}

TEST(RaceDayLog, ALogGivenUpMidDayIsSaidOnce)
{
    // /dev/full takes the open and refuses every write: a full disk.
    RaceDayLog log;
    ASSERT_TRUE(log.open(QStringLiteral("/dev/full")));
    EXPECT_TRUE(log.takeLoss().isEmpty());
    log.write("a line");
    EXPECT_FALSE(log.isOpen());
    const QString loss = log.takeLoss();
    EXPECT_TRUE(loss.contains(QStringLiteral("/dev/full could not be written any more")))
        << loss.toStdString();
    log.write("another line");
    EXPECT_TRUE(log.takeLoss().isEmpty()); // said once
}

TEST(RaceDayLog, KeepsTheLinksTrafficBothWaysAndItsProblems)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("raceday.log"));
    ASSERT_TRUE(RaceDayLog::instance().open(path));
    {
        test::Pty pty;
        SerialControllerLink link(pty.slavePath(), SystemClock::instance());
        int got = 0;
        QObject::connect(&link, &ControllerLink::characterReceived, &link, [&] { ++got; });
        ASSERT_TRUE(link.send("SR"));
        ASSERT_TRUE(pty.write("2\r"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return got == 2; }, 2000));
    }
    SerialControllerLink missing(dir.filePath(QStringLiteral("no-such-device")), SystemClock::instance());
    EXPECT_FALSE(missing.ensureOpen());
    RaceDayLog::instance().close();

    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = f.readAll().split('\n');
    ASSERT_GE(lines.size(), 3);
    const auto out = parseTrafficLine(lines[0]);
    ASSERT_TRUE(out) << lines[0].constData();
    EXPECT_EQ(out->direction, Dir::ToTrack);
    EXPECT_EQ(out->bytes, QByteArray("SR"));
    QByteArray received;
    int problems = 0;
    for (const QByteArray &line : lines) {
        if (const auto r = parseTrafficLine(line); r && r->direction == Dir::FromTrack)
            received += r->bytes;
        if (line.contains(" !! ") && line.contains("no-such-device") && line.contains("cannot be opened"))
            ++problems;
    }
    EXPECT_EQ(received, QByteArray("2\r")); // however the reads split it
    EXPECT_EQ(problems, 1);
}

} // namespace
} // namespace hb
