// SIGTERM (logout, shutdown) and SIGINT (Ctrl+C) end the real program as its
// Exit button does: exit code 0, the data folder's lock released, the day's
// state on disk, and the end noted in the race-day log.
#include "event/day/DayResume.h"
#include "event/record/DayStand.h"
#include "files/DataRoot.h"
#include "files/RootLock.h"
#include "support/TestRoot.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>

using namespace hb;

namespace {

// Polls what a child process does on disk or says on stdout.
bool waitFor(const std::function<bool()> &done, int timeoutMs = 30000)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(10);
    }
    return true;
}

QByteArray lastLine(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return "<missing>";
    const QList<QByteArray> lines = f.readAll().trimmed().split('\n');
    return lines.last();
}

struct Ending {
    int exitCode = -1;
    QProcess::ExitStatus status = QProcess::CrashExit;
    QString err;
};

Ending endWith(QProcess &program, int signalNumber)
{
    ::kill(pid_t(program.processId()), signalNumber);
    Ending e;
    if (!program.waitForFinished(30000)) {
        program.kill();
        program.waitForFinished();
        ADD_FAILURE() << "the program did not end on the signal";
    }
    e.exitCode = program.exitCode();
    e.status = program.exitStatus();
    e.err = QString::fromLocal8Bit(program.readAllStandardError());
    return e;
}

// Says what a child prints on stdout, up to the line it is waited for.
bool waitForLine(QProcess &program, const QByteArray &line)
{
    QByteArray out;
    const bool said = waitFor([&] {
        program.waitForReadyRead(50);
        out += program.readAllStandardOutput();
        return out.contains(line) || program.state() == QProcess::NotRunning;
    });
    return said && out.contains(line);
}

// A data folder whose manual is already there (as on every start but the
// first), so the run spends no time laying out its pages.
void withManual(const DataRoot &root)
{
    ASSERT_TRUE(QDir().mkpath(root.path(QStringLiteral("Docs"))));
    QFile f(root.path(QStringLiteral("Docs/Heatboard_Manual.pdf")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("%PDF-1.4 the manual of an earlier start\n");
}

struct SignalCase {
    int number;
    const char *logged;
};

const SignalCase Signals[] = {
    { SIGTERM, "Heatboard ends on SIGTERM." },
    { SIGINT, "Heatboard ends on SIGINT (Ctrl+C)." },
};

} // namespace

TEST(SignalEnd, AtTheMainMenuEndsWithExitCodeZeroAndTheLockReleased)
{
    for (const SignalCase &c : Signals) {
        SCOPED_TRACE(c.logged);
        QTemporaryDir dir;
        const DataRoot root(dir.filePath(QStringLiteral("heatboard")));
        withManual(root);
        QProcess program;
        program.start(QStringLiteral(RACING_CHILD_PATH),
            { QStringLiteral("--at-menu"), QStringLiteral("--root"), root.root() });
        ASSERT_TRUE(program.waitForStarted());
        ASSERT_TRUE(waitForLine(program, "menu\n")) << program.readAllStandardError().toStdString();
        ASSERT_TRUE(QFileInfo::exists(RootLock::lockPath(root)));

        const Ending e = endWith(program, c.number);
        EXPECT_EQ(e.status, QProcess::NormalExit) << e.err.toStdString();
        EXPECT_EQ(e.exitCode, 0) << e.err.toStdString();
        EXPECT_FALSE(QFileInfo::exists(RootLock::lockPath(root)));
        EXPECT_TRUE(lastLine(root.data(QStringLiteral("system/raceday.log"))).endsWith(c.logged));
    }
}

TEST(SignalEnd, DuringAHeatEndsWithExitCodeZeroAndRaceControlOffersThatHeatAgain)
{
    QTemporaryDir dir;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CACHE_HOME"), dir.path());
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(RACING_CHILD_PATH), { QStringLiteral("--demo") });
    ASSERT_TRUE(program.waitForStarted());
    ASSERT_TRUE(waitForLine(program, "racing\n")) << program.readAllStandardError().toStdString();
    const DataRoot root(dir.filePath(QStringLiteral("heatboard-demo")));
    ASSERT_TRUE(QFileInfo::exists(RootLock::lockPath(root)));

    const Ending e = endWith(program, SIGTERM);
    EXPECT_EQ(e.status, QProcess::NormalExit) << e.err.toStdString();
    EXPECT_EQ(e.exitCode, 0) << e.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(RootLock::lockPath(root)));
    EXPECT_TRUE(
        lastLine(root.data(QStringLiteral("system/raceday.log"))).endsWith("Heatboard ends on SIGTERM."));
    // The heat on the track was not recorded; the day stands at it.
    const Result<DayStand> stand = readDayStand(root);
    ASSERT_TRUE(stand.ok()) << stand.error().text().toStdString();
    EXPECT_TRUE(stand->underWay);
    EXPECT_EQ(stand->recordedCount(), 0);
    const ResumeOffer offer = resumeOffer(root);
    EXPECT_TRUE(offer.offered);
    EXPECT_EQ(offer.stand.firstUnrecorded(), 1);
}

TEST(SignalEnd, WhileAQuestionWaitsEndsWithoutAnsweringIt)
{
    // A logout with "Clear all race results?" on the screen: the program ends,
    // and the question is not taken for a Yes.
    QTemporaryDir dir;
    const DataRoot root(dir.filePath(QStringLiteral("heatboard")));
    withManual(root);
    const QByteArray results = test::fixture(QStringLiteral("day/end/RaceResults/raceresults.dat"));
    ASSERT_TRUE(QDir().mkpath(root.data(QStringLiteral("RaceResults"))));
    {
        QFile f(root.data(QStringLiteral("RaceResults/raceresults.dat")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(results);
    }
    QProcess program;
    program.start(QStringLiteral(RACING_CHILD_PATH),
        { QStringLiteral("--ask-to-clear"), QStringLiteral("--root"), root.root() });
    ASSERT_TRUE(program.waitForStarted());
    ASSERT_TRUE(waitForLine(program, "asking\n")) << program.readAllStandardError().toStdString();

    const Ending e = endWith(program, SIGTERM);
    EXPECT_EQ(e.status, QProcess::NormalExit) << e.err.toStdString();
    EXPECT_EQ(e.exitCode, 0) << e.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(RootLock::lockPath(root)));
    QFile f(root.data(QStringLiteral("RaceResults/raceresults.dat")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), results);
    EXPECT_EQ(
        QDir(root.data(QStringLiteral("RaceResults"))).entryList({ QStringLiteral("*.old") }), QStringList());
}
