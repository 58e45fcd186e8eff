#pragma once

#include "event/core/ConsoleNotice.h"
#include "event/core/DayState.h"
#include "event/core/ResultsJournal.h"
#include "event/heat/HeatOutcome.h"
#include "event/heat/RaceClockDigits.h"
#include "event/heat/RaceControlSettings.h"
#include "files/DataRoot.h"
#include "track/protocol/HeatResult.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace hb {

// What one event of a heat asks of the window beyond showing the lane boxes.
struct HeatEffects {
    std::optional<ConsoleNotice> status; // the status line: the last one set
    bool sendStop = false; // race over with a no-finish lane: send "*" to the controller
    bool startBlinking = false; // the winner's place starts blinking
    bool heatEnded = false; // "*" of a heat that was not cancelled: start its recording step
    bool cancelEnded = false; // "*" of a cancelled heat: CANCEL off
    QStringList problems; // the last-heat file could not be written
    // The heat is over and not cancelled: its last-heat file is due, written
    // by writeLastHeat() once the lane boxes show the result.
    bool lastHeatDue = false;

    // Adds the effects of a later step (its status wins).
    void add(const HeatEffects &later);
};

// One lane as the console shows it.
struct LaneBoxes {
    QString entrant; // as the heat names it; empty or "none" for a lane without a car (isEmptyLane)
    QString time; // the lane time as shown and recorded
    QString speed; // the lane speed as shown and recorded
    QString winnerCaption; // the place label: "WINNER" on a winning lane, else empty
    bool winnerVisible = false;
};

// One heat on the race console: the race clock, the lane rules, the winner and
// the race-over figures, without a window.
//
// The clock counts ticks of clockTickInterval as the console always has, but
// tick k falls due at green + k x clockTickInterval on the monotonic clock and
// is applied, with every step of a tick, as soon as anything looks at the clock
// after that moment; a report stamped at time t first brings the clock up to t.
// A lane's time is thus the clock value of the last tick due before its report
// arrived, however late the window got to the timer or the report.
class RaceHeat {
public:
    explicit RaceHeat(DataRoot root);

    void setSettings(const RaceControlSettings &settings);
    const RaceControlSettings &settings() const { return m_settings; }

    // Lanes 1 to 3.
    const LaneBoxes &lane(int n) const { return m_lanes[index(n)]; }
    void setEntrants(const QString &lane1, const QString &lane2, const QString &lane3);
    // Empties the time and speed boxes and hides and empties the winner labels.
    void clearLaneResults();
    // Lanes kept from a heat's first run (set after startHeat; none: every
    // lane races): out of this run as an empty lane is, their boxes showing the
    // kept time; at race over the kept figures are merged in and the heat
    // placed on the merged times.
    void keepLanes(const std::array<std::optional<LaneOutcome>, 3> &kept);
    bool laneKept(int n) const { return m_kept[index(n)].has_value(); }
    // A car races in lane n in this run.
    bool laneInRun(int n) const;

    // START RACE: every lane running, the clock at 0.00, not over, not yet
    // accepting reports (reports during the start lights are ignored).
    void startHeat();
    // The green light at monotonic time ns: reports count and the clock runs.
    void green(std::int64_t ns);
    // Applies every tick due by ns, in order (the race clock timer).
    HeatEffects advanceTo(std::int64_t ns);
    // A text read from the controller, stamped with its arrival time. Only the
    // controller's messages "1", "2", "3" and "*" count; any other text is ignored.
    HeatEffects controllerText(const QString &text, std::int64_t ns);
    // A simulator button clicked at ns: taken as the received text only while
    // the heat runs ("*" also needs race over). Returns whether it was taken.
    bool simulatorText(const QString &text, std::int64_t ns);
    // The lane rules on the received text (the simulator's timer).
    HeatEffects applyReceivedText();
    // A timer that times the cars itself says the heat runs.
    void timerRunning();
    // The timer's result, by track lane (empty: the timer gave nothing for
    // it): each time rounded to hundredths on its decimal text, 9.99 or more
    // and no finish give the no-finish result, places and WINNER from the
    // timer's places (lanes it placed equal first are both WINNER). Ends the
    // heat as the controller's "*" does. Ignored once the heat is over or
    // cancelled.
    HeatEffects timerResult(const std::array<std::optional<TimerLaneResult>, 3> &lanes);
    // The lanes as measured, at the timer's resolution (for the results journal).
    const std::array<JournalLane, 3> &measuredLanes() const { return m_measured; }
    // CancelHeat: the heat is cancelled, the clock stops, the lane results are
    // emptied; in simulate mode "*" becomes the received text.
    void cancelHeat(bool simulateMode, std::int64_t ns);
    // One step of the winner label's blinking.
    void blinkWinner();

    // The heat that ran, as the recording steps take it.
    HeatOutcome outcome() const;

    const QString &receivedText() const { return m_receivedText; }
    bool raceRunning() const { return m_raceRunning; }
    bool raceOver() const { return m_raceOver; }
    // The official cancelled the heat on the track.
    bool cancelled() const { return m_cancelled; }
    // Writes the last-heat file of the heat that is over; the problems, if any.
    QStringList writeLastHeat();
    // The winner blinks no more: WINNER stays shown.
    void winnerSteady();
    bool clockRunning() const { return m_clockOn; }
    int lanePlace(int n) const { return m_place[index(n)]; }
    int laneFinished(int n) const { return m_finished[index(n)]; }
    const QString &laneTime(int n) const { return m_time[index(n)]; }
    const QString &laneMph(int n) const { return m_mph[index(n)]; }
    int ticksApplied() const { return m_ticks; }
    // The winner's time was lowered a hundredth for a lane that stopped on the same clock value.
    bool winnerShownAhead() const { return m_winnerAhead; }
    // Monotonic time of the green light of the heat (tick k falls due k intervals after it).
    std::int64_t greenNs() const { return m_greenNs; }
    // Whether the race clock has run at least this many hundredths by ns: its
    // reading, or the time since green once it has stopped, so a lane that
    // stopped early (or a race over before then) does not hold it back.
    bool clockHasRun(std::int64_t ns, int hundredths) const;
    // The clock digits as "s.th".
    QString clockText() const;
    int clockSeconds() const { return m_clock.seconds; }
    int clockTenths() const { return m_clock.tenths; }
    int clockHundredths() const { return m_clock.hundredths; }

    static bool isEmptyLane(const QString &entrant);
    static QString lastHeatFilePath(const DataRoot &root);
    // The last-heat record: three entrants, three times, all quoted.
    static QByteArray composeLastHeatRecord(const HeatOutcome &heat);

private:
    static size_t index(int n) { return static_cast<size_t>(n < 1 ? 0 : n > 3 ? 2 : n - 1); }
    HeatEffects tick();
    void emptyLanes();
    // The kept lanes' figures back in, places and WINNER from the merged times.
    void mergeKept();
    void winnerStep();
    void showWinnerAhead(size_t winner);
    // Steps 4 and 5 of a tick without advancing the clock (a report or a "*"
    // handled after the tick that followed it had already fallen due).
    HeatEffects settle(bool controllerEnded);
    HeatEffects raceOverProcessing(bool controllerEnded);
    HeatEffects laneReport(const QString &text, std::int64_t ns, bool fromController);
    HeatEffects laneRules(const QString &text);
    int ticksDueBy(std::int64_t ns) const;
    static QString hundredthsText(int hundredths);

    bool m_cancelled = false; // CANCEL ended this heat: it is not recorded
    DataRoot m_root;
    RaceControlSettings m_settings;

    std::array<LaneBoxes, 3> m_lanes;
    std::array<int, 3> m_place {};
    std::array<int, 3> m_finished {};
    std::array<QString, 3> m_time;
    std::array<QString, 3> m_mph;

    QString m_receivedText;
    std::int64_t m_receivedNs = 0;
    bool m_raceRunning = false;
    bool m_raceOver = false;
    bool m_clockOn = false;
    bool m_winnerBlinkOn = false;
    bool m_winnerAhead = false; // the winner's time was lowered for a lane on the same tick

    RaceClockDigits m_clock;
    std::int64_t m_greenNs = 0;
    int m_ticks = 0;
    std::vector<int> m_tickValues; // clock value in hundredths after tick k (k = 0: green)
    std::array<JournalLane, 3> m_measured;
    std::array<std::optional<LaneOutcome>, 3> m_kept;
};

} // namespace hb
