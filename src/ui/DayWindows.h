#pragma once

#include "event/TrackDay.h"

#include <QObject>
#include <QPointer>

namespace hb {

class AudienceControl;
class AudienceDisplay;
class StandingsWindow;
class TrackWindow;

// The audience display, the window that places it, the standings window and
// the Track window:
// one of each per program, opened from the main menu and the race console
// alike, and kept with the audience model so both reach the same windows.
class DayWindows : public QObject {
    Q_OBJECT
public:
    static DayWindows &of(TrackDay &context);
    ~DayWindows() override;

    AudienceControl &control();
    StandingsWindow &standings();
    TrackWindow &track();
    // The display, made on first use (not shown).
    AudienceDisplay &display();
    AudienceDisplay *displayIfMade() const;

    // Opens the window that puts the display on a screen.
    void showControl();
    void showStandings();
    void showTrack();

private:
    explicit DayWindows(TrackDay &context, QObject *parent);

    TrackDay &m_ctx;
    QPointer<AudienceControl> m_control;
    QPointer<AudienceDisplay> m_display;
    QPointer<StandingsWindow> m_standings;
    QPointer<TrackWindow> m_track;
};

} // namespace hb
