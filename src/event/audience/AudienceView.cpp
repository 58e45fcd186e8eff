#include "event/audience/AudienceView.h"

#include "event/day/RacingDay.h"
#include "event/day/SiteSignals.h"

#include "event/heat/LaneRerun.h"
#include "event/heat/RaceHeat.h"
#include "event/heat/TrackSpeed.h"
#include "event/registry/Entrant.h"
#include "event/registry/Registry.h"
#include "files/Formats.h"
#include "track/QtTimerSource.h"
#include "track/TimerSource.h"

#include <algorithm>
#include <memory>
#include <tuple>

namespace hb {

namespace {

std::vector<StandingsRow> taken(const std::vector<StandingsRow> &rows, size_t at_most)
{
    std::vector<StandingsRow> out;
    for (const StandingsRow &r : rows) {
        if (r.taken() && out.size() < at_most)
            out.push_back(r);
    }
    return out;
}

AudiencePage pageOf(const StandingsTable &t, size_t places = 5)
{
    return AudiencePage { AudiencePage::Kind::Standings, t.title, t.provisional, taken(t.places, places) };
}

} // namespace

AudienceView::AudienceView(
    DayWork &context, SiteSignals &settingsSignals, TimerSource *timers, QObject *parent)
    : QObject(parent)
    , m_ctx(context)
    , m_signals(settingsSignals)
    , m_timers(timers ? timers : new QtTimerSource(this))
{
    const AudienceSettings defaults;
    m_timers->add({ QString::fromLatin1(RotationTimer), defaults.pageSeconds * 1000, false, false });
    m_timers->add({ QString::fromLatin1(LastHeatTimer), defaults.lastHeatSeconds * 1000, false, true });
    connect(m_timers, &TimerSource::timedOut, this, &AudienceView::onTimedOut);
    takeSiteTexts();
    // Set-Up's Event page changes the site texts and the group names while the program runs.
    connect(&m_signals, &SiteSignals::siteTextsChanged, this, [this] {
        takeSiteTexts();
        publish();
    });
    connect(&m_signals, &SiteSignals::groupNamesChanged, this, &AudienceView::refreshStandings);
    for (size_t i = 0; i < 3; ++i)
        m_lanes[i].lane = int(i) + 1;
    m_groupsFinal = groupStandingsSheetIsCurrent(m_ctx.root);
    m_standings = computeStandings(m_ctx, m_groupsFinal);
    applySettings(readAudienceSettings(m_ctx.root));
    publish();
}

AudienceView::~AudienceView() = default;

void AudienceView::takeSiteTexts()
{
    const SiteConfig &site = m_ctx.site;
    m_state.siteTitle = site.placeLine;
    QStringList sub;
    if (!site.unitNumber.isEmpty())
        sub << QStringLiteral("OUTPOST# ") + site.unitNumber;
    if (!site.regionName.isEmpty())
        sub << site.regionName;
    m_state.siteSubtitle = sub.join(QStringLiteral("  \u00b7  "));
}

QString AudienceView::placeText(int place)
{
    switch (place) {
    case 1: return QStringLiteral("1st");
    case 2: return QStringLiteral("2nd");
    case 3: return QStringLiteral("3rd");
    default: return QString();
    }
}

QString AudienceView::heatCaption(int heat, int count)
{
    return QStringLiteral("Heat %1 of %2").arg(heat).arg(count);
}

QString AudienceView::nextCaption(const QString &programme, int heat)
{
    // Another programme's heat is named with it: the result up is not of its list.
    if (programme.isEmpty())
        return QStringLiteral("Next: Heat %1").arg(heat);
    return QStringLiteral("Next: %1 Heat %2").arg(programme).arg(heat);
}

QString AudienceView::provisionalCaption(const QString &title, bool provisional)
{
    return provisional ? title + QStringLiteral(" (provisional)") : title;
}

QString AudienceView::hiddenText()
{
    return QStringLiteral("Results at the awards");
}

void AudienceView::watch(RaceConsole *console)
{
    if (m_console)
        m_console->disconnect(this);
    m_console = console;
    // A console opened afresh starts from no programme. The last heat of a
    // programme and the standings stay up until the next heat starts.
    m_title.clear();
    m_current = m_count = 0;
    m_heats.clear();
    m_nextListShown = false;
    m_heatLive = false;
    m_phase = RaceConsole::Phase::Ready;
    if (m_state.scene == AudienceState::Scene::Racing && !m_listEnded) {
        m_resultHeld = false;
        m_state.scene = AudienceState::Scene::Waiting;
    }
    publish();
    if (!console)
        return;
    connect(console, &RaceConsole::changed, this, &AudienceView::onConsoleChanged);
    connect(console, &RaceConsole::heatEvent, this, &AudienceView::onConsoleChanged);
    onConsoleChanged();
}

void AudienceView::follow(RacingDay *day)
{
    if (m_day)
        m_day->disconnect(this);
    m_day = day;
    if (!day)
        return;
    connect(day, &RacingDay::stepDone, this, [this](const ConsoleUpdate &update, bool afterRecording) {
        if (afterRecording)
            heatRecorded(update.outcome);
    });
    connect(day, &RacingDay::standingsPassRan, this, &AudienceView::standingsPassRan);
    connect(day, &RacingDay::standingsRebuilt, this, &AudienceView::refreshStandings);
    // A list loaded after a programme's end is what comes next, whichever of
    // this and the console's own showing of it comes first.
    connect(day, &RacingDay::programmeLoaded, this, &AudienceView::newListShown);
    connect(day, &RacingDay::heatListShown, this, &AudienceView::newListShown);
}

void AudienceView::loadRegistry()
{
    m_groupOfEntrant.clear();
    const Result<RegistryRead> registry = readRegistry(registryPath(m_ctx.root));
    if (!registry)
        return;
    for (const RegistryEntry &e : registry->entries)
        // Keyed as the heats name him, which is what it is asked with.
        m_groupOfEntrant.insert(Entrant::of(e).heatText(), int(e.groupCode));
}

QString AudienceView::groupOf(const std::array<QString, 3> &entrants) const
{
    int group = 0;
    for (const QString &e : entrants) {
        if (RaceHeat::isEmptyLane(e))
            continue;
        const int g = m_groupOfEntrant.value(e, 0);
        if (g == 0 || (group != 0 && g != group))
            return QString();
        group = g;
    }
    return group >= 1 && group <= 4 ? groupTitle(m_ctx.site, group) : QString();
}

AudienceLane AudienceView::laneOf(int lane, const QString &entrant) const
{
    AudienceLane l;
    l.lane = lane;
    l.empty = RaceHeat::isEmptyLane(entrant);
    if (!l.empty) {
        const Entrant parts = Entrant::parse(entrant);
        l.name = parts.name;
        l.carNumber = parts.car;
    }
    return l;
}

std::array<AudienceLane, 3> AudienceView::inDisplayOrder(const std::array<AudienceLane, 3> &byLane) const
{
    if (m_laneOrder == LaneOrder::Lane1Left)
        return byLane;
    return { byLane[2], byLane[1], byLane[0] };
}

void AudienceView::programmeShown(
    const QString &title, int current, int count, const QList<AudienceHeat> &heats)
{
    if (title != m_title || m_groupOfEntrant.isEmpty())
        loadRegistry();
    m_title = title;
    m_current = current;
    m_count = count;
    m_heats = heats;
    if (m_state.scene == AudienceState::Scene::Waiting)
        m_state.scene = AudienceState::Scene::Racing;
    if (!m_resultHeld && !m_heatLive) {
        const std::array<QString, 3> none;
        const std::array<QString, 3> &e = heats.isEmpty() ? none : heats.front().entrants;
        for (int n = 1; n <= 3; ++n)
            m_lanes[size_t(n - 1)] = laneOf(n, e[size_t(n - 1)]);
        m_lanesEntrants = e;
        m_lanesTitle = title;
        m_lanesHeat = current;
        m_lanesCount = count;
    }
    updateCorner();
    publish();
}

void AudienceView::newListShown()
{
    if (!m_listEnded || m_nextListShown)
        return;
    m_nextListShown = true;
    publish();
}

void AudienceView::heatStarted()
{
    // The next heat has started: the last result, a programme's last heat
    // held and the standings all make way for it.
    m_resultHeld = false;
    m_heatLive = true;
    m_listEnded = false;
    m_nextListShown = false;
    m_standingsAsked = false;
    m_timers->stop(QString::fromLatin1(LastHeatTimer));
    if (m_state.scene != AudienceState::Scene::Racing) {
        m_state.scene = AudienceState::Scene::Racing;
        m_timers->stop(QString::fromLatin1(RotationTimer));
        m_pages.clear();
        showPage();
    }
    m_lanesTitle = m_title;
    m_lanesHeat = m_current;
    m_lanesCount = m_count;
    updateCorner();
}

void AudienceView::onConsoleChanged()
{
    if (!m_console)
        return;
    using Phase = RaceConsole::Phase;
    const Phase phase = m_console->phase();
    const RaceHeat &heat = m_console->heat();
    const RaceConsole::Lights &lights = m_console->lights();
    m_state.lights = { lights.red, lights.yellow, lights.green };
    if (phase == Phase::Lights && m_phase != Phase::Lights)
        heatStarted();
    if (phase == Phase::Lights || phase == Phase::Running || phase == Phase::Asking
        || phase == Phase::Recording) {
        m_heatLive = true;
        for (int n = 1; n <= 3; ++n) {
            const LaneBoxes &box = heat.lane(n);
            m_lanesEntrants[size_t(n - 1)] = box.entrant;
            AudienceLane l = laneOf(n, box.entrant);
            if (!l.empty && heat.laneFinished(n) && !heat.laneTime(n).isEmpty()) {
                l.time = heat.laneTime(n);
                l.place = placeText(heat.lanePlace(n));
                const double seconds = textToNumber(l.time);
                const QString mph = heat.raceOver() ? heat.laneMph(n)
                                                    : format000_0(seconds > 0 ? SpeedFactor / seconds : 0.0);
                l.speed = mph + QStringLiteral(" mph");
                l.winner = box.winnerCaption == QLatin1String("WINNER");
            } else if (!l.empty && heat.raceOver()) {
                l.time = heat.laneTime(n); // no finish: its time only
            }
            m_lanes[size_t(n - 1)] = l;
        }
        if (heat.raceOver() && !heat.cancelled())
            m_resultHeld = true;
    } else if (phase == Phase::Cancelled || (phase == Phase::Ready && m_phase == Phase::Asking)) {
        // Cancelled, or not recorded on the official's word: the heat is to be
        // raced again, so its times are no result to keep up.
        m_heatLive = false;
        m_resultHeld = false;
        for (int n = 1; n <= 3; ++n)
            m_lanes[size_t(n - 1)] = laneOf(n, heat.lane(n).entrant);
    } else if (m_heatLive) {
        // Ready again: a heat that ended keeps its result up.
        m_heatLive = false;
    }
    if (phase == Phase::Ready && !m_resultHeld && !m_heatLive) {
        for (int n = 1; n <= 3; ++n) {
            AudienceLane &l = m_lanes[size_t(n - 1)];
            if (l.time.isEmpty())
                l = laneOf(n, heat.lane(n).entrant);
        }
    }
    m_phase = phase;
    publish();
}

void AudienceView::heatRecorded(const std::optional<ConsoleOutcome> &outcome)
{
    // A heat of Groups 1-4 or of their tie-breakers changes the groups'
    // standings until the next standings pass has placed them.
    if (programmeOf(m_ctx.state.stage) == Programme::Groups14 && m_ctx.state.stage != DayStage::OverallFinal)
        m_groupsFinal = false;
    refreshStandings();
    if (outcome) {
        using Kind = ConsoleOutcome::Kind;
        if (outcome->kind == Kind::ProgrammeComplete || outcome->kind == Kind::TieBreakersComplete
            || outcome->kind == Kind::OverallFinalComplete)
            listEnded(outcome->kind, outcome->programme);
    }
}

void AudienceView::listEnded(ConsoleOutcome::Kind ended, Programme programme)
{
    // The list's last heat stays up: what the steps load after it (a
    // tie-breaker, the final) shows only as the next heats.
    m_ended = ended;
    m_endedProgramme = programme;
    m_listEnded = true;
    m_nextListShown = false;
    m_standingsAsked = false;
    m_resultHeld = true; // also a last heat entered by hand: its racers stay up
    m_timers->start(QString::fromLatin1(LastHeatTimer));
    publish();
}

bool AudienceView::showStandings()
{
    if (m_heatLive)
        return false;
    m_standingsAsked = true;
    if (m_timers->isRunning(QString::fromLatin1(LastHeatTimer))) {
        publish(); // they follow when the last heat has been up its time
        return true;
    }
    startStandingsPages();
    return true;
}

void AudienceView::standingsPassRan(const std::optional<ConsoleOutcome> &)
{
    m_groupsFinal = true;
    refreshStandings();
}

void AudienceView::refreshStandings()
{
    m_standings = computeStandings(m_ctx, m_groupsFinal);
    // The pages on show follow the new figures.
    if (m_state.scene == AudienceState::Scene::Standings) {
        m_pages = pagesFor(m_ended, m_endedProgramme);
        showPage();
    }
    updateCorner();
    publish();
    emit standingsChanged();
}

std::vector<AudiencePage> AudienceView::pagesFor(ConsoleOutcome::Kind ended, Programme programme) const
{
    std::vector<AudiencePage> pages;
    using Kind = ConsoleOutcome::Kind;
    if (ended == Kind::OverallFinalComplete && m_standings.overall)
        pages.push_back(pageOf(*m_standings.overall));
    if (programme == Programme::OpenClass && ended == Kind::ProgrammeComplete) {
        if (m_standings.openClass) {
            pages.push_back(pageOf(*m_standings.openClass));
            pages.push_back(
                AudiencePage { AudiencePage::Kind::Standings, QStringLiteral("Open Class: Turtle and Rabbit"),
                    m_standings.openClass->provisional, taken(m_standings.openClass->awards, 2) });
        }
        return pages;
    }
    for (const StandingsTable &t : m_standings.groups) {
        if (t.anyTaken())
            pages.push_back(pageOf(t));
    }
    pages.push_back(AudiencePage { AudiencePage::Kind::Standings, QStringLiteral("Turtle and Rabbit"),
        m_standings.groupsProvisional, taken(m_standings.groupAwards, 2) });
    return pages;
}

void AudienceView::startStandingsPages()
{
    if (!m_listEnded) {
        // Asked for during a programme: its own standings as they stand.
        using Kind = ConsoleOutcome::Kind;
        m_ended = m_ctx.state.stage == DayStage::OverallFinal ? Kind::OverallFinalComplete
                                                              : Kind::ProgrammeComplete;
        m_endedProgramme = programmeOf(m_ctx.state.stage);
    }
    m_pages = pagesFor(m_ended, m_endedProgramme);
    m_pageIndex = 0;
    m_standingsAsked = false;
    const QString rotation = QString::fromLatin1(RotationTimer);
    m_timers->stop(rotation); // the first page gets its whole time
    m_state.scene = AudienceState::Scene::Standings;
    if (m_pages.size() > 1)
        m_timers->start(rotation);
    showPage();
    updateCorner();
    publish();
}

void AudienceView::onTimedOut(const QString &name)
{
    if (name == QLatin1String(LastHeatTimer)) {
        if (m_standingsAsked && !m_heatLive)
            startStandingsPages();
        publish();
        return;
    }
    if (name != QLatin1String(RotationTimer))
        return;
    if (m_state.scene == AudienceState::Scene::Standings && !m_pages.empty()) {
        m_pageIndex = (m_pageIndex + 1) % m_pages.size();
        showPage();
    } else if (m_state.scene == AudienceState::Scene::Racing && !m_cornerPages.empty()) {
        m_cornerIndex = (m_cornerIndex + 1) % m_cornerPages.size();
        m_state.corner = m_cornerPages[m_cornerIndex];
    }
    publish();
}

void AudienceView::showPage()
{
    if (m_pages.empty()) {
        m_state.page.reset();
        m_state.pageCaption.clear();
        return;
    }
    m_pageIndex = std::min(m_pageIndex, m_pages.size() - 1);
    m_state.page = m_pages[m_pageIndex];
    m_state.pageCaption = m_pages.size() > 1
        ? QStringLiteral("Standings %1 of %2").arg(m_pageIndex + 1).arg(m_pages.size())
        : QStringLiteral("Standings");
}

void AudienceView::updateCorner()
{
    m_state.corner.reset();
    if (m_state.scene != AudienceState::Scene::Racing) {
        m_cornerPages.clear();
        return;
    }
    // The programme's own standings: the overall final's, the Open Class's, or
    // the groups' in turn (the heat's own group first when its racers share one).
    m_cornerPages.clear();
    if (m_ctx.state.stage == DayStage::OverallFinal) {
        if (m_standings.overall && m_standings.overall->anyTaken())
            m_cornerPages.push_back(pageOf(*m_standings.overall, CornerPlaces));
    } else if (programmeOf(m_ctx.state.stage) == Programme::OpenClass) {
        if (m_standings.openClass && m_standings.openClass->anyTaken())
            m_cornerPages.push_back(pageOf(*m_standings.openClass, CornerPlaces));
    } else {
        const QString group = shownGroup();
        for (const StandingsTable &t : m_standings.groups) {
            if (!t.anyTaken())
                continue;
            if (t.title == group)
                m_cornerPages.insert(m_cornerPages.begin(), pageOf(t, CornerPlaces));
            else
                m_cornerPages.push_back(pageOf(t, CornerPlaces));
        }
    }
    const QString rotation = QString::fromLatin1(RotationTimer);
    if (m_cornerPages.size() > 1 && !m_timers->isRunning(rotation))
        m_timers->start(rotation);
    if (m_cornerPages.empty())
        return;
    m_cornerIndex %= m_cornerPages.size();
    m_state.corner = m_cornerPages[m_cornerIndex];
}

std::vector<AudienceState::OnDeck> AudienceView::onDeck() const
{
    std::vector<AudienceState::OnDeck> out;
    // The heats of the list on the console, not the one in the lanes (still on
    // the track, or its result up). After a list's last heat, only the list
    // loaded after it is next, named with its programme.
    if (m_listEnded && !m_nextListShown)
        return out;
    const bool inLanes = m_resultHeld || m_heatLive;
    for (const AudienceHeat &h : m_heats) {
        if (out.size() == 2)
            break;
        if (!m_listEnded && inLanes && h.number == m_lanesHeat)
            continue;
        if (!m_listEnded && !inLanes && h.number == m_current)
            continue; // in the lanes, waiting for its start
        AudienceState::OnDeck deck;
        deck.caption = nextCaption(m_listEnded && m_title != m_lanesTitle ? m_title : QString(), h.number);
        std::array<AudienceLane, 3> byLane;
        for (int n = 1; n <= 3; ++n)
            byLane[size_t(n - 1)] = laneOf(n, h.entrants[size_t(n - 1)]);
        deck.lanes = inDisplayOrder(byLane);
        out.push_back(deck);
    }
    return out;
}

void AudienceView::setResultsHidden(bool hidden)
{
    if (m_state.resultsHidden == hidden)
        return;
    m_state.resultsHidden = hidden;
    publish();
}

void AudienceView::setLaneOrder(LaneOrder order)
{
    if (m_laneOrder == order)
        return;
    m_laneOrder = order;
    publish();
}

void AudienceView::applySettings(const AudienceSettings &settings)
{
    m_timers->setInterval(QString::fromLatin1(LastHeatTimer), settings.lastHeatSeconds * 1000);
    m_timers->setInterval(QString::fromLatin1(RotationTimer), settings.pageSeconds * 1000);
    setResultsHidden(settings.resultsHidden);
    setLaneOrder(settings.lane1Left ? LaneOrder::Lane1Left : LaneOrder::Lane3Left);
}

QString AudienceView::shownGroup() const
{
    return groupOf(m_lanesEntrants);
}

void AudienceView::publish()
{
    AudienceState next = m_state;
    next.programmeTitle = m_lanesTitle;
    if (next.scene == AudienceState::Scene::Racing) {
        next.heatCaption = m_lanesCount > 0 ? heatCaption(std::max(1, m_lanesHeat), m_lanesCount) : QString();
        // A partial re-run says which lanes race and which keep their times.
        if (m_console && m_console->rerun() && m_console->rerun()->heat == m_lanesHeat && !m_resultHeld
            && !next.heatCaption.isEmpty()) {
            next.rerunNote = rerunWords(m_console->rerun()->rerun);
            next.heatCaption += QStringLiteral(": ") + next.rerunNote;
        } else
            next.rerunNote.clear();
        next.groupTitle = shownGroup();
        next.stage = m_resultHeld                   ? AudienceState::Stage::Result
            : m_phase == RaceConsole::Phase::Lights ? AudienceState::Stage::Lights
            : m_heatLive                            ? AudienceState::Stage::Running
                                                    : AudienceState::Stage::Ready;
        next.onDeck = onDeck();
        next.lastHeatHeld = m_listEnded;
    }
    next.standingsDue = m_standingsAsked;
    next.lanes = inDisplayOrder(m_lanes);
    if (!next.rerunNote.isEmpty()) {
        for (AudienceLane &l : next.lanes)
            l.rerun = l.lane < 1 || l.lane > 3      ? QString()
                : m_console->rerun()->keeps(l.lane) ? QStringLiteral("kept")
                                                    : QStringLiteral("re-run");
    }
    if (next.resultsHidden) {
        // Times only.
        for (AudienceLane &l : next.lanes) {
            l.place.clear();
            l.speed.clear();
            l.winner = false;
        }
        next.corner.reset();
        next.page.reset();
        next.pageCaption.clear();
        if (next.scene == AudienceState::Scene::Standings)
            next.hiddenNote = hiddenText();
    }
    if (next == m_published)
        return;
    m_published = next;
    emit changed();
}

} // namespace hb
