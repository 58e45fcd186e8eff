#include "app/Startup.h"

#include "app/DemoEvent.h"
#include "event/day/RacingDay.h"
#include "event/registry/CarNumber.h"
#include "event/registry/NameCharacters.h"
#include "files/DataFiles.h"
#include "files/DataTree.h"
#include "files/RaceDayLog.h"
#include "files/RootWriteCheck.h"
#include "track/TrackLog.h"
#include "track/protocol/TimerSettings.h"
#include "ui/MainMenu.h"

#include <QDir>

namespace hb {

namespace {
// Qt would put the data at /heatboard; a folder at the top of the disk is no place for it.
Error noHome(const QString &home)
{
    return Error { {},
        QStringLiteral("Heatboard needs a home folder for its data, or --root DIR (%1).")
            .arg(home.isEmpty() ? QStringLiteral("HOME is not set")
                                : QStringLiteral("HOME is %1, the top of the disk").arg(home)) };
}

// HOME=/ (a service account, a rescue shell) is no home: the data would land
// at the top of the disk.
QString usableHome()
{
    const QString home = qEnvironmentVariable("HOME");
    return home.isEmpty() || QDir::cleanPath(QDir(home).absolutePath()) == QDir::rootPath() ? QString()
                                                                                            : home;
}
} // namespace

Result<StartupOptions> startupOptions(const CommandLine &commandLine)
{
    StartupOptions o;
    o.portOverride = commandLine.port;
    o.demo = commandLine.demo;
    const QString env = qEnvironmentVariable("HEATBOARD_ROOT");
    const QString home = usableHome();
    if (o.demo && home.isEmpty() && qEnvironmentVariableIsEmpty("XDG_CACHE_HOME"))
        return noHome(qEnvironmentVariable("HOME"));
    if (o.demo) // never the official's own data, whatever --root says
        o.root = DataRoot(demoRootPath());
    else if (!commandLine.root.isEmpty())
        o.root = DataRoot(QDir(commandLine.root).absolutePath());
    else if (!env.isEmpty())
        o.root = DataRoot(QDir(env).absolutePath());
    else if (!home.isEmpty())
        o.root = DataRoot(QDir(home).absolutePath() + QStringLiteral("/heatboard"));
    else
        return noHome(qEnvironmentVariable("HOME"));
    return o;
}

Result<StartupOptions> parseStartupOptions(const QStringList &arguments)
{
    return startupOptions(parseCommandLine(arguments));
}

QStringList prepareContext(TrackDay &context, const StartupOptions &options)
{
    context.root = options.root;
    QStringList problems;
    if (options.demo) {
        Result<DataRoot> demo = prepareDemoEvent(options.root);
        if (demo)
            context.root = *demo;
        else
            problems.append(demo.error().text());
    }
    const Status writable = checkRootWritable(context.root);
    context.rootWritable = writable.ok();
    context.rootProblem = writable ? QString() : rootNotWritableMessage(context.root, writable.error());
    if (writable) {
        removeInterruptedSaves(context.root);
        for (const Error &e : seedDataTree(context.root, context.clock->now()))
            problems.append(e.text());
        problems += convertEditorSavedFiles(context.root);
        const QString logPath = context.root.data(files::raceDayLog);
        if (!RaceDayLog::instance().open(logPath))
            problems.append(
                QStringLiteral("The race-day log %1 cannot be written (%2); racing goes on without it.")
                    .arg(QDir::toNativeSeparators(logPath), RaceDayLog::instance().error()));
    } else {
        // Seeding could only fail file by file; one plain word says it all.
        problems.append(context.rootProblem);
    }
    problems += registryCarNumberProblems(context.root); // to be put right before racing
    problems += registryNameProblems(context.root); // racing is held up until they are mended
    context.site = readSiteConfig(context.root.data(files::siteSettings));
    // The racing day is made now, with what the day holds for good, so that
    // every window places the standings as the day does before Race Control opens.
    context.racingDay().takeDayFacts();
    // --port, else the timer's own settings, else setup.ini.
    const TimerSettings timer = loadTimerSettings(context.root.data(files::timerSettings));
    const QString timerDevice = timer.device;
    if (!timer.problem.isEmpty())
        problems.append(timer.problem);
    QString notRecorded;
    if (timer.recordTraffic && !startTrafficRecording(context.root.data(files::timerTraffic), &notRecorded))
        problems.append(notRecorded);
    if (!options.portOverride.isEmpty()) {
        context.serialPort = options.portOverride;
        context.serialPortSource = TrackDay::PortSource::CommandLine;
    } else if (!timerDevice.isEmpty()) {
        context.serialPort = timerDevice;
        context.serialPortSource = TrackDay::PortSource::TimerSettings;
    } else {
        context.serialPort = context.site.serialPort;
        context.serialPortSource = TrackDay::PortSource::SiteSettings;
    }
    return problems;
}

void loadAtStart(const TrackDay &context, MainMenu &menu)
{
    if (context.site.simulate)
        menu.loadRaceControlHidden();
}

} // namespace hb
