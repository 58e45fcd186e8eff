// The real program, which once its main menu shows opens Race Control, loads
// Groups 1-4 and starts the first heat, then says "racing" on stdout and
// waits, as the official's PC would with the cars on the track, for whatever
// ends it. Arguments are the program's own.
#include "app/AppMain.h"
#include "ui/ChildWindow.h"
#include "ui/ControlNames.h"
#include "ui/MainMenu.h"

#include <QAbstractButton>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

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

} // namespace

int main(int argc, char **argv)
{
    return hb::runHeatboard(argc, argv, [](hb::MainMenu &menu) {
        // Not from inside the menu's first paint.
        QTimer::singleShot(0, &menu, [&menu] { startHeat(menu); });
    });
}
