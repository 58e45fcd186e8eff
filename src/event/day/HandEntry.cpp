/*
 * Turns typed lane times into the outcome and journal entry of a heat, and finds a recorded heat
 * again so that it can be corrected. parseHandTime yields whole hundredths, handHeatOutcome makes
 * times, speeds and places of them, and handJournalEntry needs that outcome together with the same
 * hundredths. An empty optional stands for a lane that did not finish.
 */
#include "event/day/HandEntry.h"

#include "event/core/GroupFiles.h"
#include "event/core/OpenClassFiles.h"
#include "event/core/OverallFiles.h"
#include "event/core/TieFiles.h"
#include "event/heat/RaceHeat.h"
#include "event/record/HeatResultsFile.h"
#include "files/Formats.h"

#include <QRegularExpression>

#include <algorithm>

namespace hb {

namespace {

constexpr int NoFinishHundredths = 999;

} // namespace

std::optional<int> parseHandTime(const QString &text, QString *why)
{
    // One or two digits, then optionally a point or comma with up to two decimals: "2." passes,
    // ".5" does not.
    static const QRegularExpression form(QStringLiteral("^\\s*(\\d{1,2})(?:[.,](\\d{0,2}))?\\s*$"));
    const QRegularExpressionMatch m = form.match(text);
    auto refuse = [&](const QString &reason) -> std::optional<int> {
        if (why)
            *why = reason;
        return std::nullopt;
    };
    // Blank text would also fail the pattern, so it is tested first to get its own reason.
    if (text.trimmed().isEmpty())
        return refuse(QStringLiteral("a time is needed, or \"no finish\""));
    if (!m.hasMatch())
        return refuse(QStringLiteral("\"%1\" is not a time in seconds such as 2.45").arg(text.trimmed()));
    // Padding before the cut makes "5" into "50", so 2.5 gives 250 and not 205; without decimals
    // "00" remains.
    const QString decimals = (m.captured(2) + QStringLiteral("00")).left(2);
    const int hundredths = m.captured(1).toInt() * 100 + decimals.toInt();
    if (hundredths < 1 || hundredths >= NoFinishHundredths)
        return refuse(QStringLiteral("a time is from 0.01 to 9.98 seconds (9.99 is no finish)"));
    return hundredths;
}

HeatOutcome handHeatOutcome(const std::array<QString, 3> &entrants,
    const std::array<std::optional<int>, 3> &hundredths, double speedFactor)
{
    HeatOutcome h;
    for (size_t i = 0; i < 3; ++i) {
        const bool empty = RaceHeat::isEmptyLane(entrants[i]);
        // An empty lane takes the no-finish time even when a time was passed for it.
        const int time = !empty && hundredths[i] ? *hundredths[i] : NoFinishHundredths;
        // Hundredths must be at least 1, as parseHandTime ensures, because the speed below is
        // divided by seconds.
        const double seconds = time / 100.0;
        // As the console works out a finished heat's figures.
        h.lanes[i]
            = { empty ? QString() : entrants[i], format0_00(seconds), format000_0(speedFactor / seconds) };
    }
    // Places among the lanes that finished; equal times go by lane order.
    for (size_t i = 0; i < 3; ++i) {
        if (h.lanes[i].entrant.isEmpty() || !hundredths[i])
            continue;
        int place = 1;
        for (size_t j = 0; j < 3; ++j) {
            const bool other = j != i && !h.lanes[j].entrant.isEmpty() && hundredths[j].has_value();
            // Comparing whole hundredths keeps ties exact: 250, 245 and 250 give places 2, 1 and
            // 3.
            if (other && (*hundredths[j] < *hundredths[i] || (*hundredths[j] == *hundredths[i] && j < i)))
                ++place;
        }
        h.lanes[i].place = place;
    }
    return h;
}

JournalEntry handJournalEntry(const HeatOutcome &heat, const std::array<std::optional<int>, 3> &hundredths,
    const DayState &state, int heatNumber, const QDateTime &when)
{
    JournalEntry e;
    e.stamp = when;
    e.programme = journalProgramme(state);
    e.heat = heatNumber;
    e.source = QStringLiteral("hand");
    e.note = QStringLiteral("entered by hand");
    for (size_t i = 0; i < 3; ++i) {
        // The same test by which handHeatOutcome gives places, so the place copied below has been
        // set.
        const bool finished = !heat.lanes[i].entrant.isEmpty() && hundredths[i].has_value();
        e.lanes[i].time = heat.lanes[i].time;
        e.lanes[i].finished = finished;
        if (finished)
            e.lanes[i].place = heat.lanes[i].place; // as handHeatOutcome placed them
    }
    return e;
}

std::optional<std::array<QString, 3>> recordedTimesOfHeat(
    const DataRoot &root, const DayState &state, const DayRecord &record)
{
    const std::optional<HeatResultRecord> r = recordedHeatRecord(root, state, record);
    if (!r)
        return std::nullopt;
    return r->times;
}

std::optional<HeatResultRecord> recordedHeatRecord(
    const DataRoot &root, const DayState &state, const DayRecord &record)
{
    const ResultsList list = resultsListOf(state.stage);
    // The position is the index of the heat's record in the results file; a negative one means the
    // heat has none.
    const int position = record.of(list).position(state.CurrentHeat);
    if (position < 0)
        return std::nullopt;
    QString path;
    switch (list) {
    case ResultsList::Groups14: path = grp14ResultsPath(root); break;
    case ResultsList::OpenClass: path = ocResultsPath(root); break;
    case ResultsList::TieBreaker: path = tiesResultsPath(root); break;
    case ResultsList::OverallFinal: path = overallResultsPath(root); break;
    }
    const Result<HeatResults> results = readHeatResults(path);
    // A file with fewer records than the order implies gives nothing, rather than a read past the
    // end.
    if (!results || size_t(position) >= results->records.size())
        return std::nullopt;
    return results->records[size_t(position)];
}

QString handEntryRefusal(const DataRoot &root, const DayState &state)
{
    if (state.HeatCount <= 0 || state.CurrentHeat < 1 || state.CurrentHeat > state.HeatCount)
        return QStringLiteral("Load a programme first: times are entered for the heat on the console.");
    // The final's own heats skip this check. For the others a failed read is itself a refusal,
    // because it leaves open whether the final has begun.
    if (state.stage != DayStage::OverallFinal) {
        const Result<HeatResults> final = readHeatResults(overallResultsPath(root));
        if (!final)
            return final.error().text();
        if (!final->records.empty())
            return QStringLiteral("The overall final has a recorded heat, so the heats it was drawn from are "
                                  "settled: only the final's own heats can be corrected now.");
    }
    return {};
}

} // namespace hb
