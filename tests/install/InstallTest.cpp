// `cmake --install` into a temporary prefix, and what a desktop, a software
// centre and man make of the installed files.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Installs the built program once into a temporary prefix and examines it from outside, with
// desktop-file-validate, appstreamcli, man, gzip and the installed programs themselves. run()
// starts a tool and hands back its exit code and output. SetUpTestSuite() does the install and
// keeps its outcome in static members, and SetUp() stops a case, showing the install's own output,
// when it failed. The tests then find files with path() and compare them with the project's
// version or with DesktopId.
const QString DesktopId = QStringLiteral("org.heatboard.Heatboard");

struct Ran {
    int exitCode = -1;
    QString out; // stdout and stderr together
};

// An environment entry is a NAME=value pair added to the system's own variables. Only the first =
// divides it: A=b=c sets A to b=c.
Ran run(const QString &program, const QStringList &arguments, const QStringList &environment = {})
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    if (!environment.isEmpty()) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const QString &pair : environment)
            env.insert(pair.section(u'=', 0, 0), pair.section(u'=', 1));
        p.setProcessEnvironment(env);
    }
    p.start(program, arguments);
    // A tool still running after 60 s is killed. That counts as a crash exit, so the exit code
    // becomes -1 and a check for 0 fails.
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
    }
    return { p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
        QString::fromLocal8Bit(p.readAll()) };
}

// A file that cannot be opened gives an empty text, so the caller's contains() and startsWith()
// checks are what fail.
QString readText(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// One install for the suite: its cases only read what was put in place, and
// the program alone is over a hundred megabytes to copy.
class Installed : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // On the heap so that TearDownTestSuite() decides when the copy is removed from disk, not
        // the end of the process.
        s_prefix = new QTemporaryDir;
        if (!s_prefix->isValid())
            return;
        const Ran install = run(QStringLiteral(CMAKE_COMMAND_PATH),
            { QStringLiteral("--install"), QStringLiteral(BUILD_DIR), QStringLiteral("--prefix"), prefix() });
        s_installed = install.exitCode == 0;
        s_installOutput = install.out;
    }
    static void TearDownTestSuite()
    {
        delete s_prefix;
        s_prefix = nullptr;
    }
    void SetUp() override
    {
        ASSERT_TRUE(s_prefix && s_prefix->isValid());
        ASSERT_TRUE(s_installed) << s_installOutput.toStdString();
    }
    static QString prefix() { return s_prefix->path(); }
    static QString path(const QString &relative) { return s_prefix->filePath(relative); }

private:
    static inline QTemporaryDir *s_prefix = nullptr;
    static inline bool s_installed = false;
    static inline QString s_installOutput;
};

} // namespace

TEST_F(Installed, TheMenuEntryIsValidAndStartsTheInstalledProgram)
{
    const QString entry
        = path(QStringLiteral("share/applications/") + DesktopId + QStringLiteral(".desktop"));
    const Ran check = run(QStringLiteral("desktop-file-validate"), { entry });
    EXPECT_EQ(check.exitCode, 0) << check.out.toStdString();
    // The validator can exit with 0 and still print warnings, so its output has to be empty too.
    EXPECT_EQ(check.out, QString());
    const QString text = readText(entry);
    // The line breaks at both ends make the whole line match. Exec holds the full path under the
    // prefix, so it starts this copy and not one found through PATH.
    EXPECT_TRUE(text.contains(QStringLiteral("\nExec=\"%1\"\n").arg(path(QStringLiteral("bin/heatboard")))))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("\nIcon=heatboard\n")));
}

TEST_F(Installed, TheSoftwareCentresDescriptionIsValidAndNamesTheMenuEntry)
{
    const QString metainfo
        = path(QStringLiteral("share/metainfo/") + DesktopId + QStringLiteral(".metainfo.xml"));
    // --no-net keeps the validator from trying the addresses in the file, so the test needs no
    // network.
    const Ran check = run(
        QStringLiteral("appstreamcli"), { QStringLiteral("validate"), QStringLiteral("--no-net"), metainfo });
    EXPECT_EQ(check.exitCode, 0) << check.out.toStdString();
    const QString text = readText(metainfo);
    EXPECT_TRUE(text.contains(QStringLiteral("<id>%1</id>").arg(DesktopId)));
    EXPECT_TRUE(text.contains(
        QStringLiteral("<launchable type=\"desktop-id\">%1.desktop</launchable>").arg(DesktopId)));
    // The text ends at the version's closing quote: a longer version that begins the same does not
    // match, while more attributes may follow.
    EXPECT_TRUE(text.contains(
        QStringLiteral("<release version=\"%1\"").arg(QStringLiteral(HEATBOARD_PROJECT_VERSION))));
}

TEST_F(Installed, TheManPagesRenderWithoutWarnings)
{
    for (const QString &page : { QStringLiteral("heatboard"), QStringLiteral("heatboard-tracksim") }) {
        SCOPED_TRACE(page.toStdString());
        const QString file = path(QStringLiteral("share/man/man1/%1.1.gz").arg(page));
        // man's --warnings passes groff's complaints (bad requests, lines it cannot fit) to stderr.
        const Ran shown
            = run(QStringLiteral("man"), { QStringLiteral("--warnings"), QStringLiteral("-l"), file },
                { QStringLiteral("MANWIDTH=80"), QStringLiteral("MAN_KEEP_STDERR=1") });
        EXPECT_EQ(shown.exitCode, 0) << shown.out.toStdString();
        EXPECT_TRUE(shown.out.startsWith(page.toUpper() + QStringLiteral("(1)"))) << shown.out.toStdString();
        EXPECT_FALSE(shown.out.contains(QStringLiteral("warning"))) << shown.out.toStdString();
        EXPECT_TRUE(shown.out.contains(QStringLiteral(HEATBOARD_PROJECT_VERSION)));
    }
}

TEST_F(Installed, TheHeatboardPageHasEveryOptionAndExitCodeTheProgramLists)
{
    const Ran help = run(path(QStringLiteral("bin/heatboard")), { QStringLiteral("--help") });
    const Ran page = run(QStringLiteral("man"),
        { QStringLiteral("-l"), path(QStringLiteral("share/man/man1/heatboard.1.gz")) },
        { QStringLiteral("MANWIDTH=200") });
    ASSERT_EQ(help.exitCode, 0);
    // A dash counts only at the start or after white space: "-h, --help" gives -h and --help,
    // while "read-only" gives nothing.
    static const QRegularExpression option(QStringLiteral("(?:^|\\s)(--?[a-z]+)"));
    // Cuts from after "Options:" to the first blank line, so that a dash word elsewhere in the
    // help is not taken for an option.
    const QString options
        = help.out.section(QStringLiteral("Options:"), 1).section(QStringLiteral("\n\n"), 0, 0);
    int count = 0;
    for (auto it = option.globalMatch(options); it.hasNext(); ++count) {
        const QString name = it.next().captured(1);
        EXPECT_TRUE(page.out.contains(name)) << name.toStdString();
    }
    // Without this the loop would pass on a help text in which no option was found.
    EXPECT_GE(count, 7); // -h --help -v --version --root --port --demo
    // Exit codes are the help lines with two spaces, one digit and two more spaces. The page may
    // indent them differently, so there any white space will do.
    static const QRegularExpression exitLine(
        QStringLiteral("^  (\\d)  "), QRegularExpression::MultilineOption);
    const QString exitStatus
        = page.out.section(QStringLiteral("EXIT STATUS"), 1).section(QStringLiteral("SIGNALS"), 0, 0);
    for (auto it = exitLine.globalMatch(help.out); it.hasNext();) {
        const QString code = it.next().captured(1);
        EXPECT_TRUE(exitStatus.contains(
            QRegularExpression(QStringLiteral("^\\s+%1\\s").arg(code), QRegularExpression::MultilineOption)))
            << "exit code " << code.toStdString();
    }
}

TEST_F(Installed, TheIconIsThereAtEverySize)
{
    for (int size : { 16, 22, 24, 32, 48, 64, 128, 256 }) {
        SCOPED_TRACE(size);
        // One arg() fills both %1 places: 48 gives 48x48.
        const QImage icon(path(QStringLiteral("share/icons/hicolor/%1x%1/apps/heatboard.png").arg(size)));
        ASSERT_FALSE(icon.isNull());
        EXPECT_EQ(icon.size(), QSize(size, size));
        EXPECT_TRUE(icon.hasAlphaChannel()); // the rounded corners show the panel behind
    }
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("share/icons/hicolor/scalable/apps/heatboard.svg"))));
}

TEST_F(Installed, TheInstalledProgramsRun)
{
    const Ran version = run(path(QStringLiteral("bin/heatboard")), { QStringLiteral("--version") });
    EXPECT_EQ(version.exitCode, 0) << version.out.toStdString();
    // The space after the version keeps a longer number that begins the same from matching.
    EXPECT_TRUE(version.out.startsWith(
        QStringLiteral("Heatboard %1 ").arg(QStringLiteral(HEATBOARD_PROJECT_VERSION))))
        << version.out.toStdString();
    const Ran simulator = run(path(QStringLiteral("bin/heatboard-tracksim")), { QStringLiteral("--help") });
    EXPECT_EQ(simulator.exitCode, 0) << simulator.out.toStdString();
    EXPECT_TRUE(simulator.out.contains(QStringLiteral("--heats")));
}

TEST_F(Installed, TheLicenceAndChangelogAreWhereDebianLooks)
{
    const QString copyright = readText(path(QStringLiteral("share/doc/heatboard/copyright")));
    EXPECT_TRUE(copyright.startsWith(
        QStringLiteral("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n")));
    EXPECT_TRUE(copyright.contains(QStringLiteral("\nLicense: GPL-3+\n")));
    EXPECT_TRUE(copyright.contains(QStringLiteral("/usr/share/common-licenses/GPL-3")));
    const Ran changelog = run(QStringLiteral("gzip"),
        { QStringLiteral("-dc"), path(QStringLiteral("share/doc/heatboard/changelog.Debian.gz")) });
    // The hyphen after the version begins the Debian revision, so any revision of this version
    // will do.
    EXPECT_TRUE(changelog.out.startsWith(
        QStringLiteral("heatboard (%1-").arg(QStringLiteral(HEATBOARD_PROJECT_VERSION))))
        << changelog.out.toStdString();
}
