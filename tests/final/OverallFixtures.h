#pragma once

// Builders for the overall final's tests: a top-five list of the groups, and a
// context over a temporary data root with a fake clock.

#include "event/TrackDay.h"
#include "event/heat/HeatOutcome.h"
#include "event/registry/EmptyGroups.h"
#include "files/Formats.h"
#include "support/FakeClock.h"
#include "support/TestRoot.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QByteArray &b, std::ostream *os)
{
    *os << '"' << b.toStdString() << '"';
}
QT_END_NAMESPACE

namespace hb::test::overall {

// Grp14StandTie.dat of `groups` groups: place p of group g is "G<g>P<p>" at 3.<g><p>00.
inline QByteArray standTie(int groups)
{
    QByteArray out;
    for (int g = 1; g <= groups; ++g)
        for (int p = 1; p <= 5; ++p)
            out += QStringLiteral("\"G%1P%2\",\"3.%1%200\"\r\n").arg(g).arg(p).toLatin1();
    return out;
}

// Entrant e of a final (1-12): places 1-3 of every group in order.
inline QString entrant(int e)
{
    return QStringLiteral("G%1P%2").arg((e - 1) / 3 + 1).arg((e - 1) % 3 + 1);
}

inline QByteArray quotedNames(const QStringList &names)
{
    QByteArray out;
    for (const QString &n : names)
        out += '"' + n.toLatin1() + "\"\r\n";
    return out;
}

inline HeatOutcome outcome(
    const QString &l1, const QString &l2, const QString &l3, double t1, double t2, double t3)
{
    const double factor = 32.0 / 5280.0 * 3600.0 * 25.0;
    auto lane = [&](const QString &e, double t) {
        return LaneOutcome { e, format0_00(t), format000_0(factor / t) };
    };
    return HeatOutcome { { lane(l1, t1), lane(l2, t2), lane(l3, t3) } };
}

struct FinalContext {
    TestRoot root;
    FakeClock clock;
    DayWork context;

    explicit FinalContext(int groups)
    {
        root.seed();
        context.root = root.root();
        context.clock = &clock;
        EXPECT_TRUE(
            writeEmptyGroups(context.root, EmptyGroups { groups < 2, groups < 3, groups < 4, false }));
        context.state.stage = DayStage::TieBreakers;
        root.write(QStringLiteral("Groups1-4/Grp14StandTie.dat"), standTie(groups));
    }
    DayState &state() { return context.state; }
    QByteArray log() const { return root.read(QStringLiteral("RaceResults/raceresults.dat")); }
};

} // namespace hb::test::overall
