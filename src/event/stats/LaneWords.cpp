/*
 * Puts a finished LaneReport and the drift views into English, choosing the wording from
 * thresholds and working out no statistics of its own. trackReportLines joins the parts in reading
 * order, starting with the verdict, and skips those with nothing to say; the other builders can
 * also be called alone. Lanes are 1 to 3 in the text and 0 to 2 in the arrays. Where a run count
 * is zero the figure beside it has no meaning, so the count decides what is printed.
 */
#include "event/stats/LaneWords.h"

#include <algorithm>
#include <cmath>

namespace hb {

namespace {

const QChar Minus(0x2212);

// Finds where a lane comes up in an order written as one lane digit per heat: in "123231", lane 1
// stands at indexes 0 and 5, which gives "first and sixth". A lane that is not in the order gives
// an empty string.
QString lanePositions(const QString &order, int lane)
{
    static const char *const nth[] = { "first", "second", "third", "fourth", "fifth", "sixth" };
    QStringList at;
    // The table has six words, so a longer order must be cut off here or the index would run past
    // its end.
    for (qsizetype i = 0; i < order.size() && i < 6; ++i) {
        if (order[i] == QChar(u'0' + lane))
            at << QString::fromLatin1(nth[i]);
    }
    return at.join(QStringLiteral(" and "));
}

// "123231" becomes "1-2-3-2-3-1".
QString spacedOrder(const QString &order)
{
    QStringList digits;
    for (QChar c : order)
        digits << QString(c);
    return digits.join(u'-');
}

// v holds a signed figure per lane and n the runs behind it. Without the test on n, a lane that
// was not run would read as a measured 0.000.
QString laneFigures(const std::array<double, 3> &v, const std::array<int, 3> &n)
{
    QStringList parts;
    for (int lane = 0; lane < 3; ++lane) {
        parts << (n[size_t(lane)] > 0
                ? QStringLiteral("lane %1 %2 s").arg(lane + 1).arg(signedSeconds3(v[size_t(lane)]))
                : QStringLiteral("lane %1 no runs").arg(lane + 1));
    }
    return parts.join(QStringLiteral(", "));
}

} // namespace

// Sizes under half a thousandth become a plain zero first, since -0.0004 would otherwise print as
// "-0.000".
QString seconds3(double s)
{
    return QString::number(std::abs(s) < 0.0005 ? 0.0 : s, 'f', 3);
}

// The sign is chosen after rounding: 0.0004 prints as "0.000" with no sign, while 0.0341 prints as
// "+0.034". The digits are taken from the absolute value, so no second minus can slip in.
QString signedSeconds3(double s)
{
    const QString digits = QString::number(std::abs(s), 'f', 3);
    if (digits == QLatin1String("0.000"))
        return digits;
    return (s < 0 ? QString(Minus) : QStringLiteral("+")) + digits;
}

// Clear lanes speak for themselves and get no headline. Without one, a headline goes on top and
// any disputed lanes stay below it.
QStringList verdictLines(const LaneReport &report)
{
    // Leaves before any lane result is looked at, so the wording below may assume a tested report.
    if (!report.tested()) {
        return { QStringLiteral(
            "Too few cars to tell: %1 with a time in every lane, and at least %2 are needed")
                     .arg(report.used())
                     .arg(MinimumCarsForTests) };
    }
    QStringList lines;
    bool anyClear = false;
    int clearLanes = 0;
    // Stays true while both ends of every interval lie within the margin: -0.004 to 0.009 does,
    // -0.004 to 0.012 does not. A small mean with a wide interval is therefore not called equal.
    bool allWithin = true;
    // The interval end farthest from zero over the three lanes, so that one ± figure covers them
    // all. Ends of -0.004 and 0.012, -0.015 and 0.006, -0.008 and 0.009 give 0.015.
    double allow = 0;
    // The lane that stands out most first.
    std::array<int, 3> lanes { 1, 2, 3 };
    // Sorted by size whatever the sign; lanes with equal means keep their number order.
    std::stable_sort(lanes.begin(), lanes.end(), [&](int a, int b) {
        return std::abs(report.lanes[size_t(a - 1)].t.mean) > std::abs(report.lanes[size_t(b - 1)].t.mean);
    });
    for (const int lane : lanes) {
        const LaneResult &r = report.lanes[size_t(lane - 1)];
        allWithin = allWithin && r.t.low >= -EquivalenceMargin && r.t.high <= EquivalenceMargin;
        allow = std::max({ allow, std::abs(r.t.low), std::abs(r.t.high) });
        if (r.clear()) {
            anyClear = true;
            ++clearLanes;
            const bool slower = r.t.mean > 0;
            // The word "faster" carries the sign, so for a faster lane the interval is mirrored
            // and its ends swapped to keep the smaller figure first: -0.047 to -0.021 is written
            // as 0.021-0.047.
            const double low = slower ? r.t.low : -r.t.high;
            const double high = slower ? r.t.high : -r.t.low;
            // Each arg call fills the lowest place markers still open: the lane takes %1, the four
            // strings %2 to %5 and the car count %6. The calls must keep this order.
            QString line = QStringLiteral("Lane %1 is %2 s %3 than the others on the same cars (95% interval "
                                          "%4-%5 s, %6 cars)")
                               .arg(lane)
                               .arg(seconds3(std::abs(r.t.mean)),
                                   slower ? QStringLiteral("slower") : QStringLiteral("faster"),
                                   seconds3(low), seconds3(high))
                               .arg(r.t.n);
            if (r.disputed())
                line += QStringLiteral("; one or two cars decide this");
            lines << line;
        } else if (r.disputed()) {
            // A disputed lane that is not clear leaves anyClear alone, so the headline is still
            // added above this line.
            lines << QStringLiteral("Lane %1: the signed-rank check sees a difference the t test does not; "
                                    "one or two cars decide this")
                         .arg(lane);
        }
    }
    // The three contrasts are tied together. If lane 2 alone loses 0.030 s, it stands at +0.030
    // against the mean of the others, and lanes 1 and 3 each at -0.015, which may be enough to
    // make them clear too.
    if (clearLanes > 1)
        lines << QStringLiteral(
            "A lane that is off by itself moves the other two half as much the other way");
    if (anyClear)
        return lines;
    // Reached when no lane is clear, so a clear difference smaller than the margin is reported as
    // a difference and not as equality. The 0.01 in the text is typed out and has to follow
    // EquivalenceMargin if that changes.
    if (allWithin)
        lines.prepend(QStringLiteral("No lane differs by more than 0.01 s"));
    else
        lines.prepend(
            QStringLiteral("No clear difference; the data allow up to \u00b1%1 s").arg(seconds3(allow)));
    return lines;
}

// The total left out is the size of the list, while the parts are counted by reason and the zero
// ones dropped. A further reason would need its own entry here for the parts to add up to the
// total.
QString carsUsedLine(const LaneReport &report)
{
    const int out = int(report.leftOut.size());
    QString line = QStringLiteral("%1 of %2 cars").arg(report.used()).arg(report.cars);
    if (out == 0)
        return line + QStringLiteral("; none left out");
    QStringList why;
    if (const int n = report.leftOutFor(LeftOutReason::NoFinish))
        why << QStringLiteral("%1 without a finish in a lane").arg(n);
    if (const int n = report.leftOutFor(LeftOutReason::TooFast))
        why << QStringLiteral("%1 with only times too short to be real in a lane").arg(n);
    if (const int n = report.leftOutFor(LeftOutReason::NotRaced))
        why << QStringLiteral("%1 with a lane not yet raced").arg(n);
    return line + QStringLiteral("; %1 left out: %2").arg(out).arg(why.join(QStringLiteral(", ")));
}

// Gathers neighbouring heats of one programme: Groups 1-4 heats 2 and 5, then Open Class heat 1,
// become "Groups 1-4 heats 2, 5; Open Class heat 1". This relies on handHeats keeping a
// programme's heats together; a programme that came back later would be named twice.
QString handEnteredLine(const LaneReport &report)
{
    QStringList parts;
    QString programme;
    QStringList heats;
    const auto flush = [&] {
        // Empty on the first change of programme, when nothing has been gathered yet.
        if (!heats.isEmpty())
            parts << QStringLiteral("%1 %2 %3")
                         .arg(programme, heats.size() == 1 ? QStringLiteral("heat") : QStringLiteral("heats"),
                             heats.join(QStringLiteral(", ")));
        heats.clear();
    };
    for (const auto &[p, heat] : report.handHeats) {
        if (p != programme) {
            flush();
            programme = p;
        }
        heats << QString::number(heat);
    }
    // The loop flushes on a change of programme, so the last programme is still waiting here.
    flush();
    return QStringLiteral("Entered by hand (%1 of the times used): %2")
        .arg(report.handEnteredRuns)
        .arg(parts.join(QStringLiteral("; ")));
}

QString noFinishLine(const LaneReport &report)
{
    const NoFinishCounts &n = report.noFinishes;
    QString line = QStringLiteral("No-finishes: lane 1 %1 of %2 runs, lane 2 %3 of %4, lane 3 %5 of %6")
                       .arg(n.noFinishes[0])
                       .arg(n.runs[0])
                       .arg(n.noFinishes[1])
                       .arg(n.runs[1])
                       .arg(n.noFinishes[2])
                       .arg(n.runs[2]);
    // Bonferroni over the lanes: a lane stands out when its share would come by chance in under 1 in 100
    // days.
    for (int lane = 0; lane < 3; ++lane) {
        // Tripling p corrects for looking at three lanes: 0.003 gives 0.009 and is reported, 0.004
        // gives 0.012 and is not. A lane with one or two no-finishes is passed over however small
        // its p.
        if (n.noFinishes[size_t(lane)] >= 3 && n.p[size_t(lane)] * 3 < 0.01)
            line += QStringLiteral("; lane %1 has more than its share: check its sensor").arg(lane + 1);
    }
    return line;
}

// Tells how far the lane results could come from the order of the runs, and then gives the cars
// with another order as the check.
QStringList runOrderLines(const LaneReport &report)
{
    const RunOrderCheck &o = report.order;
    if (o.usualOrder.isEmpty())
        return { QStringLiteral("Run order: no car has all six of its heats recorded yet") };
    QStringList lines;
    lines << QStringLiteral("Run order: %1 of %2 cars ran their lanes in the order %3 (lane 1 %4, lane 2 %5, "
                            "lane 3 %6 of their heats).")
                 .arg(o.usualCars)
                 .arg(report.used())
                 .arg(spacedOrder(o.usualOrder), lanePositions(o.usualOrder, 1),
                     lanePositions(o.usualOrder, 2), lanePositions(o.usualOrder, 3));
    // In the order 1-2-3-1-2-3 a car meets lane 1 on runs 1 and 4, mean 2.5, and lane 3 on runs 3
    // and 6, mean 4.5. If it loses 0.01 s with each run, lane 3 looks 0.02 s slower than lane 1 on
    // a fair track.
    lines << QStringLiteral(
        "On these cars a car that gets faster or slower with each run looks just like a lane "
        "bias, and no test on the same cars can tell the two apart.");
    if (o.otherCars == 0) {
        lines << QStringLiteral("No car ran another order, so there is no check on this.");
        return lines;
    }
    std::array<double, 3> mean {};
    std::array<int, 3> n {};
    // laneFigures takes plain arrays, so the means and counts are copied out of the per-lane
    // results.
    for (size_t lane = 0; lane < 3; ++lane) {
        mean[lane] = o.others[lane].mean;
        n[lane] = o.others[lane].n;
    }
    lines << QStringLiteral("The check, the %1 cars with another order: %2 (a lane bias shows there too; a "
                            "trend over the runs does not)")
                 .arg(o.otherCars)
                 .arg(laneFigures(mean, n));
    return lines;
}

// These are whole lane times and not differences, so they are written without a sign; a lane with
// no runs is named as such and its mean is not printed.
QStringList shownOnlyLines(const LaneReport &report)
{
    QStringList lines;
    for (const ShownOnly &s : report.shownOnly) {
        QStringList parts;
        for (int lane = 0; lane < 3; ++lane) {
            parts << (s.runs[size_t(lane)] > 0 ? QStringLiteral("lane %1 %2 s (%3 runs)")
                                                     .arg(lane + 1)
                                                     .arg(seconds3(s.meanTime[size_t(lane)]))
                                                     .arg(s.runs[size_t(lane)])
                                               : QStringLiteral("lane %1 no runs").arg(lane + 1));
        }
        lines << QStringLiteral("%1, shown and not tested (too few cars): mean times %2")
                     .arg(s.programme, parts.join(QStringLiteral(", ")));
    }
    return lines;
}

QStringList driftLines(const std::vector<DriftView> &drift)
{
    QStringList lines;
    for (const DriftView &v : drift) {
        // Both ends count: heats 41-70 are 30 heats. A programme with 12 heats so far says "Last
        // 12 heats", since its first heat is then 1.
        lines << QStringLiteral(
            "Last %1 heats of %2 (heats %3-%4), against each car's own mean; this describes "
            "drift and tests nothing: %5")
                     .arg(v.lastHeat - v.firstHeat + 1)
                     .arg(v.programme)
                     .arg(v.firstHeat)
                     .arg(v.lastHeat)
                     .arg(laneFigures(v.recent, v.recentRuns));
        // Left out while the recent heats hold all the usable runs there are.
        if (v.beforeRuns[0] + v.beforeRuns[1] + v.beforeRuns[2] > 0)
            lines << QStringLiteral("    the heats before them: %1").arg(laneFigures(v.before, v.beforeRuns));
    }
    return lines;
}

// Empty strings in the list are the blank lines between sections.
QStringList trackReportLines(const LaneReport &report, const std::vector<DriftView> &drift)
{
    QStringList lines = verdictLines(report);
    lines << QString() << carsUsedLine(report);
    if (report.tooFastRuns > 0)
        lines << QStringLiteral("%1 times shorter than the shortest plausible lane time were left out")
                     .arg(report.tooFastRuns);
    if (!report.handHeats.empty())
        lines << handEnteredLine(report);
    if (report.fullTimeRuns > 0)
        lines << QStringLiteral("%1 of the times used are the timer's full times from the results journal")
                     .arg(report.fullTimeRuns);
    lines << noFinishLine(report) << QString() << runOrderLines(report);
    // The same condition as in verdictLines: an untested report has no per-lane figures to show.
    if (report.tested()) {
        lines << QString()
              << QStringLiteral("Per lane (paired t test on each car's contrast, Holm over the lanes; "
                                "Wilcoxon signed-rank as the check):");
        for (int lane = 1; lane <= 3; ++lane) {
            const LaneResult &r = report.lanes[size_t(lane - 1)];
            lines << QStringLiteral("    lane %1: %2 s (95% interval %3 to %4 s), t = %5, p = %6 after Holm, "
                                    "signed-rank p = %7")
                         .arg(lane)
                         .arg(signedSeconds3(r.t.mean), signedSeconds3(r.t.low), signedSeconds3(r.t.high))
                         .arg(r.t.t, 0, 'f', 2)
                         .arg(r.holmP, 0, 'g', 2)
                         .arg(r.signedRankP, 0, 'g', 2);
        }
    }
    // Fetched before the blank line is added, so that an empty section leaves no gap. The drift
    // section below does the same.
    const QStringList shown = shownOnlyLines(report);
    if (!shown.isEmpty())
        lines << QString() << shown;
    const QStringList d = driftLines(drift);
    if (!d.isEmpty())
        lines << QString() << d;
    return lines;
}

} // namespace hb
