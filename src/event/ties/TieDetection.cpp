#include "event/ties/TieDetection.h"

#include "event/core/ConsoleUpdateMerge.h"
#include "event/core/GroupFiles.h"
#include "event/core/TieFiles.h"
#include "event/registry/EmptyGroups.h"
#include "event/ties/TieBreakerHeats.h"
#include "files/ChangedFile.h"
#include "files/RecordWriter.h"
#include "files/TextFile.h"

namespace hb {

namespace {

bool heldByRacer(const StandTieRecord &place)
{
    return !place.name.isEmpty() && place.name != noRacerName();
}

} // namespace

TieFinding findTies(const std::array<StandTieRecord, 5> &places, int round)
{
    TieFinding f;
    // places[p - 1] is place p.
    auto tied = [&](int p, int with) {
        const StandTieRecord &a = places[static_cast<size_t>(p - 1)];
        const StandTieRecord &b = places[static_cast<size_t>(with - 1)];
        return heldByRacer(a) && heldByRacer(b) && a.time == b.time;
    };

    if (round <= 1) {
        for (int p = 2; p <= 4; ++p) {
            if (tied(p, 1)) {
                ++f.tiesWithFirst;
                f.listed.push_back(p);
            }
        }
        // The fifth is counted but not listed: the tie-breaker takes places 1-4 only.
        if (tied(5, 1))
            ++f.tiesWithFirst;
        if (f.tiesWithFirst > 0)
            f.listed.push_back(1);

        if (f.tiesWithFirst == 0) {
            for (int p = 3; p <= 5; ++p) {
                if (tied(p, 2)) {
                    ++f.tiesWithSecond;
                    f.listed.push_back(p);
                }
            }
            if (f.tiesWithSecond > 0)
                f.listed.push_back(2);
        }
    }
    if ((round <= 1 && f.tiesWithFirst == 0 && f.tiesWithSecond == 0) || round >= 2) {
        for (int p = 4; p <= 5; ++p) {
            if (tied(p, 3)) {
                ++f.tiesWithThird;
                f.listed.push_back(p);
            }
        }
        if (f.tiesWithThird > 0)
            f.listed.push_back(3);
    }
    return f;
}

TieCheck detectGroupTies(const DayWork &context, const TieBreaker &ties)
{
    TieCheck check;
    check.tieBreaker = ties;
    check.tieBreaker.tie.reset();

    const int group = ties.TieCheckGroup;
    if (group < 1 || group > 4)
        return check;
    if (emptyGroupsOrNone(context.root).empty(group))
        return check;

    Result<QList<StandTieRecord>> standings = readStandTie(context.root);
    if (!standings) {
        addProblem(check.update, standings.error());
        check.halted = true;
        return check;
    }
    if (standings->size() < 5 * group) {
        addProblem(check.update,
            fileError(grp14StandTiePath(context.root),
                QStringLiteral("holds no standings for Group %1, so its ties were not "
                               "checked")
                    .arg(group)));
        return check;
    }

    std::array<StandTieRecord, 5> places;
    QStringList placeNames;
    for (int p = 1; p <= 5; ++p) {
        places[static_cast<size_t>(p - 1)] = (*standings)[5 * (group - 1) + p - 1];
        placeNames << places[static_cast<size_t>(p - 1)].name;
    }

    check.tieBreaker.TieRound += 1;
    const TieFinding found = findTies(places, check.tieBreaker.TieRound);

    RecordWriter list;
    for (int p : found.listed)
        list.record({ Field::text(places[static_cast<size_t>(p - 1)].name) });
    const QString listPath = tieListPath(context.root, group);
    if (Status st = writeFileIfChanged(listPath, list.take()); !st) {
        addProblem(check.update, st.error());
        if (found.any()) {
            // Without its tie list the tie-breaker's results could not be merged.
            check.update.problems.append(
                QStringLiteral("The Group %1 tie-breaker was not set up.").arg(group));
            check.halted = true;
            return check;
        }
    } else {
        check.update.written << listPath;
    }

    if (found.any()) {
        TieBreakerSetUp setUp = buildTieBreakerHeats(context, group, found, placeNames);
        absorb(check.update, setUp.update);
        check.tieBreaker.tie = std::move(setUp.tie);
        check.heats = std::move(setUp.heats);
    }
    return check;
}

} // namespace hb
