#include "event/final/StandingsSheets.h"

#include "event/core/GroupFiles.h"
#include "event/core/OpenClassFiles.h"
#include "event/core/OverallFiles.h"
#include "event/registry/Entrant.h"
#include "files/ViewedFile.h"

#include <QRegularExpression>

namespace hb {

bool StandingsEntry::taken() const
{
    const QString n = racer.trimmed();
    return !n.isEmpty() && n != QLatin1String("NoRacer") && seconds != QLatin1String("88.000");
}

namespace {

// "1st Place: AMY - 11  2.503 seconds    217.9 mph"; "Turtle:    IDA - 13  3.200 ..."
const QRegularExpression &awardLine()
{
    static const QRegularExpression re(
        QStringLiteral("^(?:([1-5])(?:st|nd|rd|th) Place|(Turtle)|(Rabbit)): *(.*?)  (-?\\d+\\.\\d+) seconds "
                       "+(-?\\d+\\.\\d+) mph\\s*$"));
    return re;
}

// "Cubs : Standings", "OPEN CLASS: Standings", "Groups 1-4 Overall Standings:"
const QRegularExpression &heading()
{
    static const QRegularExpression re(QStringLiteral("^(.*?)\\s*:?\\s*Standings:?\\s*$"));
    return re;
}

void splitRacer(StandingsEntry &e)
{
    const Entrant parts = Entrant::parse(e.racer);
    e.name = parts.name.trimmed();
    e.car = parts.car.trimmed();
}

} // namespace

std::vector<StandingsEntry> parseStandingsSheet(const QStringList &lines, const QString &sheetName)
{
    std::vector<StandingsEntry> entries;
    QString section = sheetName;
    for (const QString &line : lines) {
        const QRegularExpressionMatch m = awardLine().match(line);
        if (m.hasMatch()) {
            StandingsEntry e;
            if (!m.captured(1).isEmpty()) {
                e.place = m.captured(1).toInt();
                e.award = line.left(line.indexOf(u':'));
                e.section = section;
            } else {
                e.award = m.captured(2).isEmpty() ? m.captured(3) : m.captured(2);
                e.section = sheetName;
            }
            e.racer = m.captured(4);
            e.seconds = m.captured(5);
            e.mph = m.captured(6);
            splitRacer(e);
            entries.push_back(e);
            continue;
        }
        const QRegularExpressionMatch h = heading().match(line);
        if (h.hasMatch() && !h.captured(1).isEmpty())
            section = h.captured(1) == QLatin1String("OPEN CLASS") ? sheetName : h.captured(1);
    }
    return entries;
}

QStringList standingsFiles(const DataRoot &root)
{
    return { grp14StandPath(root), overallStandingsPath(root), ocStandPath(root) };
}

std::vector<StandingsEntry> readStandings(const DataRoot &root, QStringList *notes)
{
    const QStringList paths = standingsFiles(root);
    const QString sheetNames[3] = { QStringLiteral("Groups 1-4"), QStringLiteral("Groups 1-4 Overall"),
        QStringLiteral("Open Class") };
    std::vector<StandingsEntry> all;
    for (int i = 0; i < 3; ++i) {
        const ViewedFile f = readForViewing(paths[i]);
        if (f.missing)
            continue;
        if (!f.problem.isEmpty()) {
            if (notes)
                notes->append(f.problem);
            continue;
        }
        // The overall sheet has one heading, which names its places.
        for (StandingsEntry &e : parseStandingsSheet(f.lines, sheetNames[i])) {
            if (i == 1)
                e.section = sheetNames[i];
            all.push_back(e);
        }
    }
    return all;
}

} // namespace hb
