#include "ui/DayWindows.h"

#include "event/TrackDay.h"
#include "event/audience/AudienceView.h"
#include "ui/AudienceControl.h"
#include "ui/AudienceDisplay.h"
#include "ui/PhoneQrPage.h"
#include "ui/Printable.h"
#include "ui/PrintedText.h"
#include "ui/ResultsPrinting.h"
#include "ui/StandingsWindow.h"
#include "ui/TrackWindow.h"
#include "web/PhoneFeed.h"

namespace hb {

DayWindows::DayWindows(TrackDay &context, QObject *parent)
    : QObject(parent)
    , m_ctx(context)
{
}

DayWindows::~DayWindows()
{
    // Top-level windows of their own: they end with the model they show.
    delete m_control.data();
    delete m_display.data();
    delete m_standings.data();
    delete m_track.data();
}

DayWindows &DayWindows::of(TrackDay &context)
{
    AudienceView &view = audienceView(context);
    if (auto *w = view.findChild<DayWindows *>(QString(), Qt::FindDirectChildrenOnly))
        return *w;
    return *new DayWindows(context, &view);
}

AudienceDisplay &DayWindows::display()
{
    if (!m_display) {
        m_display = new AudienceDisplay(audienceView(m_ctx));
        // The page for phones lies over the display when its turn comes.
        new PhoneQrPage(audienceView(m_ctx), phoneFeed(m_ctx), m_display);
    }
    return *m_display;
}

AudienceDisplay *DayWindows::displayIfMade() const
{
    return m_display;
}

AudienceControl &DayWindows::control()
{
    if (!m_control)
        m_control = new AudienceControl(m_ctx, *this);
    return *m_control;
}

StandingsWindow &DayWindows::standings()
{
    if (!m_standings) {
        m_standings = new StandingsWindow(audienceView(m_ctx));
        // Printed as shown, provisional figures and their label included.
        m_standings->setPrintHandler([this](const Report &shown, QWidget *window) {
            openPrintPreview(window, printableReport(shown, pageHeading(m_ctx)));
        });
        m_standings->setRacerSource([this](const QString &entrant) -> std::optional<RacerDay> {
            const DayResults day = readDayResults(m_ctx.work(), groupsFinal(m_ctx));
            if (const RacerDay *racer = day.racer(entrant))
                return *racer;
            return std::nullopt;
        });
    }
    return *m_standings;
}

TrackWindow &DayWindows::track()
{
    if (!m_track)
        m_track = new TrackWindow(m_ctx);
    return *m_track;
}

void DayWindows::showTrack()
{
    TrackWindow &t = track();
    t.show();
    t.raise();
}

void DayWindows::showControl()
{
    AudienceControl &c = control();
    c.show();
    c.raise();
}

void DayWindows::showStandings()
{
    StandingsWindow &s = standings();
    s.show();
    s.raise();
}

} // namespace hb
