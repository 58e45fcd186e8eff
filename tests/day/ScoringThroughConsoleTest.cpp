// A Groups 1-4 programme of seven racers raced heat by heat on the real race
// console in simulate mode, every scoring file checked as the heats go, and the
// standings written by the pass at the end.

#include "event/TrackDay.h"
#include "event/registry/Registry.h"
#include "event/registry/RegistryLoad.h"
#include "files/Formats.h"
#include "track/ControllerLink.h"
#include "ui/RaceControlWindow.h"

#include "support/FakeClock.h"
#include "support/GuiHelpers.h"
#include "support/TestRoot.h"

#include <QLineEdit>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

using namespace hb;
using namespace hb::test;

namespace {

// Simulate mode reads nothing from the controller; what is sent is dropped.
class QuietLink final : public ControllerLink {
public:
    bool ensureOpen() override { return true; }
    bool send(const QByteArray &) override { return true; }
    bool isOpen() const override { return true; }
    void close() override { }
    QString deviceName() const override { return QStringLiteral("/dev/null"); }
    void setReading(bool) override { }
};

QByteArray crlf(std::initializer_list<const char *> lines)
{
    QByteArray out;
    for (const char *l : lines)
        out += QByteArray(l) + "\r\n";
    return out;
}

} // namespace

TEST(ScoringThroughConsole, AGroupsProgrammeRacedInSimulateMode)
{
    TestRoot root;
    root.seed();
    FakeClock clock;
    TrackDay context;
    context.root = root.root();
    context.clock = &clock;
    context.site.simulate = true;
    context.site.groupNames[0] = QStringLiteral("Tigers");
    context.site.groupNames[1] = QStringLiteral("Bears");

    // Registry order mixes Group 1 (Ann, Cal, Eve, Gus) and Group 2 (Bob, Dan, Fay).
    const Registry registry { { QStringLiteral("ANN"), QStringLiteral("1"), 1 },
        { QStringLiteral("BOB"), QStringLiteral("2"), 2 }, { QStringLiteral("CAL"), QStringLiteral("3"), 1 },
        { QStringLiteral("DAN"), QStringLiteral("4"), 2 }, { QStringLiteral("EVE"), QStringLiteral("5"), 1 },
        { QStringLiteral("FAY"), QStringLiteral("6"), 2 },
        { QStringLiteral("GUS"), QStringLiteral("7"), 1 } };
    ASSERT_TRUE(writeRegistry(registryPath(context.root), registry));
    ASSERT_TRUE(
        LoadRegistry(context.root, registryPath(context.root), QStringLiteral("1/21/07   1:45:02 PM")).ok());

    auto *window = new RaceControlWindow(context, std::make_unique<QuietLink>());
    window->show();
    click(window, QStringLiteral("CMDgrp14"));
    ASSERT_EQ(context.racingDay().state().HeatCount, 14);

    // Racer r (registry position) runs his k-th heat in 3.00 + 0.01 r + 0.10 k seconds.
    std::array<int, 7> runs {};
    QByteArray results;
    for (int h = 1; h <= 14; ++h) {
        SCOPED_TRACE(h);
        ASSERT_EQ(context.racingDay().state().CurrentHeat, h);
        const std::array<long long, 3> &racer = context.racingDay().state().heat(h).positions;
        std::array<int, 3> ms {};
        for (size_t l = 0; l < 3; ++l)
            ms[l] = 3000 + 10 * racer[l] + 100 * runs[static_cast<size_t>(racer[l])]++;

        click(window, QStringLiteral("CMDSRACE"));
        clock.advanceMs(500);
        ASSERT_TRUE(window->fireTimer(QStringLiteral("Timer1")));
        clock.advanceMs(500);
        ASSERT_TRUE(window->fireTimer(QStringLiteral("Timer1"))); // green
        const std::int64_t greenMs = clock.monotonicMs();
        std::array<int, 3> order { 0, 1, 2 };
        std::sort(order.begin(), order.end(),
            [&](int a, int b) { return ms[static_cast<size_t>(a)] < ms[static_cast<size_t>(b)]; });
        for (int l : order) {
            // Half a tick after the lane's time, so the clock shows exactly that time.
            clock.advanceMs(greenMs + ms[static_cast<size_t>(l)] + 5 - clock.monotonicMs());
            click(window, QStringLiteral("cmdTest%1").arg(l + 1));
        }
        // The next tick of the race clock does the race-over processing.
        clock.advanceMs(10);
        window->fireTimer(QStringLiteral("Timer2"));
        click(window, QStringLiteral("CMDTest4")); // RACE OVER: the controller's "*"
        QByteArray record;
        for (int l = 0; l < 3; ++l) {
            const QString time = format0_00(ms[static_cast<size_t>(l)] / 1000.0);
            EXPECT_EQ(textOf(window, QStringLiteral("Text5_%1").arg(l + 1)), time);
            record += '"' + context.racingDay().state().heatLane(l + 1, h).toLatin1() + "\",";
        }
        record += '"' + format0_00(ms[0] / 1000.0).toLatin1() + "\",\""
            + format0_00(ms[1] / 1000.0).toLatin1() + "\",\"" + format0_00(ms[2] / 1000.0).toLatin1()
            + "\"\r\n";
        results += record;
        ASSERT_TRUE(window->fireTimer(QStringLiteral("Timer4")));

        EXPECT_EQ(window->problemText(), QString());
        EXPECT_EQ(root.read(QStringLiteral("Groups1-4/Grp14Results.dat")), results);
        EXPECT_EQ(root.read(QStringLiteral("RaceResults/raceresults.dat")).count('\n'), 4 + 3 + h);
        if (h < 14) {
            EXPECT_EQ(textOf(window, QStringLiteral("Label6")),
                QStringLiteral("Ready to Race - Click on START RACE button..."));
            EXPECT_EQ(textOf(window, QStringLiteral("Text4_22")), QString::number(h + 1));
            EXPECT_FALSE(window->timerEnabled(QStringLiteral("Timer8")));
        }
    }

    EXPECT_EQ(textOf(window, QStringLiteral("Label6")), QStringLiteral("RACING COMPLETE..."));
    EXPECT_TRUE(regularHeatsDone(context.racingDay().state().stage));
    EXPECT_TRUE(context.racingDay().state().archivePending);
    EXPECT_EQ(root.read(QStringLiteral("Groups1-4/GrpRaceTime.dat")),
        crlf({
            R"("ANN - 1             ","3.00","3.10","3.20","3.30","3.40","3.50",)",
            R"("CAL - 3             ","3.02","3.12","3.22","3.32","3.42","3.52",)",
            R"("EVE - 5             ","3.04","3.14","3.24","3.34","3.44","3.54",)",
            R"("GUS - 7             ","3.06","3.16","3.26","3.36","3.46","3.56",)",
            R"("BOB - 2             ","3.01","3.11","3.21","3.31","3.41","3.51",)",
            R"("DAN - 4             ","3.03","3.13","3.23","3.33","3.43","3.53",)",
            R"("FAY - 6             ","3.05","3.15","3.25","3.35","3.45","3.55",)",
        }));
    EXPECT_EQ(root.read(QStringLiteral("Groups1-4/Grp14Info.dat")),
        crlf({
            R"("ANN - 1","3.250","3.50","3.00",0)",
            R"("CAL - 3","3.270","3.52","3.02",0)",
            R"("EVE - 5","3.290","3.54","3.04",0)",
            R"("GUS - 7","3.310","3.56","3.06",0)",
            R"("BOB - 2","3.260","3.51","3.01",0)",
            R"("DAN - 4","3.280","3.53","3.03",0)",
            R"("FAY - 6","3.300","3.55","3.05",0)",
        }));
    EXPECT_TRUE(
        textOf(window, QStringLiteral("Text1_2")).contains(QStringLiteral("BOB - 2  3.260  3.51  3.01")));

    // The standings pass the end of the programme asked for.
    ASSERT_TRUE(window->fireTimer(QStringLiteral("Timer8")));
    const QByteArray sheet = root.read(QStringLiteral("Groups1-4/Grp14Stand.dat"));
    const qsizetype firstLineEnd = sheet.indexOf("\r\n");
    ASSERT_GT(firstLineEnd, 0);
    EXPECT_EQ(sheet.mid(firstLineEnd + 2),
        crlf({
            "Tigers : Standings",
            "1st Place: ANN - 1  3.250 seconds    167.8 mph",
            "2nd Place: CAL - 3  3.270 seconds    166.8 mph",
            "3rd Place: EVE - 5  3.290 seconds    165.8 mph",
            "4th Place: GUS - 7  3.310 seconds    164.8 mph",
            "5th Place: NoRacer  88.000 seconds    000.0 mph",
            "",
            "Bears : Standings",
            "1st Place: BOB - 2  3.260 seconds    167.3 mph",
            "2nd Place: DAN - 4  3.280 seconds    166.3 mph",
            "3rd Place: FAY - 6  3.300 seconds    165.3 mph",
            "4th Place: NoRacer  9.990 seconds    000.0 mph",
            "5th Place: NoRacer  88.000 seconds    000.0 mph",
            "",
            "Turtle:    GUS - 7  3.560 seconds    153.2 mph",
            "Rabbit:    ANN - 1  3.000 seconds    181.8 mph",
        }));
    EXPECT_EQ(root.read(QStringLiteral("Groups1-4/Grp14StandTie.dat")),
        crlf({
            R"("ANN - 1","3.250")",
            R"("CAL - 3","3.270")",
            R"("EVE - 5","3.290")",
            R"("GUS - 7","3.310")",
            R"("NoRacer","88.000")",
            R"("BOB - 2","3.260")",
            R"("DAN - 4","3.280")",
            R"("FAY - 6","3.300")",
            R"("NoRacer","9.990")",
            R"("NoRacer","88.000")",
        }));
    window->close();
}
