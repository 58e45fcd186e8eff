/*
 * Words the lane warnings in two ways: afterHeat gives those that are new after a heat and
 * remembers them, while trackWarningsNow reads the day from the root and gives whatever stands
 * now, so it repeats itself from call to call.
 */
#include "event/stats/TrackWatch.h"

#include "event/stats/DayLaneRuns.h"

namespace hb {

namespace {
bool regular(const QString &programme)
{
    return programme == QLatin1String("Groups 1-4") || programme == QLatin1String("Open Class");
}
} // namespace

QStringList TrackWatch::afterHeat(const DayWork &work, const QString &programme)
{
    // Comes before the day's runs are gathered, so other programmes cost nothing and leave the
    // memory of warnings untouched.
    if (!regular(programme))
        return {};
    // The heats from memory: the look after each heat reads no results file back.
    const DayLaneRuns day = readDayLaneRuns(work);
    QStringList fresh;
    for (const LaneWarning &w : m_watch.look(day.runs, programme, day.minimumHundredths))
        fresh << QStringLiteral("%1: %2").arg(w.programme, w.text);
    // Kept in the order said, across both programmes; the caller gets just the new ones.
    m_said << fresh;
    return fresh;
}

QStringList trackWarningsNow(const DataRoot &root)
{
    const DayLaneRuns day = readDayLaneRuns(root);
    QStringList lines;
    for (const QString &programme : { QStringLiteral("Groups 1-4"), QStringLiteral("Open Class") }) {
        for (const LaneWarning &w : lanesOverTheLine(day.runs, programme, day.minimumHundredths))
            lines << QStringLiteral("%1: %2").arg(w.programme, w.text);
    }
    return lines;
}

} // namespace hb
