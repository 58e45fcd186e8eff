#include "app/Startup.h"
#include "files/RootLock.h"
#include "files/RootWriteCheck.h"
#include "support/FakeClock.h"
#include "support/GuiHelpers.h"
#include "support/TestRoot.h"
#include "ui/ControlNames.h"
#include "ui/MainMenu.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace hb;
using namespace hb::test;

namespace {

void writeLock(const DataRoot &root, const QByteArray &content, int ageSeconds = 0)
{
    QFile f(RootLock::lockPath(root));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
    if (ageSeconds)
        f.setFileTime(QDateTime::currentDateTime().addSecs(-ageSeconds), QFileDevice::FileModificationTime);
}

// A process id that no running program has: that of a program that has ended.
qint64 endedProcessId()
{
    QProcess p;
    p.start(QStringLiteral("true"), QStringList {});
    EXPECT_TRUE(p.waitForFinished());
    return p.processId() ? p.processId() : 999999;
}

} // namespace

TEST(RootLock, ASecondHolderIsToldWhoHasTheFolder)
{
    TestRoot root;
    auto first = std::make_unique<RootLock>(root.root());
    ASSERT_EQ(first->tryLock(), RootLock::Outcome::Taken);
    RootLock second(root.root());
    EXPECT_EQ(second.tryLock(), RootLock::Outcome::HeldByAnother);
    const QString who = QStringLiteral("(process %1 on %2)")
                            .arg(QCoreApplication::applicationPid())
                            .arg(QSysInfo::machineHostName());
    EXPECT_TRUE(second.refusal().contains(who)) << second.refusal().toStdString();
    EXPECT_TRUE(second.refusal().contains(root.root().root()));
    first.reset(); // the first program ends
    EXPECT_EQ(second.tryLock(), RootLock::Outcome::Taken);
}

TEST(RootLock, ALockWhoseProgramHasGoneIsTakenOver)
{
    const struct {
        const char *what;
        QByteArray content;
        RootLock::Outcome outcome;
        int ageSeconds = 0;
    } cases[] = {
        { "ended process here",
            QByteArray::number(endedProcessId()) + "\nheatboard\n" + QSysInfo::machineHostName().toUtf8()
                + "\n",
            RootLock::Outcome::Taken },
        // A live process id now used by another program: the lock's program is gone.
        { "reused process id",
            QByteArray::number(QCoreApplication::applicationPid()) + "\nheatboard\n"
                + QSysInfo::machineHostName().toUtf8() + "\n",
            RootLock::Outcome::Taken },
        // Cut short by a power cut as it was made; one a moment old may be being written now.
        { "empty lock file", QByteArray(), RootLock::Outcome::Taken, 60 },
        { "empty lock file being made", QByteArray(), RootLock::Outcome::HeldByAnother },
        // Another PC on a shared folder may still be racing: never guessed to be stale.
        { "another host", "4242\nheatboard\ntrackside-pc\n", RootLock::Outcome::HeldByAnother },
    };
    for (const auto &c : cases) {
        TestRoot root;
        writeLock(root.root(), c.content, c.ageSeconds);
        RootLock lock(root.root());
        EXPECT_EQ(lock.tryLock(), c.outcome) << c.what << ": " << lock.refusal().toStdString();
    }
}

TEST(RootLock, AFolderInTheLocksPlaceIsCalledAFolder)
{
    TestRoot root;
    ASSERT_TRUE(QDir().mkpath(RootLock::lockPath(root.root())));
    RootLock lock(root.root());
    EXPECT_EQ(lock.tryLock(), RootLock::Outcome::Failed);
    EXPECT_TRUE(lock.refusal().startsWith(
        QDir::toNativeSeparators(RootLock::lockPath(root.root())) + QStringLiteral(" is a folder")))
        << lock.refusal().toStdString();
    EXPECT_FALSE(lock.refusal().contains(QStringLiteral("did not leave its name")));
}

TEST(RootLock, TheWordsNameTheProgramTheHostAndTheWayOut)
{
    EXPECT_EQ(rootInUseMessage(QStringLiteral("/home/ann/heatboard"), 4242, QStringLiteral("trackside-pc"),
                  QStringLiteral("/home/ann/heatboard/data/system/heatboard.lock")),
        QStringLiteral("Another Heatboard is using the data folder /home/ann/heatboard (process 4242 on "
                       "trackside-pc).\nUse that one, or close it first; two at once would mix up the "
                       "results.\nIf no Heatboard is running there any more, delete "
                       "/home/ann/heatboard/data/system/heatboard.lock and start again."));
}

TEST(RootWriteCheck, AFolderThatCannotBeWrittenIsNamed)
{
    const struct {
        const char *blocked; // a plain file where this folder belongs
        bool writable;
    } cases[] = { { nullptr, true }, { "data/system", false }, { "data/RaceResults", false } };
    for (const auto &c : cases) {
        QTemporaryDir dir;
        const DataRoot root(dir.path() + QStringLiteral("/root"));
        if (c.blocked) {
            QDir().mkpath(QFileInfo(root.path(QLatin1String(c.blocked))).path());
            QFile f(root.path(QLatin1String(c.blocked)));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        const Status s = checkRootWritable(root);
        EXPECT_EQ(s.ok(), c.writable) << (c.blocked ? c.blocked : "fresh root");
        if (!s.ok()) {
            EXPECT_TRUE(s.error().subject.endsWith(QLatin1String(c.blocked)))
                << s.error().text().toStdString();
        }
        // The check leaves nothing behind.
        for (const QString &folder : { QStringLiteral("system"), QStringLiteral("RaceResults") }) {
            const QDir d(root.data(folder));
            if (d.exists()) {
                EXPECT_TRUE(d.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
            }
        }
    }
}

TEST(RootWriteCheck, AReadOnlyRootIsShownOnTheMainMenuAndInTheContext)
{
    QTemporaryDir dir;
    const DataRoot root(dir.path());
    QDir().mkpath(root.data(QString()));
    {
        QFile f(root.data(QStringLiteral("RaceResults")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    FakeClock clock;
    TrackDay context;
    context.clock = &clock;
    StartupOptions o;
    o.root = root;
    const QStringList problems = prepareContext(context, o);
    EXPECT_FALSE(context.rootWritable);
    EXPECT_TRUE(context.rootProblem.startsWith(
        QStringLiteral("Heatboard cannot write to its data folder ") + QDir::toNativeSeparators(root.root())))
        << context.rootProblem.toStdString();
    EXPECT_TRUE(context.rootProblem.contains(QStringLiteral("RaceResults")));
    EXPECT_TRUE(context.rootProblem.contains(QStringLiteral("no heat can be recorded")));
    EXPECT_EQ(problems, QStringList { context.rootProblem });

    MainMenu menu(context, WindowFactories {}, problems);
    EXPECT_TRUE(textOf(&menu, names::mainMenu::startupNote).contains(context.rootProblem));
    EXPECT_TRUE(child<QLabel>(&menu, names::mainMenu::startupNote)->isVisibleTo(&menu));

    TestRoot fine;
    TrackDay good;
    good.clock = &clock;
    o.root = fine.root();
    EXPECT_TRUE(prepareContext(good, o).isEmpty());
    EXPECT_TRUE(good.rootWritable);
    EXPECT_TRUE(good.rootProblem.isEmpty());
}
