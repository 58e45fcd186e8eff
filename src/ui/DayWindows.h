#pragma once

#include "event/AppContext.h"

#include <QObject>
#include <QPointer>

namespace hb {

class AudienceControl;
class AudienceDisplay;
class StandingsWindow;

// The audience display, the window that places it and the standings window:
// one of each per program, opened from the main menu and the race console
// alike, and kept with the audience model so both reach the same windows.
class DayWindows : public QObject {
    Q_OBJECT
public:
    static DayWindows &of(AppContext &context);
    ~DayWindows() override;

    AudienceControl &control();
    StandingsWindow &standings();
    // The display, made on first use (not shown).
    AudienceDisplay &display();
    AudienceDisplay *displayIfMade() const;

    // Opens the window that puts the display on a screen.
    void showControl();
    void showStandings();

private:
    explicit DayWindows(AppContext &context, QObject *parent);

    AppContext &m_ctx;
    QPointer<AudienceControl> m_control;
    QPointer<AudienceDisplay> m_display;
    QPointer<StandingsWindow> m_standings;
};

} // namespace hb
