#include "event/HeatCompletion.h"

#include "event/ProgrammeProgress.h"
#include "event/heat/HeatList.h"
#include "event/scoring/GroupFiles.h"
#include "event/scoring/GroupResults.h"
#include "event/scoring/HeatRecording.h"
#include "event/scoring/OpenClassFiles.h"
#include "event/scoring/OpenClassResults.h"

#include <algorithm>

namespace hb {

namespace {

ConsoleUpdate notRecorded(const Error &e)
{
    ConsoleUpdate u;
    u.outcome = outcomeOf(ConsoleOutcome::Kind::HeatNotRecorded);
    u.shortfall = StepShortfall { StepShortfall::Kind::HeatNotRecorded, 0, e };
    return u;
}

} // namespace

std::optional<ConsoleOutcome> moveToHeatLeft(
    RaceState &s, const RecordOrder &order, int recorded, bool recordedBefore)
{
    const std::vector<int> left = heatsLeft(order, listHeats(s));
    const int next = nextHeatLeft(left, recorded);
    if (next == 0 && recordedBefore) {
        // A heat of a complete list raced again: the list was over before and
        // stays so; the console shows the heat after it, as browsing would.
        s.CurrentHeat = std::min(recorded + 1, std::max(1, s.HeatCount));
        return outcomeOf(ConsoleOutcome::Kind::NextHeatReady);
    }
    if (next == 0)
        return std::nullopt;
    s.CurrentHeat = next;
    if (next > recorded)
        return outcomeOf(ConsoleOutcome::Kind::NextHeatReady);
    return heatsLeftOutcome(left);
}

ConsoleUpdate completeRegularHeat(AppContext &context, const HeatOutcome &heat, RecordOrder &order)
{
    RaceState &s = context.state;
    const bool openClass = s.mode.programme == Programme::OpenClass;

    const QString resultsPath = openClass ? ocResultsPath(context.root) : grp14ResultsPath(context.root);
    QStringList notices;
    const int heatNumber = s.CurrentHeat;
    const bool again = order.contains(heatNumber);
    if (Status recorded = recordHeat(context.root, resultsPath, heat, &notices, order.position(heatNumber));
        !recorded)
        return notRecorded(recorded.error());
    order.add(heatNumber);
    if (context.stepPoint)
        context.stepPoint(StepPoint::HeatRecorded);

    ConsoleUpdate u;
    u.problems += notices;
    if (openClass) {
        const AggregateOutcome scores = aggregateOpenClassResults(context);
        scores.applyTo(u);
        if (scores.scoresWritten) {
            QStringList warnings;
            if (Status st = buildOpenClassStandings(context, &warnings); !st)
                u.problems.append(st.error().text());
            u.problems += warnings;
        }
    } else {
        aggregateGroupResults(context).applyTo(u);
    }

    u.outcome = moveToHeatLeft(s, order, heatNumber, again);
    if (!u.outcome) {
        u.outcome = programmeComplete(openClass ? Programme::OpenClass : Programme::Groups14);
        s.CurrentHeat = s.HeatCount;
        s.mode.archivePending = true;
        s.mode.regularHeatsDone = true;
    }
    return u;
}

} // namespace hb
