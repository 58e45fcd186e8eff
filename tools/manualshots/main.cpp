// heatboard-manualshots: opens the program's real windows on the sample event,
// drives them as an official would (a heat raced in simulate mode) and saves a
// picture of each into the manual's folder.

#include "app/Startup.h"
#include "event/stats/MadeUpDay.h"
#include "files/DataTree.h"
#include "ui/ChildWindow.h"
#include "ui/DocumentIcon.h"
#include "ui/FileViewer.h"
#include "ui/MainMenu.h"
#include "ui/RaceControlWindow.h"
#include "ui/TrackWindow.h"
#include "ui/Windows.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCommandLineParser>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <functional>

using namespace hb;

namespace {

QString g_out;
int g_failures = 0;

void say(const QString &text)
{
    std::fprintf(stderr, "manualshots: %s\n", qPrintable(text));
}

// Lets the windows run (timers, layout, painting) for a while.
void pause(int ms)
{
    QDeadlineTimer until(ms);
    while (!until.hasExpired()) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
}

bool waitFor(const std::function<bool()> &condition, int ms)
{
    QDeadlineTimer until(ms);
    while (!until.hasExpired()) {
        if (condition())
            return true;
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return condition();
}

bool press(QWidget *window, const QString &name)
{
    auto *b = window ? window->findChild<QAbstractButton *>(name) : nullptr;
    if (!b || !b->isEnabled()) {
        say(QStringLiteral("no enabled button %1 on %2")
                .arg(name, window ? window->objectName() : QStringLiteral("?")));
        ++g_failures;
        return false;
    }
    b->click();
    pause(150);
    return true;
}

QString textOf(QWidget *window, const QString &name)
{
    if (!window)
        return {};
    if (auto *e = window->findChild<QLineEdit *>(name))
        return e->text();
    if (auto *l = window->findChild<QLabel *>(name))
        return l->text();
    return {};
}

// ready: a state to wait for just before the picture (a blinking label).
void shoot(QWidget *window, const QString &file, const std::function<bool()> &ready = {})
{
    if (!window || !window->isVisible()) {
        say(QStringLiteral("cannot photograph %1: the window is not open").arg(file));
        ++g_failures;
        return;
    }
    window->raise();
    window->activateWindow();
    pause(300);
    if (ready && !waitFor(ready, 2000))
        say(QStringLiteral("%1: the window never showed what the picture is for").arg(file));
    const QString path = g_out + u'/' + file;
    if (!window->grab().save(path)) {
        say(QStringLiteral("could not save %1").arg(path));
        ++g_failures;
        return;
    }
    say(QStringLiteral("saved %1 (%2 x %3)").arg(path).arg(window->width()).arg(window->height()));
}

QWidget *leave(QWidget *window)
{
    if (window) {
        if (auto *exit = window->findChild<QAbstractButton *>(QStringLiteral("CMDExit"));
            exit && exit->isEnabled())
            exit->click();
        else
            window->close();
    }
    pause(300);
    return nullptr;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Heatboard"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Saves pictures of Heatboard's windows for the user manual."));
    parser.addHelpOption();
    const QCommandLineOption out(QStringLiteral("out"),
        QStringLiteral("Folder for the pictures (default docs)."), QStringLiteral("dir"),
        QStringLiteral("docs"));
    parser.addOption(out);
    parser.process(app);
    g_out = parser.value(out);
    QDir().mkpath(g_out);

    // The sample event, in a scratch folder of this run.
    QTemporaryDir scratch;
    TrackDay context;
    StartupOptions options;
    options.root = DataRoot(scratch.path() + QStringLiteral("/demo"));
    options.demo = true;
    const QStringList problems = prepareContext(context, options);
    for (const QString &p : problems)
        say(QStringLiteral("start-up: ") + p);

    WindowFactories windows = standardWindows();
    if (!windows.raceControl) // until the main menu opens it itself
        windows.raceControl = [](TrackDay &c) -> ChildWindow * { return new RaceControlWindow(c); };
    context.loadRegistry(); // as every start does, before any window
    MainMenu menu(context, windows, problems);
    loadAtStart(context, menu);
    menu.show();
    pause(800);
    shoot(&menu, QStringLiteral("main-menu.png"));

    // Set-Up, with the sample registry in its group lists.
    if (press(&menu, QStringLiteral("CMDSU"))) {
        QWidget *setup = menu.setupWindow();
        waitFor([&] { return setup && setup->isVisible(); }, 3000);
        pause(700);
        shoot(setup, QStringLiteral("setup-window.png"));
        leave(setup);
    }

    if (press(&menu, QStringLiteral("CMDCP"))) {
        QWidget *panel = menu.controlPanel();
        waitFor([&] { return panel && panel->isVisible(); }, 3000);
        pause(500);
        shoot(panel, QStringLiteral("test-panel.png"));
        leave(panel);
    }

    // Race Control: load Groups 1-4 and race the first heat with the simulator
    // buttons, lane 2 first, then lane 1, then lane 3.
    if (press(&menu, QStringLiteral("CMDRC"))) {
        QWidget *race = menu.raceControlWindow();
        waitFor([&] { return race && race->isVisible(); }, 3000);
        pause(500);
        if (press(race, QStringLiteral("CMDgrp14")) && press(race, QStringLiteral("CMDSRACE"))) {
            auto *cancel = race->findChild<QAbstractButton *>(QStringLiteral("CMDCancel"));
            // CANCEL comes on at the green light.
            if (!waitFor([&] { return cancel && cancel->isEnabled(); }, 5000))
                say(QStringLiteral("the start lights never reached green"));
            pause(2400);
            press(race, QStringLiteral("cmdTest2"));
            pause(90);
            press(race, QStringLiteral("cmdTest1"));
            pause(140);
            press(race, QStringLiteral("cmdTest3"));
            const bool over = waitFor(
                [&] {
                    return !textOf(race, QStringLiteral("Text3_1")).isEmpty()
                        && !textOf(race, QStringLiteral("Text3_2")).isEmpty()
                        && !textOf(race, QStringLiteral("Text3_3")).isEmpty();
                },
                5000);
            if (!over)
                say(QStringLiteral("the heat never showed its speeds"));
            // The WINNER label blinks: photograph it while it shows.
            auto *winner = race->findChild<QLabel *>(QStringLiteral("Label10"));
            shoot(race, QStringLiteral("race-console.png"), [&] { return winner && winner->isVisible(); });
            press(race, QStringLiteral("CMDTest4"));
            pause(500);
            // Once the heat is recorded, the results log in the file viewer.
            auto *lastHeat = race->findChild<QGroupBox *>(QStringLiteral("FrameLastHeat"));
            if (!waitFor([&] { return lastHeat && lastHeat->title() != QStringLiteral("Last Heat"); }, 5000))
                say(QStringLiteral("the heat was never recorded"));
            if (press(race, QStringLiteral("OLE1_RaceResults"))) {
                auto *icon = race->findChild<DocumentIcon *>(QStringLiteral("OLE1_RaceResults"));
                QWidget *viewer = icon ? icon->viewer() : nullptr;
                waitFor([&] { return viewer && viewer->isVisible(); }, 3000);
                shoot(viewer, QStringLiteral("file-viewer.png"));
                if (viewer)
                    viewer->close();
            }
            // The audience display keeps the heat's result up, with the next
            // heats on deck; on one screen it opens as a window of its own,
            // here given a projector's 1280x720.
            if (press(race, QStringLiteral("CMDAudience"))) {
                QWidget *control = nullptr;
                for (QWidget *w : QApplication::topLevelWidgets()) {
                    if (w->objectName() == QLatin1String("AudienceControl"))
                        control = w;
                }
                shoot(control, QStringLiteral("audience-control.png"));
                if (control && press(control, QStringLiteral("AudienceShow"))) {
                    QWidget *display = nullptr;
                    for (QWidget *w : QApplication::topLevelWidgets()) {
                        if (w->objectName() == QLatin1String("AudienceDisplay"))
                            display = w;
                    }
                    if (display) {
                        display->resize(1280, 720);
                        pause(300);
                        shoot(display, QStringLiteral("audience-display.png"));
                        display->hide();
                    }
                    control->close();
                }
            }
            // Heat 2 with lane 3 never home: the heat check asks, and
            // "Re-run lanes..." ticks the lane to race again.
            if (press(race, QStringLiteral("CMDSRACE"))) {
                auto *cancel = race->findChild<QAbstractButton *>(QStringLiteral("CMDCancel"));
                if (!waitFor([&] { return cancel && cancel->isEnabled(); }, 5000))
                    say(QStringLiteral("the start lights never reached green"));
                pause(2300);
                press(race, QStringLiteral("cmdTest2"));
                pause(110);
                press(race, QStringLiteral("cmdTest1"));
                // The race clock runs out for lane 3 at 9.99.
                if (!waitFor([&] { return textOf(race, QStringLiteral("Text5_3")) == QLatin1String("9.99"); },
                        12000))
                    say(QStringLiteral("lane 3 never ran out of time"));
                pause(200);
                press(race, QStringLiteral("CMDTest4"));
                auto *rerun = race->findChild<QAbstractButton *>(QStringLiteral("QuestionChoice2"));
                if (!waitFor([&] { return rerun && rerun->isVisible(); }, 5000))
                    say(QStringLiteral("the heat was never asked about"));
                press(race, QStringLiteral("QuestionChoice2"));
                if (auto *lane3 = race->findChild<QAbstractButton *>(QStringLiteral("QuestionLane3")))
                    lane3->setChecked(true);
                pause(300);
                shoot(race, QStringLiteral("rerun-lanes.png"));
                press(race, QStringLiteral("QuestionRaceLanes"));
                pause(300);
            }
        }
        leave(race);
    }

    if (press(&menu, QStringLiteral("CMDResults"))) {
        QWidget *results = menu.resultsWindow();
        waitFor([&] { return results && results->isVisible(); }, 3000);
        pause(300);
        shoot(results, QStringLiteral("print-export.png"));
        leave(results);
    }

    // The Track window on a made-up day of 45 cars with lane 2 0.03 s slow
    // (the sample event has too few heats to show it), at its lane contrasts.
    {
        QTemporaryDir madeUp;
        TrackDay dayContext;
        dayContext.root = DataRoot(madeUp.path());
        seedDataTree(dayContext.root, QDateTime::currentDateTime());
        DayPlan plan;
        plan.seed = 11;
        plan.laneBias = { 0, 0.03, 0 };
        if (const Status written = writeMadeUpDay(dayContext.root, simulateDay(plan)); !written) {
            say(written.error().text());
            ++g_failures;
        }
        TrackWindow track(dayContext);
        track.show();
        pause(300);
        press(&track, QStringLiteral("TrackContrastPage"));
        shoot(&track, QStringLiteral("track-window.png"));
    }

    menu.close();
    if (g_failures)
        say(QStringLiteral("%1 step(s) failed; the pictures may be incomplete").arg(g_failures));
    return g_failures ? 1 : 0;
}
