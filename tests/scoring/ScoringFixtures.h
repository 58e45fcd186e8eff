#pragma once

// Small builders for the scoring tests: files in written-record form and a
// context over a temporary data root.

#include "event/TrackDay.h"
#include "event/registry/EmptyGroups.h"
#include "support/FakeClock.h"
#include "support/TestRoot.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <initializer_list>

namespace hb::test {

// Lines joined, each ended by CR LF.
inline QByteArray crlf(std::initializer_list<const char *> lines)
{
    QByteArray out;
    for (const char *l : lines) {
        out += l;
        out += "\r\n";
    }
    return out;
}

// A roster file: one quoted text per line.
inline QByteArray rosterFile(const QStringList &names)
{
    QByteArray out;
    for (const QString &n : names)
        out += '"' + n.toLatin1() + "\"\r\n";
    return out;
}

// One heat record: three entrants, three times, all quoted.
inline QByteArray heatRecord(
    const char *e1, const char *e2, const char *e3, const char *t1, const char *t2, const char *t3)
{
    return QByteArray("\"") + e1 + "\",\"" + e2 + "\",\"" + e3 + "\",\"" + t1 + "\",\"" + t2 + "\",\"" + t3
        + "\"\r\n";
}

// A context over the root, with the clock and group names the tests expect.
struct ScoringContext {
    TestRoot root;
    FakeClock clock;
    DayWork context;

    ScoringContext()
    {
        context.root = root.root();
        context.clock = &clock;
        context.site.groupNames[0] = QStringLiteral("Tigers");
        context.site.groupNames[1] = QStringLiteral("Bears");
        context.site.groupNames[2] = QStringLiteral("Wolves");
        context.site.groupNames[3] = QStringLiteral("Eagles");
    }
    void noGroups(int g2, int g3, int g4)
    {
        ASSERT_TRUE(writeEmptyGroups(context.root, EmptyGroups { g2 == 1, g3 == 1, g4 == 1, false }));
    }
};

} // namespace hb::test
