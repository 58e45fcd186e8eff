#include "event/scoring/HeatCompletion.h"
#include "event/record/ProgrammeProgress.h"

#include "event/core/GroupFiles.h"
#include "event/core/OpenClassFiles.h"
#include "event/heat/HeatList.h"
#include "event/scoring/GroupInfoFile.h"
#include "event/scoring/GroupResults.h"
#include "event/scoring/HeatRecording.h"
#include "event/scoring/OpenClassResults.h"
#include "event/scoring/ResultsMemory.h"

#include <algorithm>

namespace hb {

namespace {

// Puts the merged tie-breaker places and means back into the scores worked out anew.
Status keepTieBreakerPlaces(const DataRoot &root, const std::vector<ScoreRecord> &merged)
{
    const Result<ScoreRecords> now = readGroupInfo(grp14InfoPath(root));
    if (!now)
        return now.error();
    std::vector<ScoreRecord> records = now->records;
    for (ScoreRecord &r : records) {
        for (const ScoreRecord &m : merged) {
            if (m.name == r.name) {
                r.score = m.score;
                r.mark = m.mark;
            }
        }
    }
    return writeGroupInfo(grp14InfoPath(root), records);
}

ConsoleUpdate notRecorded(const Error &e)
{
    ConsoleUpdate u;
    u.outcome = outcomeOf(ConsoleOutcome::Kind::HeatNotRecorded);
    u.shortfall = StepShortfall { StepShortfall::Kind::HeatNotRecorded, 0, e };
    return u;
}

} // namespace

std::optional<ConsoleOutcome> moveToHeatLeft(
    DayState &s, const RecordOrder &order, int recorded, bool recordedBefore)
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

ConsoleUpdate completeRegularHeat(
    DayWork &context, const HeatOutcome &heat, RecordOrder &order, bool tieBreakersMerged)
{
    DayState &s = context.state;
    const bool openClass = programmeOf(s.stage) == Programme::OpenClass;

    QStringList notices;
    const int heatNumber = s.CurrentHeat;
    const bool again = order.contains(heatNumber);
    HeldResults &held = resultsMemory(context).held(openClass ? ResultsFile::OpenClass : ResultsFile::Groups);
    if (Status recorded = recordHeat(context.root, held, heat, &notices, order.position(heatNumber));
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
            if (Status st = buildOpenClassStandings(context, scores.scores, scores.figures); !st)
                u.problems.append(st.error().text());
        }
    } else {
        // The places the tie-breakers gave, as the merges wrote them, before the scores are worked out again.
        std::vector<ScoreRecord> merged;
        if (tieBreakersMerged) {
            if (const Result<ScoreRecords> before = readGroupInfo(grp14InfoPath(context.root))) {
                for (const ScoreRecord &r : before->records) {
                    if (r.mark != 0)
                        merged.push_back(r);
                }
            }
        }
        const AggregateOutcome scores = aggregateGroupResults(context);
        scores.applyTo(u);
        if (scores.scoresWritten && !merged.empty()) {
            if (Status kept = keepTieBreakerPlaces(context.root, merged); !kept)
                u.problems.append(kept.error().text());
        }
    }

    u.outcome = moveToHeatLeft(s, order, heatNumber, again);
    if (!u.outcome) {
        u.outcome = programmeComplete(openClass ? Programme::OpenClass : Programme::Groups14);
        s.CurrentHeat = s.HeatCount;
        s.archivePending = true;
        s.stage = afterRegularHeats(s.stage);
    }
    return u;
}

} // namespace hb
