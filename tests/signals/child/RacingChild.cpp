// The real program, which once its main menu shows opens Race Control, loads
// Groups 1-4 and starts the first heat, then says "racing" on stdout and
// waits, as the official's PC would with the cars on the track, for whatever
// ends it. With --ask-to-clear first it opens Set-Up instead and presses Clear
// Race Results, says "asking" once the question is up and leaves it
// unanswered. With --at-menu first it only says "menu" once the main menu
// shows. The other arguments are the program's own.
#include "app/AppMain.h"
#include "ui/ChildWindow.h"
#include "ui/ControlNames.h"
#include "ui/MainMenu.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

QAbstractButton *button(QWidget *window, QLatin1StringView name)
{
    return window ? window->findChild<QAbstractButton *>(name) : nullptr;
}

void fail(const char *what)
{
    std::fprintf(stderr, "racing child: %s\n", what);
    std::fflush(stderr);
    std::_Exit(70);
}

void startHeat(hb::MainMenu &menu)
{
    QAbstractButton *open = button(&menu, hb::names::mainMenu::openRaceControl);
    if (!open)
        fail("no Race Control button");
    open->click();
    QWidget *console = menu.raceControlWindow();
    QAbstractButton *groups = button(console, hb::names::console::loadGroups);
    QAbstractButton *start = button(console, hb::names::console::startRace);
    QAbstractButton *cancel = button(console, hb::names::console::cancel);
    if (!groups || !start || !cancel)
        fail("no console controls");
    groups->click();
    if (!start->isEnabled())
        fail("START RACE is not enabled after GROUPS 1-4");
    start->click();
    // The heat runs on the console's own timers; say so once it is on the track.
    auto *watch = new QTimer(console);
    QObject::connect(watch, &QTimer::timeout, console, [watch, start, cancel] {
        if (cancel->isEnabled() && !start->isEnabled()) {
            watch->stop();
            std::printf("racing\n");
            std::fflush(stdout);
        }
    });
    watch->start(10);
}

void askToClear(hb::MainMenu &menu)
{
    QAbstractButton *open = button(&menu, hb::names::mainMenu::openSetup);
    if (!open)
        fail("no Set-Up button");
    open->click();
    QAbstractButton *clear = button(menu.setupWindow(), hb::names::setup::clearResults);
    if (!clear || !clear->isEnabled())
        fail("no Clear Race Results button to press");
    // The question's own loop runs from the click on; say so once it is up.
    auto *watch = new QTimer(&menu);
    QObject::connect(watch, &QTimer::timeout, &menu, [watch] {
        if (QApplication::activeModalWidget()) {
            watch->stop();
            std::printf("asking\n");
            std::fflush(stdout);
        }
    });
    watch->start(10);
    clear->click();
}

} // namespace

void sayShown()
{
    std::printf("menu\n");
    std::fflush(stdout);
}

enum class Mode { Race, AskToClear, AtMenu };

int main(int argc, char **argv)
{
    Mode mode = Mode::Race;
    if (argc > 1 && std::strcmp(argv[1], "--ask-to-clear") == 0)
        mode = Mode::AskToClear;
    else if (argc > 1 && std::strcmp(argv[1], "--at-menu") == 0)
        mode = Mode::AtMenu;
    std::vector<char *> arguments { argv[0] };
    for (int i = mode == Mode::Race ? 1 : 2; i <= argc; ++i)
        arguments.push_back(argv[i]); // argv[argc] is the closing null
    return hb::runHeatboard(int(arguments.size() - 1), arguments.data(), [mode](hb::MainMenu &menu) {
        // Not from inside the menu's first paint.
        QTimer::singleShot(0, &menu, [&menu, mode] {
            switch (mode) {
            case Mode::Race: startHeat(menu); break;
            case Mode::AskToClear: askToClear(menu); break;
            case Mode::AtMenu: sayShown(); break;
            }
        });
    });
}
