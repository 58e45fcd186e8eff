#include "app/CommandLine.h"
#include "app/Startup.h"
#include "files/RootLock.h"
#include "support/TestRoot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

using namespace hb;

namespace {

using Outcome = CommandLine::Outcome;

struct LineCase {
    QStringList arguments; // after the program name
    Outcome outcome;
    QString inMessage = {}; // part of what is printed; empty: nothing printed
    QStringList qt = {}; // what QApplication gets after the program name
    QString root = {};
    QString port = {};
    bool demo = false;
};

void PrintTo(const LineCase &c, std::ostream *os)
{
    *os << '"' << c.arguments.join(u' ').toStdString() << '"';
}

class CommandLineTable : public ::testing::TestWithParam<LineCase> { };

} // namespace

TEST_P(CommandLineTable, SortsOurOptionsFromQtsAndRefusesTheRest)
{
    const LineCase &c = GetParam();
    const CommandLine l
        = parseCommandLine(QStringList { QStringLiteral("/usr/bin/heatboard") } + c.arguments);
    EXPECT_EQ(l.outcome, c.outcome);
    if (c.inMessage.isEmpty()) {
        EXPECT_TRUE(l.message.isEmpty()) << l.message.toStdString();
    } else {
        EXPECT_TRUE(l.message.contains(c.inMessage)) << l.message.toStdString();
    }
    if (c.outcome == Outcome::Error) {
        EXPECT_TRUE(l.message.contains(QStringLiteral("Usage: heatboard [options]")));
    }
    if (c.outcome != Outcome::Run)
        return;
    EXPECT_EQ(l.qtArguments, QStringList { QStringLiteral("/usr/bin/heatboard") } + c.qt);
    EXPECT_EQ(l.platformGiven,
        c.qt.contains(QStringLiteral("-platform")) || c.qt.contains(QStringLiteral("--platform")));
    EXPECT_EQ(l.root, c.root);
    EXPECT_EQ(l.port, c.port);
    EXPECT_EQ(l.demo, c.demo);
}

static const QString Version = QStringLiteral("Heatboard " HEATBOARD_PROJECT_VERSION);

INSTANTIATE_TEST_SUITE_P(Arguments, CommandLineTable,
    ::testing::Values(LineCase { {}, Outcome::Run, {}, {}, {}, {} },
        LineCase { { "--help" }, Outcome::Help, "--root <DIR>" },
        LineCase { { "-h" }, Outcome::Help, "Exit codes" },
        LineCase { { "--version" }, Outcome::Version, Version },
        LineCase { { "-v" }, Outcome::Version, Version },
        LineCase { { "--root", "/r", "--help" }, Outcome::Help, "--demo" },
        LineCase { { "--bogus" }, Outcome::Error, "Unknown option 'bogus'" },
        LineCase { { "-root", "/r" }, Outcome::Error, "Unknown options" },
        LineCase { { "--root" }, Outcome::Error, "Missing value after '--root'" },
        LineCase { { "results.dat" }, Outcome::Error, "unexpected argument \"results.dat\"" },
        LineCase { { "--", "--demo" }, Outcome::Error, "unexpected argument \"--demo\"" },
        LineCase { { "--root", "/r", "--port=/dev/pts/7", "--demo" }, Outcome::Run, {}, {}, "/r",
            "/dev/pts/7", true },
        LineCase { { "--root=/r" }, Outcome::Run, {}, {}, "/r" },
        LineCase { { "-platform", "offscreen", "--root", "/r" }, Outcome::Run, {},
            { "-platform", "offscreen" }, "/r" },
        LineCase { { "--platform", "xcb", "-style=fusion", "-reverse", "--port", "/dev/ttyUSB0" },
            Outcome::Run, {}, { "--platform", "xcb", "-style=fusion", "-reverse" }, {}, "/dev/ttyUSB0" },
        LineCase { { "-style", "fusion", "-stylesheet", "a.qss", "-qwindowgeometry", "800x600" },
            Outcome::Run, {},
            { "-style", "fusion", "-stylesheet", "a.qss", "-qwindowgeometry", "800x600" } }),
    [](const ::testing::TestParamInfo<LineCase> &info) { return "case" + std::to_string(info.index); });

TEST(CommandLine, TheVersionIsTheProjectsOwn)
{
    EXPECT_EQ(heatboardVersion(), QStringLiteral(HEATBOARD_PROJECT_VERSION));
    EXPECT_TRUE(heatboardVersion().contains(u'.'));
}

TEST(CommandLine, ADisplayIsNeededUnlessAPlatformIsNamed)
{
    const QByteArray display = qgetenv("DISPLAY"), wayland = qgetenv("WAYLAND_DISPLAY"),
                     platform = qgetenv("QT_QPA_PLATFORM");
    qunsetenv("DISPLAY");
    qunsetenv("WAYLAND_DISPLAY");
    qunsetenv("QT_QPA_PLATFORM");
    const CommandLine plain = parseCommandLine({ QStringLiteral("heatboard") });
    const QString none = missingDisplayMessage(plain);
    EXPECT_TRUE(none.contains(QStringLiteral("needs a graphical desktop"))) << none.toStdString();
    EXPECT_TRUE(none.contains(QStringLiteral("--help")));
    EXPECT_TRUE(missingDisplayMessage(parseCommandLine({ QStringLiteral("heatboard"),
                                          QStringLiteral("-platform"), QStringLiteral("offscreen") }))
                    .isEmpty());
    for (const char *variable : { "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM" }) {
        qputenv(variable, "x");
        EXPECT_TRUE(missingDisplayMessage(plain).isEmpty()) << variable;
        qunsetenv(variable);
    }
    auto restore = [](const char *name, const QByteArray &value) {
        if (!value.isEmpty())
            qputenv(name, value);
    };
    restore("DISPLAY", display);
    restore("WAYLAND_DISPLAY", wayland);
    restore("QT_QPA_PLATFORM", platform);
}

TEST(CommandLine, WithoutAHomeFolderThereIsNoDataRoot)
{
    const QByteArray home = qgetenv("HOME"), cache = qgetenv("XDG_CACHE_HOME");
    qunsetenv("HOME");
    qunsetenv("HEATBOARD_ROOT");
    qunsetenv("XDG_CACHE_HOME"); // the sample event's folder is under it
    const Result<StartupOptions> none = parseStartupOptions({ QStringLiteral("heatboard") });
    const Result<StartupOptions> demo
        = parseStartupOptions({ QStringLiteral("heatboard"), QStringLiteral("--demo") });
    const Result<StartupOptions> given = parseStartupOptions(
        { QStringLiteral("heatboard"), QStringLiteral("--root"), QStringLiteral("/tmp/r") });
    qputenv("HOME", "");
    const Result<StartupOptions> empty = parseStartupOptions({ QStringLiteral("heatboard") });
    // The top of the disk is no home either: the data would go to /heatboard.
    qputenv("HOME", "/");
    const Result<StartupOptions> top = parseStartupOptions({ QStringLiteral("heatboard") });
    const Result<StartupOptions> topDemo
        = parseStartupOptions({ QStringLiteral("heatboard"), QStringLiteral("--demo") });
    qputenv("HOME", home);
    if (!cache.isEmpty())
        qputenv("XDG_CACHE_HOME", cache);
    ASSERT_FALSE(none.ok());
    EXPECT_EQ(none.error().text(),
        QStringLiteral("Heatboard needs a home folder for its data, or --root DIR (HOME is not set)."));
    EXPECT_FALSE(empty.ok());
    EXPECT_FALSE(demo.ok());
    ASSERT_FALSE(top.ok()) << top->root.root().toStdString();
    EXPECT_EQ(top.error().text(),
        QStringLiteral(
            "Heatboard needs a home folder for its data, or --root DIR (HOME is /, the top of the disk)."));
    EXPECT_FALSE(topDemo.ok());
    ASSERT_TRUE(given.ok());
    EXPECT_EQ(given->root.root(), QStringLiteral("/tmp/r"));
}

namespace {

struct ProgramRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// The real program, with these environment variables removed and set.
ProgramRun runHeatboard(const QStringList &arguments, const QStringList &unset, const QStringList &set = {})
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString &name : unset)
        env.remove(name);
    for (const QString &pair : set)
        env.insert(pair.section(u'=', 0, 0), pair.section(u'=', 1));
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(HEATBOARD_PATH), arguments);
    // Each case ends before any window; one that opened a window would never end by itself.
    if (!p.waitForFinished(30000)) {
        p.kill();
        p.waitForFinished();
        ADD_FAILURE() << "heatboard did not end by itself for " << arguments.join(u' ').toStdString();
    }
    return { p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
        QString::fromLocal8Bit(p.readAllStandardOutput()), QString::fromLocal8Bit(p.readAllStandardError()) };
}

const QStringList NoDesktop { QStringLiteral("DISPLAY"), QStringLiteral("WAYLAND_DISPLAY"),
    QStringLiteral("QT_QPA_PLATFORM") };

} // namespace

TEST(HeatboardProgram, HelpAndVersionNeedNoDesktop)
{
    const ProgramRun help = runHeatboard({ QStringLiteral("--help") }, NoDesktop);
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.startsWith(QStringLiteral("Usage: heatboard [options]"))) << help.out.toStdString();
    EXPECT_TRUE(help.out.contains(QStringLiteral("--port <DEVICE>")));
    const ProgramRun version = runHeatboard({ QStringLiteral("--version") }, NoDesktop);
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_TRUE(version.out.startsWith(Version + u' ')) << version.out.toStdString();
    EXPECT_TRUE(version.err.isEmpty()) << version.err.toStdString();
}

TEST(HeatboardProgram, AnUnknownOptionIsRefusedWithTheUsage)
{
    QTemporaryDir dir;
    const QString root = dir.filePath(QStringLiteral("root"));
    const ProgramRun r = runHeatboard({ QStringLiteral("--root"), root, QStringLiteral("--rooot") }, {},
        { QStringLiteral("QT_QPA_PLATFORM=offscreen") });
    EXPECT_EQ(r.exitCode, ExitUsage);
    EXPECT_TRUE(r.out.isEmpty());
    EXPECT_TRUE(r.err.startsWith(QStringLiteral("heatboard: Unknown option 'rooot'.")))
        << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("Usage: heatboard [options]")));
    EXPECT_FALSE(QFileInfo::exists(root));
}

TEST(HeatboardProgram, WithoutAHomeFolderItSaysSoAndEnds)
{
    const bool topFolderBefore = QFileInfo::exists(QStringLiteral("/heatboard"));
    const ProgramRun r = runHeatboard({}, { QStringLiteral("HOME"), QStringLiteral("HEATBOARD_ROOT") },
        { QStringLiteral("QT_QPA_PLATFORM=offscreen") });
    EXPECT_EQ(r.exitCode, ExitNoHome);
    EXPECT_TRUE(r.err.contains(QStringLiteral("Heatboard needs a home folder for its data, or --root DIR")))
        << r.err.toStdString();
    if (!topFolderBefore) {
        EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/heatboard")));
    }
}

TEST(HeatboardProgram, WithoutADesktopItSaysSoAndEnds)
{
    QTemporaryDir dir;
    const QString root = dir.filePath(QStringLiteral("root"));
    const ProgramRun r = runHeatboard({ QStringLiteral("--root"), root }, NoDesktop);
    EXPECT_EQ(r.exitCode, ExitNoDisplay);
    EXPECT_TRUE(r.err.contains(QStringLiteral("Heatboard needs a graphical desktop"))) << r.err.toStdString();
    EXPECT_FALSE(r.err.contains(QStringLiteral("Reinstalling the application")));
    EXPECT_FALSE(QFileInfo::exists(root));
}

TEST(HeatboardProgram, ADisplayThatCannotBeReachedIsSaidInPlainWords)
{
    QTemporaryDir dir;
    const QString root = dir.filePath(QStringLiteral("root"));
    const ProgramRun r = runHeatboard({ QStringLiteral("--root"), root },
        { QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("QT_QPA_PLATFORM") },
        { QStringLiteral("DISPLAY=:97"), QStringLiteral("XAUTHORITY=/nonexistent") });
    EXPECT_EQ(r.exitCode, ExitNoDisplay);
    EXPECT_TRUE(r.err.contains(QStringLiteral("the display :97 cannot be reached"))) << r.err.toStdString();
    EXPECT_FALSE(r.err.contains(QStringLiteral("Reinstalling the application")));
    EXPECT_FALSE(QFileInfo::exists(root));
}

TEST(HeatboardProgram, ADataFolderInUseIsRefusedNamingItsHolder)
{
    test::TestRoot root;
    // A Heatboard on another PC sharing the folder: its lock is never taken to be stale.
    QFile lock(RootLock::lockPath(root.root()));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.write("4242\nheatboard\ntrackside-pc\n");
    lock.close();
    const ProgramRun r = runHeatboard({ QStringLiteral("--root"), root.root().root() }, {},
        { QStringLiteral("QT_QPA_PLATFORM=offscreen") });
    EXPECT_EQ(r.exitCode, ExitRootInUse);
    EXPECT_TRUE(
        r.err.contains(QStringLiteral("Another Heatboard is using the data folder ") + root.root().root()))
        << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("(process 4242 on trackside-pc)")));
    EXPECT_TRUE(r.err.contains(QDir::toNativeSeparators(RootLock::lockPath(root.root()))));
    // Nothing was touched: no seeded files, the lock as it was.
    EXPECT_FALSE(root.exists(QStringLiteral("system/setup.ini")));
    QFile after(RootLock::lockPath(root.root()));
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), QByteArray("4242\nheatboard\ntrackside-pc\n"));
}
