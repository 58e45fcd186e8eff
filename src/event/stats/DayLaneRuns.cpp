/*
 * Flattens the day's recorded heats into one list of lane runs for the lane statistics. Both
 * readDayLaneRuns overloads end in readWith and differ only in where the heat results and the
 * journal come from. It takes the results files in turn, works out the heat number of each record
 * and has laneRunsOf make one run per occupied lane, with the journal filling in hand entries and
 * full times. What cannot be read is added to the problems while the rest of the day is still
 * gathered.
 */
#include "event/stats/DayLaneRuns.h"

#include "event/core/DayWork.h"
#include "event/core/GroupFiles.h"
#include "event/core/OpenClassFiles.h"
#include "event/core/OverallFiles.h"
#include "event/core/TieFiles.h"
#include "event/heat/HeatChecks.h"
#include "event/heat/HeatList.h"
#include "event/heat/RaceHeat.h"
#include "event/record/ProgrammeProgress.h"
#include "event/scoring/ResultsMemory.h"
#include "files/Formats.h"
#include "files/TextFile.h"

#include <cmath>

#include <functional>

namespace hb {

namespace {

constexpr int NoFinishHundredths = 999; // 9.99: the sentinel of a lane without a finish

// The car in each lane of each listed heat, element 0 being heat 1. A schedule file that does not
// exist gives an empty list and no problem.
std::vector<std::array<QString, 3>> readSchedule(const QString &path, QStringList &problems)
{
    std::vector<std::array<QString, 3>> heats;
    if (!fileExists(path))
        return heats;
    DayState state;
    const HeatListLoad load = loadHeatList(path, state);
    problems << load.problems;
    for (int k = 1; k <= load.count; ++k)
        heats.push_back({ state.heatLane(1, k), state.heatLane(2, k), state.heatLane(3, k) });
    return heats;
}

} // namespace

std::vector<LaneRun> laneRunsOf(const HeatResults &results, const QString &programme, RunKind kind,
    const std::vector<int> &heatNumbers, const JournalEntries &journal)
{

    std::vector<LaneRun> runs;
    for (size_t n = 0; n < results.records.size(); ++n) {
        const HeatResultRecord &record = results.records[n];
        // A record beyond the given numbers is numbered by its position: the fifth record becomes
        // heat 5.
        const int heat = n < heatNumbers.size() ? heatNumbers[n] : int(n) + 1;
        const JournalEntry *e = journal.last(programme, heat);
        for (int lane = 1; lane <= 3; ++lane) {
            const QString &car = record.entrants[size_t(lane - 1)];
            if (RaceHeat::isEmptyLane(car))
                continue;
            LaneRun r;
            r.car = car;
            r.programme = programme;
            r.kind = kind;
            r.heat = heat;
            r.lane = lane;
            // Rounded, not cut off: 4.35 * 100 is 434.99999999999994 in binary and would otherwise
            // become 434.
            r.hundredths = int(std::lround(textToNumber(record.times[size_t(lane - 1)]) * 100));
            r.finished = r.hundredths < NoFinishHundredths;
            if (e && e->source == QLatin1String("hand")) {
                // Only while the record still holds the typed time: a heat raced
                // again afterwards on the PC's clock leaves no journal line.
                r.handEntered = e->lanes[size_t(lane - 1)].time == record.times[size_t(lane - 1)];
            } else if (e && e->source == QLatin1String("timer") && r.finished) {
                // For a recorded 3.46 a full time from 3.455 to 3.465 is accepted; the extra 1e-6
                // keeps binary error from refusing one that lies exactly on the half.
                const JournalLane &j = e->lanes[size_t(lane - 1)];
                bool ok = false;
                const double full = j.time.toDouble(&ok);
                // Only a full time that rounds to the recorded one belongs to this record.
                if (ok && j.finished && std::abs(full * 100 - r.hundredths) <= 0.5 + 1e-6)
                    r.fullTime = full;
            }
            runs.push_back(r);
        }
    }
    return runs;
}

namespace {

// Gathers the day with heatsOf supplying the records of each results path.
DayLaneRuns readWith(const DataRoot &root, const std::function<Result<HeatResults>(const QString &)> &heatsOf,
    const Result<const JournalEntries *> &read)
{
    DayLaneRuns day;
    const HeatCheckSettings checks = readHeatCheckSettings(root);
    day.minimumHundredths = checks.minimumHundredths;
    if (!checks.problem.isEmpty())
        day.problems << checks.problem;

    // Static, so that the reference below has an empty journal to bind to when the real one could
    // not be read.
    static const JournalEntries none;
    const JournalEntries &journal = read ? **read : none;
    if (!read)
        day.problems << read.error().text() + QStringLiteral(" (the times are used as recorded)");

    struct Source {
        QString path;
        QString programme;
        RunKind kind;
        ResultsList list;
        QString schedule;
    };
    // The order here is the order of the runs in the day. An empty schedule path means that
    // recordHeatNumbers gets an empty schedule.
    const Source sources[] = {
        { grp14ResultsPath(root), QStringLiteral("Groups 1-4"), RunKind::Regular, ResultsList::Groups14,
            heatFilePath(root, Programme::Groups14) },
        { ocResultsPath(root), QStringLiteral("Open Class"), RunKind::Regular, ResultsList::OpenClass,
            heatFilePath(root, Programme::OpenClass) },
        { tiesResultsPath(root), QStringLiteral("Tie-breaker"), RunKind::TieBreaker, ResultsList::TieBreaker,
            QString() },
        { overallResultsPath(root), QStringLiteral("Overall"), RunKind::Final, ResultsList::OverallFinal,
            QString() },
    };
    for (const Source &s : sources) {
        const Result<HeatResults> results = heatsOf(s.path);
        // A results file that fails costs only its own runs.
        if (!results) {
            day.problems << results.error().text();
            continue;
        }
        day.problems << results->problems;
        const auto schedule = s.schedule.isEmpty() ? std::vector<std::array<QString, 3>> {}
                                                   : readSchedule(s.schedule, day.problems);
        const std::vector<int> numbers = recordHeatNumbers(root, s.list, schedule, results->records);
        std::vector<LaneRun> runs = laneRunsOf(*results, s.programme, s.kind, numbers, journal);
        day.runs.insert(day.runs.end(), runs.begin(), runs.end());
    }
    return day;
}

} // namespace

DayLaneRuns readDayLaneRuns(const DataRoot &root)
{
    // The journal is a local passed on by pointer. That holds because readWith finishes before it
    // goes, and the runs keep copies, not references into it.
    const Result<QList<JournalEntry>> read = readJournal(root);
    const JournalEntries journal(read ? *read : QList<JournalEntry> {});
    return readWith(
        root, [](const QString &path) { return readHeatResults(path); },
        read ? Result<const JournalEntries *>(&journal) : Result<const JournalEntries *>(read.error()));
}

DayLaneRuns readDayLaneRuns(const DayWork &work)
{
    // The journal from memory too: the look after each heat reads it whole only once.
    return readWith(
        work.root, [&](const QString &path) { return heldHeatResults(work, path); },
        resultsMemory(work).journal());
}

} // namespace hb
