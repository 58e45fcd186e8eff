#include "event/TrackDay.h"

#include "event/audience/AudienceView.h"
#include "event/console/RaceConsole.h"
#include "event/day/RacingDay.h"
#include "event/day/SiteSignals.h"
#include "event/registry/RegistryEditor.h"
#include "files/DataFiles.h"
#include "files/Formats.h"
#include "files/RootLock.h"
#include "track/EquipmentTests.h"
#include "track/LinkKeeper.h"
#include "track/QtTimerSource.h"
#include "track/SerialLinkFactory.h"
#include "track/TimerSetup.h"

#include <algorithm>

namespace hb {

TrackDay::TrackDay()
    : m_makeTimers([](QObject &window) -> TimerSource * { return new QtTimerSource(&window); })
{
}

TrackDay::~TrackDay()
{
    // The views watch the console and the day: they go first.
    m_audience.reset();
    if (m_day)
        m_day->attach(nullptr);
    m_consoles.clear();
    m_day.reset();
}

void TrackDay::keepLock(std::unique_ptr<RootLock> lock)
{
    m_lock = std::move(lock);
}

RacingDay &TrackDay::racingDay()
{
    if (!m_day)
        m_day = std::make_unique<RacingDay>(m_work);
    return *m_day;
}

RegistryEditor &TrackDay::registry()
{
    if (!m_registry)
        loadRegistry();
    return *m_registry;
}

const EditOutcome &TrackDay::loadRegistry()
{
    if (!m_registry)
        m_registry = std::make_unique<RegistryEditor>(root);
    m_registry->setStamp(dateTimeText(clock->now()));
    m_registryLoaded = std::make_unique<EditOutcome>(m_registry->load());
    m_registryShown = false;
    return *m_registryLoaded;
}

void TrackDay::setUpOpens()
{
    if (!m_registryLoaded || m_registryShown)
        loadRegistry();
    m_registryShown = true;
}

AudienceView &TrackDay::audience()
{
    if (!m_audience)
        m_audience = std::make_unique<AudienceView>(m_work, siteSignals());
    return *m_audience;
}

AudienceView &TrackDay::audienceOn(TimerSource *timers)
{
    m_audience = std::make_unique<AudienceView>(m_work, siteSignals(), timers);
    return *m_audience;
}

void TrackDay::dropAudience()
{
    m_audience.reset();
}

SiteSignals &TrackDay::siteSignals()
{
    if (!m_signals)
        m_signals = std::make_unique<SiteSignals>();
    return *m_signals;
}

LinkKeeper &TrackDay::serialLink()
{
    if (!m_serialLink)
        m_serialLink = std::make_unique<LinkKeeper>([this] { return makeSerialLink(serialPort, *clock); });
    return *m_serialLink;
}

RaceConsole &TrackDay::openConsole(QObject &window)
{
    TimerSource *timers = m_makeTimers(window);
    m_consoles.push_back({ {}, std::make_unique<RaceConsole>(m_work.state, root, *clock, *timers), timers });
    racingDay().attach(m_consoles.back().console.get());
    return *m_consoles.back().console;
}

void TrackDay::closeConsole(RaceConsole &console)
{
    const auto open = std::find_if(m_consoles.begin(), m_consoles.end(),
        [&console](const OpenConsole &c) { return c.console.get() == &console; });
    if (open == m_consoles.end())
        return;
    const bool followed = open + 1 == m_consoles.end();
    if (followed && m_day)
        m_day->attach(nullptr);
    m_consoles.erase(open);
    if (followed && m_day)
        m_day->attach(this->console());
}

RaceConsole *TrackDay::console() const
{
    return m_consoles.empty() ? nullptr : m_consoles.back().console.get();
}

TimerSource *TrackDay::consoleTimers() const
{
    return m_consoles.empty() ? nullptr : m_consoles.back().timers.data();
}

void TrackDay::setConsoleTimers(std::function<TimerSource *(QObject &window)> make)
{
    m_makeTimers = std::move(make);
}

ConsoleDesk &TrackDay::desk(const RaceConsole &console)
{
    const auto open = std::find_if(m_consoles.begin(), m_consoles.end(),
        [&console](const OpenConsole &c) { return c.console.get() == &console; });
    Q_ASSERT(open != m_consoles.end());
    return open->desk;
}

const TimerOnLine &TrackDay::fitTimer(RaceConsole &console, ControllerLink &link)
{
    TimerOnLine &timer = desk(console).timer;
    timer = readTimerOnLine(root.data(files::timerSettings), root.data(files::timerProfile));
    if (timer.protocol) {
        link.setLineSettings(timer.protocol->lineSettings());
        console.setTimer(timer.protocol.get(), timer.laneMap);
    }
    return timer;
}

std::unique_ptr<EquipmentTests> TrackDay::equipmentTests(ControllerLink &link)
{
    return std::make_unique<EquipmentTests>(link);
}

TimerSetup &TrackDay::timerSetup(ControllerLink &link, QObject &panel)
{
    // The waits are the set-up's children: they outlive its destructor.
    auto *waits = new QtTimerSource;
    auto *setup = new TimerSetup(
        link, *clock, *waits, root.data(files::timerSettings), root.data(files::timerProfile), &panel);
    waits->setParent(setup);
    setup->setTrafficFile(root.data(files::timerTraffic));
    return *setup;
}

} // namespace hb
