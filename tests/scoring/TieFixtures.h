#pragma once

// Builders for the tie-breaker and standings-pass tests: hand-written data
// files and a context over a temporary data root with a fake clock.

#include "event/TrackDay.h"
#include "event/heat/HeatOutcome.h"
#include "files/Formats.h"
#include "support/FakeClock.h"
#include "support/TestRoot.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <ostream>
#include <utility>
#include <vector>

QT_BEGIN_NAMESPACE
// Readable failures.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QByteArray &b, std::ostream *os)
{
    *os << '"' << b.toStdString() << '"';
}
QT_END_NAMESPACE

namespace hb::test {

// Every text quoted, the fields of a line joined by commas, lines ended by CR LF.
inline QByteArray quotedLines(const std::vector<QStringList> &lines)
{
    QByteArray out;
    for (const QStringList &fields : lines) {
        QStringList quoted;
        for (const QString &f : fields)
            quoted.append(u'"' + f + u'"');
        out += quoted.join(u',').toLatin1() + "\r\n";
    }
    return out;
}

// One quoted text per line (tie lists, rosters, entrant lists).
inline QByteArray nameLines(const QStringList &names)
{
    std::vector<QStringList> lines;
    for (const QString &n : names)
        lines.push_back({ n });
    return quotedLines(lines);
}

// A Grp14Info.dat record: name, score, slowest, fastest, mark (bare).
struct InfoRow {
    QString name;
    QString score;
    QString slowest = QStringLiteral("3.40");
    QString fastest = QStringLiteral("2.90");
    int mark = 0;
};

inline QByteArray infoFile(const std::vector<InfoRow> &rows)
{
    QByteArray out;
    for (const InfoRow &r : rows)
        out += "\"" + r.name.toLatin1() + "\",\"" + r.score.toLatin1() + "\",\"" + r.slowest.toLatin1()
            + "\",\"" + r.fastest.toLatin1() + "\"," + QByteArray::number(r.mark) + "\r\n";
    return out;
}

// A finished heat as the console hands it on.
inline HeatOutcome heatOutcome(
    const QString &l1, const QString &l2, const QString &l3, double t1, double t2, double t3)
{
    const double factor = 32.0 / 5280.0 * 3600.0 * 25.0;
    auto lane = [&](const QString &e, double t) {
        return LaneOutcome { e, format0_00(t), format000_0(factor / t) };
    };
    return HeatOutcome { { lane(l1, t1), lane(l2, t2), lane(l3, t3) } };
}

// The heat of the list at index k, with the given lane times.
inline HeatOutcome listedHeat(const DayState &s, int k, double t1, double t2, double t3)
{
    return heatOutcome(s.heatLane(1, k), s.heatLane(2, k), s.heatLane(3, k), t1, t2, t3);
}

struct TieContext {
    TestRoot root;
    FakeClock clock;
    DayWork context;

    TieContext()
    {
        root.seed();
        context.root = root.root();
        context.clock = &clock;
        context.site.groupNames[0] = QStringLiteral("Tigers");
        context.site.groupNames[1] = QStringLiteral("Bears");
        context.site.groupNames[2] = QStringLiteral("Wolves");
        context.site.groupNames[3] = QStringLiteral("Eagles");
    }
    DayState &state() { return context.state; }
    QByteArray log() const { return root.read(QStringLiteral("RaceResults/raceresults.dat")); }
};

} // namespace hb::test
