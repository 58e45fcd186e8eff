#pragma once

#include "event/ConsoleDesk.h"
#include "event/core/DayWork.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace hb {

class AudienceView;
class ControllerLink;
class EquipmentTests;
struct EditOutcome;
class RegistryEditor;
class LinkKeeper;
class RaceConsole;
class RacingDay;
class RootLock;
class SiteSignals;
class TimerSetup;
class TimerSource;

// The racing day of one running program, made once at start-up (a test makes
// its own): the data folder and its lock, the clock, the site settings, the
// day's state and its steps (the racing day), the console model Race Control
// works, the audience view, the settings' signals and the one link to the
// track controller that Race Control and the Control Panel borrow. The windows are handed
// it and lay out, forward and show what it says.
class TrackDay {
private:
    // What the racing day's steps work on; its state is changed only by them
    // (windows read it through racingDay().state()).
    DayWork m_work;

public:
    TrackDay();
    ~TrackDay();
    TrackDay(const TrackDay &) = delete;
    TrackDay &operator=(const TrackDay &) = delete;

    // The data folder, the clock stamps come from, the site settings, the
    // crash points and the recorded heats in memory: the day's, named here.
    DataRoot &root = m_work.root;
    Clock *&clock = m_work.clock;
    SiteConfig &site = m_work.site;
    std::function<void(StepPoint)> &stepPoint = m_work.stepPoint;
    std::shared_ptr<ResultsMemory> &results = m_work.results;
    // All of it, for the views that read the day's files and results in memory.
    const DayWork &work() const { return m_work; }

    // The track controller's serial device: --port wins over setup.ini.
    QString serialPort = QStringLiteral("/dev/ttyS0");
    // Where serialPort came from.
    enum class PortSource { CommandLine, TimerSettings, SiteSettings };
    PortSource serialPortSource = PortSource::SiteSettings;
    // Whether the data folder could be written at start. When it cannot, no
    // heat can be recorded, so none should start; rootProblem says why in
    // words for the official (it is also among the main menu's problems).
    bool rootWritable = true;
    QString rootProblem;

    // The data folder's lock, held as long as the program runs.
    void keepLock(std::unique_ptr<RootLock> lock);

    // The day's steps and where it stands; made on first use, and kept.
    RacingDay &racingDay();
    // The registry as Set-Up edits it, with the rosters and heat schedules
    // rebuilt from it: loaded at start-up (loadRegistry), before any window,
    // else on first use.
    RegistryEditor &registry();
    // Reads the registry and rebuilds the rosters and heat schedules from it,
    // stamped now. What it said is kept for Set-Up to show when it opens.
    const EditOutcome &loadRegistry();
    // What the last load said; nullptr before the first.
    const EditOutcome *registryLoaded() const { return m_registryLoaded.get(); }
    // Set-Up opens afresh: the first time on start-up's load, each later time
    // on the registry read and the rosters rebuilt again (the file may have
    // been edited by hand since).
    void setUpOpens();
    // What the audience display and the standings window show; made on first use.
    AudienceView &audience();
    // An audience view on timers of a test's own, in place of the Qt timers.
    AudienceView &audienceOn(TimerSource *timers);
    // The audience view goes (a display on it must go first).
    void dropAudience();
    const AudienceView *audienceIfMade() const { return m_audience.get(); }
    // Tells the windows of settings changed while the program runs.
    SiteSignals &siteSignals();
    // The one link to the track controller on serialPort, lent to Race Control
    // and the Control Panel one at a time; made on first use (the port opens
    // at the first loan's first send).
    LinkKeeper &serialLink();

    // The console model, fresh each time Race Control opens (its heat, lights
    // and the timer's dialogue are the desk's, not the day's), and lent to the
    // racing day until Race Control closes. Its timers are made on the window
    // (their names are the window's), and go with it.
    // The program opens one Race Control at a time; a test that looks at two
    // windows at once gets a console for each, the day following the last.
    RaceConsole &openConsole(QObject &window);
    void closeConsole(RaceConsole &console);
    // The console the racing day follows; nullptr while Race Control is closed.
    RaceConsole *console() const;
    TimerSource *consoleTimers() const;
    // The console's timers: Qt timers unless a test gives a source of its own.
    void setConsoleTimers(std::function<TimerSource *(QObject &window)> make);
    // The finish-line timer for console, read afresh from the timer's files:
    // given to the console with its lane map, its line settings put on link,
    // and kept until the console closes. What it says (the problem, why
    // racing waits) is for Race Control to show.
    const TimerOnLine &fitTimer(RaceConsole &console, ControllerLink &link);
    // What Race Control keeps beside console while it is open (made with it).
    ConsoleDesk &desk(const RaceConsole &console);

    // The Control Panel's models on its loan of the link: the equipment tests,
    // and the timer's set-up with the Qt timers it waits on, made on the panel
    // (their names are the panel's) and going with it.
    std::unique_ptr<EquipmentTests> equipmentTests(ControllerLink &link);
    TimerSetup &timerSetup(ControllerLink &link, QObject &panel);

private:
    std::unique_ptr<RootLock> m_lock;
    std::unique_ptr<SiteSignals> m_signals;
    std::unique_ptr<RacingDay> m_day;
    std::unique_ptr<RegistryEditor> m_registry;
    std::unique_ptr<EditOutcome> m_registryLoaded;
    bool m_registryShown = false; // the last load was shown by a Set-Up window
    std::function<TimerSource *(QObject &window)> m_makeTimers;
    struct OpenConsole {
        ConsoleDesk desk; // outlives the console that reads its timer
        std::unique_ptr<RaceConsole> console;
        QPointer<TimerSource> timers; // the window's children
    };
    std::vector<OpenConsole> m_consoles; // the last is the one the day follows
    std::unique_ptr<AudienceView> m_audience;
    std::unique_ptr<LinkKeeper> m_serialLink;
};

// The program's one audience model and settings' signals (TrackDay's).
inline AudienceView &audienceView(TrackDay &day)
{
    return day.audience();
}
inline SiteSignals &siteSignals(TrackDay &day)
{
    return day.siteSignals();
}

} // namespace hb
