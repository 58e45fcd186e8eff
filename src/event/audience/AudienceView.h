#pragma once

#include "event/audience/AudienceSettings.h"
#include "event/console/RaceConsole.h"
#include "event/core/ConsoleUpdate.h"
#include "event/core/DayWork.h"
#include "event/report/ProvisionalStandings.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace hb {

class RacingDay;
class SiteSignals;
class TimerSource;

// The entrants of one heat of a loaded list: lanes 1, 2, 3.
struct AudienceHeat {
    int number = 0;
    std::array<QString, 3> entrants;
};

// One lane as the audience sees it.
struct AudienceLane {
    int lane = 0; // 1-3
    bool empty = true; // no racer in this lane
    QString name;
    QString carNumber;
    QString time; // "3.05" once the lane has finished
    QString place; // "1st", "2nd", "3rd"
    QString speed; // "178.8 mph"
    bool winner = false;
    QString rerun; // during a partial re-run: "re-run" or "kept"

    friend bool operator==(const AudienceLane &, const AudienceLane &) = default;
};

// A page of the rotation after a programme: a group's places, the awards, the
// Open Class or the final. Each kind fills the screen on its own; the phones'
// page (a code to scan) is to join the rotation as a kind of its own.
struct AudiencePage {
    enum class Kind {
        Standings,
    };
    Kind kind = Kind::Standings;
    QString title;
    bool provisional = true;
    std::vector<StandingsRow> rows;

    friend bool operator==(const AudiencePage &, const AudiencePage &) = default;
};

// Everything the audience display shows, as plain state.
struct AudienceState {
    enum class Scene {
        Waiting, // no programme on the console yet
        Racing, // a programme's heats: the heat, the last result, on deck
        Standings, // the programme has ended: its standings in turn
    };
    enum class Stage {
        Ready, // the heat's racers, waiting for the start
        Lights, // the start lights count down
        Running, // the heat runs; lanes show their times as they finish
        Result, // the last heat's result, kept until the next heat starts
    };
    Scene scene = Scene::Waiting;
    QString siteTitle;
    QString siteSubtitle;
    QString programmeTitle; // "Groups 1-4", a tie-breaker's name, "OVERALL RACING", "Open Class"
    QString groupTitle; // the group of the heat's racers, when they share one
    QString heatCaption; // "Heat 3 of 12", and during a partial re-run ": " and its words
    QString rerunNote; // "Lane 2 re-run; lanes 1 and 3 kept" while a partial re-run is on the console
    // The heat alone ("Heat 3 of 12"), for a place too narrow for the re-run's words.
    QString heatAlone() const
    {
        const QString tail = QStringLiteral(": ") + rerunNote;
        return !rerunNote.isEmpty() && heatCaption.endsWith(tail) ? heatCaption.chopped(tail.size())
                                                                  : heatCaption;
    }
    Stage stage = Stage::Ready;
    struct Lights {
        bool red = false;
        bool yellow = false;
        bool green = false;
        friend bool operator==(const Lights &, const Lights &) = default;
    };
    Lights lights;
    std::array<AudienceLane, 3> lanes; // left to right as the display shows them
    struct OnDeck {
        QString caption; // "Next: Heat 4"
        std::array<AudienceLane, 3> lanes; // left to right
        friend bool operator==(const OnDeck &, const OnDeck &) = default;
    };
    std::vector<OnDeck> onDeck; // the next two heats, never the one in the lanes
    // The result up is the last heat of its list (a programme, a tie-breaker,
    // the final): it stays until the next heat starts or the standings follow.
    bool lastHeatHeld = false;
    bool standingsDue = false; // asked for: they follow once the last heat has been up long enough
    std::optional<AudiencePage> corner; // a few places of the standings during a programme
    std::optional<AudiencePage> page; // the standings page shown now (Standings scene)
    QString pageCaption; // "Standings 1 of 4"
    bool resultsHidden = false;
    QString hiddenNote; // what the display says instead of standings

    friend bool operator==(const AudienceState &, const AudienceState &) = default;
};

// What the audience display shows, from the race console's model and the
// steps that record heats. It only listens: nothing here can change a heat.
//
// The console (for now its window) tells it which programme and heats are on
// the console and what each recording and standings step gave; it reads the
// lights and the lanes from RaceConsole itself. The standings pages (and the
// corner's groups during a programme) turn on a timer of the timer source, so
// tests turn them by hand.
class AudienceView : public QObject {
    Q_OBJECT
public:
    enum class LaneOrder {
        Lane3Left, // Lane 3 left, Lane 1 right: as the console and the track
        Lane1Left,
    };
    static constexpr const char *RotationTimer = "AudienceRotation";
    static constexpr const char *LastHeatTimer = "AudienceLastHeat"; // the last heat's least time up
    static constexpr int CornerPlaces = 3;

    // timers: nullptr makes Qt timers of its own.
    AudienceView(DayWork &context, SiteSignals &settingsSignals, TimerSource *timers = nullptr,
        QObject *parent = nullptr);
    ~AudienceView() override;

    const AudienceState &state() const { return m_published; }
    const Standings &standings() const { return m_standings; }
    // A heat is on the track (from START RACE until it is recorded or let go).
    bool heatOnTrack() const { return m_heatLive; }
    bool groupsFinal() const { return m_groupsFinal; }
    LaneOrder laneOrder() const { return m_laneOrder; }
    TimerSource &timers() { return *m_timers; }

    // Follows this console's lights and lanes (one console at a time).
    void watch(RaceConsole *console);
    // Follows this console's racing day: heats recorded, the standings pass, ReCalc.
    void follow(RacingDay *day);

    // Words of the display, each written once.
    static QString placeText(int place);
    static QString heatCaption(int heat, int count);
    static QString nextCaption(const QString &programme, int heat);
    static QString provisionalCaption(const QString &title, bool provisional);
    static QString hiddenText();

public slots:
    // The console shows heat current of count of the programme titled title;
    // heats: that heat and the ones after it (up to three).
    void programmeShown(const QString &title, int current, int count, const QList<AudienceHeat> &heats);
    // A recording step ended; its outcome when it gave one.
    void heatRecorded(const std::optional<ConsoleOutcome> &outcome);
    // The standings pass ran on the results as they stand.
    void standingsPassRan(const std::optional<ConsoleOutcome> &outcome);
    // The standings on disk were rebuilt by hand (ReCalc): looked at again.
    void refreshStandings();
    void setResultsHidden(bool hidden);
    void setLaneOrder(LaneOrder order);
    // Results hidden, lane order and the times of the last heat and of each page.
    void applySettings(const AudienceSettings &settings);
    // The official's "Show standings": the standings pages in turn until the
    // next heat starts; after a programme's last heat, once it has been up its
    // least time. Refused (false) while a heat is on the track.
    bool showStandings();

signals:
    void changed();
    void standingsChanged();

private:
    void takeSiteTexts();
    void onConsoleChanged();
    void onTimedOut(const QString &name);
    void heatStarted();
    void listEnded(ConsoleOutcome::Kind ended, Programme programme);
    void newListShown();
    void startStandingsPages();
    std::vector<AudiencePage> pagesFor(ConsoleOutcome::Kind ended, Programme programme) const;
    void showPage();
    void updateCorner();
    void publish();
    AudienceLane laneOf(int lane, const QString &entrant) const;
    std::array<AudienceLane, 3> inDisplayOrder(const std::array<AudienceLane, 3> &byLane) const;
    std::vector<AudienceState::OnDeck> onDeck() const;
    QString shownGroup() const;
    QString groupOf(const std::array<QString, 3> &entrants) const;
    void loadRegistry();

    DayWork &m_ctx;
    SiteSignals &m_signals;
    TimerSource *m_timers = nullptr;
    QPointer<RaceConsole> m_console;
    QPointer<RacingDay> m_day;
    LaneOrder m_laneOrder = LaneOrder::Lane3Left;
    bool m_groupsFinal = false;
    Standings m_standings;
    AudienceState m_state; // what the steps set; publish() adds the rest
    AudienceState m_published;

    // The programme as the console last showed it.
    QString m_title;
    int m_current = 0;
    int m_count = 0;
    QList<AudienceHeat> m_heats;
    // Lanes by lane number: the live heat, or the result kept after it.
    std::array<AudienceLane, 3> m_lanes;
    std::array<QString, 3> m_lanesEntrants; // their entrants, lanes 1-3
    QString m_lanesTitle; // the programme, heat and heat count the lanes belong to
    int m_lanesHeat = 0;
    int m_lanesCount = 0;
    bool m_resultHeld = false;
    bool m_heatLive = false;
    RaceConsole::Phase m_phase = RaceConsole::Phase::Ready;
    // The result held is its list's last heat; the console's list is a later one.
    bool m_listEnded = false;
    bool m_nextListShown = false;
    bool m_standingsAsked = false;
    // The standings pages on show, and what they are of.
    std::vector<AudiencePage> m_pages;
    size_t m_pageIndex = 0;
    ConsoleOutcome::Kind m_ended = ConsoleOutcome::Kind::ProgrammeComplete;
    Programme m_endedProgramme = Programme::Groups14;
    // The corner's pages during a programme, in turn on the same timer.
    std::vector<AudiencePage> m_cornerPages;
    size_t m_cornerIndex = 0;
    QHash<QString, int> m_groupOfEntrant; // entrant text -> group code
};

} // namespace hb
