#include "event/ties/TieBreakerMerge.h"

#include "event/core/GroupFiles.h"
#include "event/core/TieFiles.h"
#include "event/record/HeatResultsFile.h"
#include "event/scoring/GroupInfoFile.h"
#include "event/scoring/RecordLines.h"
#include "event/scoring/UnmatchedEntrants.h"
#include "files/Archive.h"
#include "files/DataFiles.h"
#include "files/Formats.h"
#include "files/TextFile.h"

#include <algorithm>

namespace hb {

namespace {

// A name that is not there, or ran no heat, can never be fastest.
constexpr double NoTieBreakerTime = 9.99;

} // namespace

std::vector<int> rankTiedRacers(const std::vector<double> &means, int base)
{
    std::vector<double> shown;
    shown.reserve(means.size());
    for (double m : means)
        shown.push_back(roundHalfAway(m, 3));
    std::vector<int> places(means.size(), 0);
    if (shown.empty())
        return places;
    const double lowest = *std::min_element(shown.begin(), shown.end());
    if (std::count(shown.begin(), shown.end(), lowest) > 1)
        return places;
    for (size_t i = 0; i < shown.size(); ++i) {
        if (std::count(shown.begin(), shown.end(), shown[i]) > 1)
            continue;
        const auto faster = std::count_if(shown.begin(), shown.end(), [&](double m) { return m < shown[i]; });
        places[i] = base + static_cast<int>(faster);
    }
    return places;
}

Status mergeTieBreakerResults(
    const DayWork &context, int group, const Tie &tie, MergeReport *report, const QString &resultsFrom)
{
    MergeReport local;
    MergeReport &out = report ? *report : local;
    const int base = firstPlaceOf(tie.pattern);
    const bool again = !resultsFrom.isEmpty();
    const QString resultsPath = again ? resultsFrom : tiesResultsPath(context.root);
    if (group < 1 || group > 4) {
        return Error { QStringLiteral("Tie-breaker"),
            QStringLiteral("it is not known which tie its heats settled, so their results "
                           "were not merged") };
    }

    Result<HeatResults> results = readHeatResults(resultsPath);
    if (!results)
        return results.error();
    out.notes += results->problems;

    Result<QList<QStringList>> tieList = readRecordLines(tieListPath(context.root, group), 1);
    if (!tieList)
        return tieList.error();
    QStringList names;
    for (const QStringList &f : *tieList)
        names.append(f[0]);
    out.notes += unmatchedEntrants(results->records, QSet<QString>(names.cbegin(), names.cend()), resultsPath,
        QStringLiteral("the Group %1 tie-breaker's list of tied racers").arg(group));

    std::vector<double> means;
    for (const QString &name : names) {
        double sum = 0;
        int count = 0;
        for (const HeatResultRecord &r : results->records) {
            for (size_t lane = 0; lane < 3; ++lane) {
                if (r.entrants[lane] == name) {
                    sum += textToNumber(r.times[lane]);
                    ++count;
                    break;
                }
            }
        }
        if (count > 0) {
            means.push_back(sum / count);
        } else {
            means.push_back(NoTieBreakerTime);
            out.notes.append(QStringLiteral("%1 has no recorded tie-breaker heat; his tie-breaker time "
                                            "counts as 9.990.")
                                 .arg(name));
        }
    }
    const std::vector<int> places = rankTiedRacers(means, base);

    const QString infoPath = grp14InfoPath(context.root);
    Result<ScoreRecords> info = readGroupInfo(infoPath);
    if (!info)
        return info.error();
    if (!info->problems.isEmpty()) {
        // Writing back what could be read would drop the damaged lines' racers.
        out.notes += info->problems;
        return fileError(infoPath,
            QStringLiteral("has damaged lines, so the tie-breaker results were "
                           "not merged into it"));
    }
    // What is emptied is archived first, as every archive copy is.
    if (!again) {
        if (Result<QString> copy
            = archiveCopyOnce(context.root, resultsPath, files::tiesResultsArchive, context.clock->now());
            !copy)
            return Error { copy.error().subject,
                copy.error().reason
                    + QStringLiteral("; the tie-breaker results were not archived, so they were "
                                     "not merged") };
        else if (!copy->isEmpty())
            out.written << *copy;
    }
    std::vector<ScoreRecord> records = info->records;
    for (ScoreRecord &r : records) {
        const qsizetype j = names.indexOf(r.name);
        if (j < 0)
            continue;
        r.score = format0_000(means[static_cast<size_t>(j)]);
        r.mark = places[static_cast<size_t>(j)];
    }
    if (Status st = writeGroupInfo(infoPath, records); !st)
        return st;
    out.written << infoPath;

    out.places = places;

    // The scores are merged; a failure to empty the results only leaves them
    // for a merge that would give the same outcome again.
    if (again)
        return {};
    if (Status st = createEmpty(resultsPath); !st)
        out.notes.append(st.error().text());
    else
        out.written << resultsPath;
    return {};
}

} // namespace hb
