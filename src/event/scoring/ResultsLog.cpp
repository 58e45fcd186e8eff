/*
 * Builds the text of the results log, a section header or one heat's row, and appends it to the
 * file in a single call, whose status goes back to the caller.
 */
#include "event/scoring/ResultsLog.h"

#include "files/DataFiles.h"
#include "files/Formats.h"
#include "files/PrintedLine.h"
#include "files/TextFile.h"

namespace hb {

QString resultsLogPath(const DataRoot &root)
{
    return root.data(files::resultsLog);
}

QString resultsLogColumnLine()
{
    return QStringLiteral("L1name        L2name        L3name       L1time         L1mph        "
                          "L2time         L2mph        L3time         L3mph");
}

QByteArray composeSectionHeader(const QString &headerText, const QDateTime &when)
{
    PrintedLine p;
    p.end();
    p.item(headerText + dateTimeText(when)).end();
    p.item(resultsLogColumnLine()).end();
    return p.take();
}

QByteArray composeHeatRow(const HeatOutcome &heat)
{
    PrintedLine p;
    const auto &l = heat.lanes;
    // All three names come first, then time and mph lane by lane, in the order of the titles in
    // resultsLogColumnLine. Times and speeds go through a number, so the log shows its own fixed
    // format whatever form the lane's text had.
    p.item(l[0].entrant).zone().item(l[1].entrant).zone().item(l[2].entrant);
    for (int n = 0; n < 3; ++n) {
        p.zone().item(format0_00(textToNumber(l[n].time)));
        p.zone().item(format000_0(textToNumber(l[n].mph)));
    }
    p.end();
    return p.take();
}

Status appendSectionHeader(const DataRoot &root, const QString &headerText, const QDateTime &when)
{
    return appendToFile(resultsLogPath(root), composeSectionHeader(headerText, when));
}

Status appendHeatRow(const DataRoot &root, const HeatOutcome &heat)
{
    return appendToFile(resultsLogPath(root), composeHeatRow(heat));
}

} // namespace hb
