#pragma once

// A racing day on the race console with the audience display open on one of
// the offscreen screens of screens.json, for the display's tests.

#include "ui/AudienceDisplay.h"
#include "ui/DayWindows.h"

#include "support/ConsoleFixture.h"
#include "support/ManualTimerSource.h"

#include <QScreen>

#include <array>
#include <map>

namespace hb::test {

QScreen *screenNamed(const QString &name);

class AudienceDay {
public:
    enum class Racers { Groups, OpenClass };
    explicit AudienceDay(const QString &screen, Racers racers = Racers::Groups);

    // The label's whole text (as fitted it may be cut short), empty when it is hidden.
    QString shown(QLatin1StringView name) const;
    QString slot(const std::array<QLatin1StringView, 3> &names, int slot) const
    {
        return shown(names[size_t(slot - 1)]);
    }
    AudienceDisplay *display() const { return windows->displayIfMade(); }
    AudienceView &view() { return f.context.audience(); }

    // One heat: each racer's car home at his time, then the controller's "*".
    void race(const std::map<int, int> &msByCar);
    // The recording step that is due.
    bool record();
    int heatCount() const;
    int currentHeat() const;
    // Every heat left of the programme on the console.
    void raceToTheEnd(const std::map<int, int> &msByCar);
    bool fireView(const char *timer) { return timers.fire(QString::fromLatin1(timer)); }

    ConsoleFixture f;
    ManualTimerSource timers;
    RaceControlWindow *console = nullptr;
    DayWindows *windows = nullptr;
};

// Times of the day: car k home at 2.50 + k/50 s; cars 5 and 6 of Group 2 tie.
std::map<int, int> regularTimes();

// Each shown label's text fits its rectangle whole, and the label lies on the display.
void expectNothingCut(const AudienceDisplay *d, const char *state);

} // namespace hb::test
