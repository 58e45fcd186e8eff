#include "app/AppMain.h"

#include "app/CommandLine.h"
#include "app/Startup.h"
#include "app/TerminationSignals.h"
#include "files/RaceDayLog.h"
#include "files/RootLock.h"
#include "files/RootWriteCheck.h"
#include "track/TrafficLine.h"
#include "ui/ControlNames.h"
#include "ui/MainMenu.h"
#include "ui/ProgramWide.h"
#include "ui/Windows.h"

#include <QApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QMessageBox>

#include <csignal>
#include <cstdio>
#include <memory>
#include <vector>

namespace hb {

namespace {

void print(std::FILE *to, const QString &text)
{
    std::fputs(text.toLocal8Bit().constData(), to);
    if (!text.endsWith(u'\n'))
        std::fputc('\n', to);
    std::fflush(to);
}

// On stderr always; in a box too where a person can see one (a program
// started from the desktop menu has no terminal).
void refuse(const QString &text)
{
    print(stderr, text);
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
        return;
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Heatboard"), text, QMessageBox::Ok);
    box.setObjectName(names::startUp::refusedBox);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

// Takes the data folder for this program when it can be written (a folder
// that cannot be written cannot be harmed by a second program either).
// Returns false with the words when another Heatboard holds it.
bool claim(const DataRoot &root, std::unique_ptr<RootLock> &lock, QStringList &problems, QString &refusal)
{
    lock.reset();
    if (!checkRootWritable(root))
        return true; // the start-up problems say so
    auto l = std::make_unique<RootLock>(root);
    switch (l->tryLock()) {
    case RootLock::Outcome::Taken: lock = std::move(l); return true;
    case RootLock::Outcome::HeldByAnother: refusal = l->refusal(); return false;
    case RootLock::Outcome::Failed: problems.append(l->refusal()); return true;
    }
    return true;
}

void displayFailureHandler(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type != QtFatalMsg) {
        std::fprintf(stderr, "%s\n", qPrintable(message));
        return;
    }
    const QString display = qEnvironmentVariable("WAYLAND_DISPLAY", qEnvironmentVariable("DISPLAY"));
    std::fprintf(stderr,
        "Heatboard needs a graphical desktop, and the display %s cannot be reached: "
        "Qt could not start its windows there.\nStart it from the desktop, or in a terminal of the "
        "desktop session. \"heatboard --help\" and \"heatboard --version\" work without one.\n",
        qPrintable(display.isEmpty() ? QStringLiteral("named by QT_QPA_PLATFORM") : display));
    std::fflush(stderr);
    std::_Exit(ExitNoDisplay);
}

} // namespace

int runHeatboard(int argc, char **argv, const std::function<void(MainMenu &)> &menuShown)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const CommandLine commandLine = parseCommandLine(arguments);
    switch (commandLine.outcome) {
    case CommandLine::Outcome::Help:
    case CommandLine::Outcome::Version: print(stdout, commandLine.message); return ExitOk;
    case CommandLine::Outcome::Error: print(stderr, commandLine.message); return ExitUsage;
    case CommandLine::Outcome::Run: break;
    }
    const Result<StartupOptions> options = startupOptions(commandLine);
    if (!options) {
        print(stderr, options.error().text());
        return ExitNoHome;
    }
    if (const QString missing = missingDisplayMessage(commandLine); !missing.isEmpty()) {
        print(stderr, missing);
        return ExitNoDisplay; // before Qt, which would abort with words of its own
    }

    // QApplication reads Qt's own options; the arrays live as long as it does.
    std::vector<QByteArray> qtArgumentBytes;
    for (const QString &a : commandLine.qtArguments)
        qtArgumentBytes.push_back(a.toLocal8Bit());
    std::vector<char *> qtArgv;
    for (QByteArray &a : qtArgumentBytes)
        qtArgv.push_back(a.data());
    qtArgv.push_back(nullptr);
    int qtArgc = int(qtArgumentBytes.size());
    // A display that is named but cannot be reached (no X server behind
    // DISPLAY, a closed ssh session) makes Qt abort with advice about
    // reinstalling; the official gets plain words and a clear exit code instead.
    const QtMessageHandler qtHandler = qInstallMessageHandler(displayFailureHandler);
    QApplication app(qtArgc, qtArgv.data());
    qInstallMessageHandler(qtHandler);
    QApplication::setApplicationName(QStringLiteral("Heatboard"));
    QApplication::setApplicationVersion(heatboardVersion());
    // Ties the windows to the installed menu entry, so the desktop shows its icon.
    QApplication::setDesktopFileName(QStringLiteral("org.heatboard.Heatboard"));
    // Logout, shutdown and Ctrl+C end the program as Exit does. The loop is
    // told to end first, so that no question a closing window might ask waits
    // for an answer (a dialog opened now returns at once); then every window
    // closes as at Exit. The day's state is on disk after every change.
    TerminationSignals terminationSignals;
    QObject::connect(&terminationSignals, &TerminationSignals::received, &app, [](int signalNumber) {
        RaceDayLog::instance().write(problemLine(QDateTime::currentDateTime(),
            signalNumber == SIGINT ? QStringLiteral("Heatboard ends on SIGINT (Ctrl+C).")
                                   : QStringLiteral("Heatboard ends on SIGTERM.")));
        QCoreApplication::exit(ExitOk);
        QApplication::closeAllWindows();
    });

    QStringList lockProblems;
    QString refusal;
    std::unique_ptr<RootLock> lock;
    // The sample event's folder is emptied at start, and must hold nothing
    // else before that: only look whether another demo holds it.
    const bool claimNow = !options->demo || QFileInfo::exists(RootLock::lockPath(options->root));
    if (claimNow && !claim(options->root, lock, lockProblems, refusal)) {
        refuse(refusal);
        return ExitRootInUse;
    }
    if (options->demo) {
        lock.reset(); // its lock file goes with the folder; taken again below
        lockProblems.clear();
    }

    // The program's one racing day: every window is handed it.
    TrackDay context;
    QStringList problems = prepareContext(context, *options);
    if (options->demo && !claim(context.root, lock, lockProblems, refusal)) {
        refuse(refusal);
        return ExitRootInUse;
    }
    context.keepLock(std::move(lock));
    problems.append(lockProblems);
    if (!terminationSignals.isActive())
        problems.append(terminationSignals.problem());
    // What the official is told at start is kept in the race-day log too.
    for (const QString &problem : std::as_const(problems))
        RaceDayLog::instance().write(problemLine(context.clock->now(), problem));

    // Every start rebuilds the rosters and heat schedules from the registry,
    // before any window (Set-Up shows what the load said when it opens).
    context.loadRegistry();
    useProgramWide(context, app);

    MainMenu menu(context, standardWindows(), problems);
    loadAtStart(context, menu);
    if (menuShown)
        QObject::connect(&menu, &MainMenu::shownOnScreen, &menu, [&menu, &menuShown] { menuShown(menu); });
    menu.writeManualOnceShown();
    menu.show();
    return app.exec();
}

} // namespace hb
