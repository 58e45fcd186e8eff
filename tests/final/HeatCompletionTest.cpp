#include "event/scoring/HeatCompletion.h"

#include "ProgrammeFixture.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace hb;
using namespace hb::test;

namespace {

// What a step said went wrong: its problems and the reason of what it left undone.
QString saidBy(const hb::ConsoleUpdate &u)
{
    QStringList all = u.problems;
    if (u.shortfall)
        all << u.shortfall->error.text();
    return all.join(u'\n');
}

QStringList sevenRacers()
{
    return { QStringLiteral("ANN - 1"), QStringLiteral("BOB - 2"), QStringLiteral("CAL - 3"),
        QStringLiteral("DAN - 4"), QStringLiteral("EVE - 5"), QStringLiteral("FAY - 6"),
        QStringLiteral("GUS - 7") };
}

// Groups 1 and 2 of 4 and 3 racers, registry order mixing them.
ProgrammeRun groupsProgramme()
{
    return ProgrammeRun(sevenRacers(), { 1, 2, 1, 2, 1, 2, 1 }, false);
}

QByteArray read(const ProgrammeRun &p, const char *rel)
{
    return p.t.root.read(QString::fromLatin1(rel));
}

// The score lines of the racers with six heats so far: racer r scores 3.25 + 0.01 r.
QByteArray expectedInfo(const ProgrammeRun &p, std::initializer_list<int> racers)
{
    QByteArray out;
    for (int r : racers) {
        if (p.runsOf(r) != 6)
            continue;
        out += '"' + p.names()[r].toLatin1() + "\",\"" + format0_000(3.25 + 0.01 * r).toLatin1() + "\",\""
            + ProgrammeRun::plannedTime(r, 5).toLatin1() + "\",\""
            + ProgrammeRun::plannedTime(r, 0).toLatin1() + "\",0\r\n";
    }
    return out;
}

} // namespace

TEST(CompleteRegularHeat, AGroupsProgrammeFromTheFirstHeatToRacingComplete)
{
    ProgrammeRun p = groupsProgramme();
    DayState &s = p.t.context.state;
    for (int h = 1; h <= 14; ++h) {
        SCOPED_TRACE(h);
        ASSERT_EQ(s.CurrentHeat, h);
        const ConsoleUpdate u = p.race();
        EXPECT_TRUE(u.problems.isEmpty()) << u.problems.join(u'\n').toStdString();
        EXPECT_EQ(read(p, "RaceResults/raceresults.dat"), p.expectedLog());
        EXPECT_EQ(read(p, "Groups1-4/Grp14Results.dat"), p.expectedResults());
        EXPECT_EQ(read(p, "Groups1-4/GrpRaceTime.dat"), p.expectedRaceTimes({ 1, 2 }));
        EXPECT_EQ(read(p, "Groups1-4/Grp14Info.dat"),
            expectedInfo(p, { 0, 2, 4, 6 }) + expectedInfo(p, { 1, 3, 5 }));
        EXPECT_EQ(read(p, "OpenClass/OC_Results.dat"), QByteArray());
        EXPECT_EQ(read(p, "Groups1-4/Grp14Stand.dat"), QByteArray()); // built by the standings pass
        if (h < 14) {
            EXPECT_EQ(u.outcome, outcomeOf(ConsoleOutcome::Kind::NextHeatReady));
            EXPECT_EQ(s.CurrentHeat, h + 1);
            EXPECT_FALSE(regularHeatsDone(s.stage));
            EXPECT_FALSE(s.archivePending);
            EXPECT_FALSE(standingsPassDue(u));
        }
        if (h == 13) {
            // Ann and Eve of Group 1 have run their six heats by now (heat 12), Bob and Fay of
            // Group 2 (heat 13).
            EXPECT_EQ(u.racerResults[0],
                QStringLiteral("ANN - 1  3.250  3.50  3.00\r\nEVE - 5  3.290  3.54  3.04\r\n"));
            EXPECT_EQ(u.racerResults[1],
                QStringLiteral("BOB - 2  3.260  3.51  3.01\r\nFAY - 6  3.300  3.55  3.05\r\n"));
        }
        if (h == 14) {
            EXPECT_EQ(u.outcome, programmeComplete(Programme::Groups14));
            EXPECT_EQ(s.CurrentHeat, 14);
            EXPECT_EQ(s.HeatCount, 14);
            EXPECT_TRUE(regularHeatsDone(s.stage));
            EXPECT_TRUE(s.archivePending);
            EXPECT_TRUE(standingsPassDue(u));
            EXPECT_EQ(u.racerResults[0],
                QStringLiteral("ANN - 1  3.250  3.50  3.00\r\nCAL - 3  3.270  3.52  3.02\r\n"
                               "EVE - 5  3.290  3.54  3.04\r\nGUS - 7  3.310  3.56  3.06\r\n"));
            EXPECT_EQ(u.racerResults[1],
                QStringLiteral("BOB - 2  3.260  3.51  3.01\r\nDAN - 4  3.280  3.53  3.03\r\n"
                               "FAY - 6  3.300  3.55  3.05\r\n"));
            EXPECT_EQ(u.racerResults[2], QString());
            EXPECT_EQ(u.racerResults[4], QString());
        }
    }
    // Worked out by hand for the end of the programme.
    EXPECT_EQ(read(p, "Groups1-4/GrpRaceTime.dat"),
        crlf({
            R"("ANN - 1             ","3.00","3.10","3.20","3.30","3.40","3.50",)",
            R"("CAL - 3             ","3.02","3.12","3.22","3.32","3.42","3.52",)",
            R"("EVE - 5             ","3.04","3.14","3.24","3.34","3.44","3.54",)",
            R"("GUS - 7             ","3.06","3.16","3.26","3.36","3.46","3.56",)",
            R"("BOB - 2             ","3.01","3.11","3.21","3.31","3.41","3.51",)",
            R"("DAN - 4             ","3.03","3.13","3.23","3.33","3.43","3.53",)",
            R"("FAY - 6             ","3.05","3.15","3.25","3.35","3.45","3.55",)",
        }));
    EXPECT_EQ(read(p, "Groups1-4/Grp14Info.dat"),
        crlf({
            R"("ANN - 1","3.250","3.50","3.00",0)",
            R"("CAL - 3","3.270","3.52","3.02",0)",
            R"("EVE - 5","3.290","3.54","3.04",0)",
            R"("GUS - 7","3.310","3.56","3.06",0)",
            R"("BOB - 2","3.260","3.51","3.01",0)",
            R"("DAN - 4","3.280","3.53","3.03",0)",
            R"("FAY - 6","3.300","3.55","3.05",0)",
        }));
    EXPECT_EQ(read(p, "Groups1-4/Grp14Results.dat").count('\n'), 14);
    EXPECT_TRUE(read(p, "Groups1-4/Grp14Results.dat")
                    .startsWith(R"("ANN - 1","CAL - 3","GUS - 7","3.00","3.02","3.06")"
                                "\r\n"
                                R"("BOB - 2","DAN - 4","ANN - 1","3.01","3.03","3.10")"
                                "\r\n"));
    EXPECT_TRUE(read(p, "Groups1-4/Grp14Results.dat")
                    .endsWith(R"("GUS - 7","CAL - 3","DAN - 4","3.56","3.52","3.53")"
                              "\r\n"));
}

TEST(CompleteRegularHeat, AHeatRacedAgainReplacesItsRecordAndTheLogKeepsBothRows)
{
    ProgrammeRun p = groupsProgramme();
    DayState &s = p.t.context.state;
    p.race();
    p.race();
    p.race();
    // The official steps back to heat 2 and races it again: the console goes
    // back to where the day stood, the first heat not raced.
    s.CurrentHeat = 2;
    const ConsoleUpdate u
        = p.race({ QStringLiteral("2.99"), QStringLiteral("3.05"), QStringLiteral("9.99") });

    EXPECT_TRUE(u.problems.isEmpty());
    EXPECT_EQ(s.CurrentHeat, 4);
    EXPECT_EQ(u.outcome, outcomeOf(ConsoleOutcome::Kind::NextHeatReady));
    EXPECT_EQ(read(p, "Groups1-4/Grp14Results.dat"),
        crlf({
            R"("ANN - 1","CAL - 3","GUS - 7","3.00","3.02","3.06")",
            R"("BOB - 2","DAN - 4","ANN - 1","2.99","3.05","9.99")",
            R"("CAL - 3","EVE - 5","BOB - 2","3.12","3.04","3.11")",
        }));
    EXPECT_EQ(read(p, "RaceResults/raceresults.dat").count('\n'), 4 + 4); // title and four rows
    EXPECT_EQ(read(p, "RaceResults/raceresults.dat"), p.expectedLog());
    // Ann's second time is the one of the heat raced again; nobody has a time counted twice.
    const QByteArray times = read(p, "Groups1-4/GrpRaceTime.dat");
    EXPECT_TRUE(times.contains(R"("ANN - 1             ","3.00","9.99",)"
                               "\r\n"))
        << times.toStdString();
    EXPECT_TRUE(times.contains(R"("BOB - 2             ","2.99","3.11",)"
                               "\r\n"));
    EXPECT_TRUE(times.contains(R"("DAN - 4             ","3.05",)"
                               "\r\n"));
}

TEST(CompleteRegularHeat, TheLastHeatEndsTheProgramme)
{
    for (const bool openClass : { false, true }) {
        SCOPED_TRACE(openClass ? "Open Class" : "Groups 1-4");
        ProgrammeRun p(sevenRacers(), std::vector<int>(7, openClass ? 5 : 1), openClass);
        DayState &s = p.t.context.state;
        s.HeatCount = 1; // a heat list of one heat
        const ConsoleUpdate u = p.race();
        EXPECT_TRUE(u.problems.isEmpty()) << u.problems.join(u'\n').toStdString();
        EXPECT_EQ(u.outcome, programmeComplete(openClass ? Programme::OpenClass : Programme::Groups14));
        EXPECT_EQ(s.CurrentHeat, 1);
        EXPECT_TRUE(s.archivePending);
        EXPECT_TRUE(regularHeatsDone(s.stage));
        EXPECT_EQ(standingsPassDue(u), !openClass);
        EXPECT_EQ(read(p, openClass ? "OpenClass/OC_Results.dat" : "Groups1-4/Grp14Results.dat"),
            p.expectedResults());
        EXPECT_EQ(
            read(p, openClass ? "Groups1-4/Grp14Results.dat" : "OpenClass/OC_Results.dat"), QByteArray());
    }
}

namespace {

struct FailureCase {
    const char *what;
    const char *blocked; // a folder put where this file belongs
    bool recorded;
    const char *problem; // part of the problem text
};

const FailureCase failureCases[] = {
    { "the results log cannot be added to", "RaceResults/raceresults.dat", false, "raceresults.dat" },
    { "the results file cannot be read", "Groups1-4/Grp14Results.dat", false, "Grp14Results.dat" },
    { "the race times cannot be saved", "Groups1-4/GrpRaceTime.dat", true, "GrpRaceTime.dat" },
    { "the scores cannot be saved", "Groups1-4/Grp14Info.dat", true,
        "The group scores were not brought up to date." },
};

} // namespace

TEST(CompleteRegularHeat, AHeatThatCouldNotBeRecordedStaysOnTheConsole)
{
    for (const FailureCase &c : failureCases) {
        SCOPED_TRACE(c.what);
        ProgrammeRun p = groupsProgramme();
        DayState &s = p.t.context.state;
        p.race();
        const QByteArray resultsBefore = read(p, "Groups1-4/Grp14Results.dat");
        const QByteArray logBefore = read(p, "RaceResults/raceresults.dat");
        const QString blocked = p.t.root.root().data(QString::fromLatin1(c.blocked));
        QFile::remove(blocked);
        ASSERT_TRUE(QDir().mkpath(blocked));

        const ConsoleUpdate u = p.race();

        ASSERT_TRUE(u.hasProblems());
        EXPECT_TRUE(saidBy(u).contains(QString::fromLatin1(c.problem))) << saidBy(u).toStdString();
        // A heat recorded before a later step failed has moved on; one not recorded stays.
        EXPECT_EQ(u.outcome,
            outcomeOf(
                c.recorded ? ConsoleOutcome::Kind::NextHeatReady : ConsoleOutcome::Kind::HeatNotRecorded));
        if (c.recorded) {
            EXPECT_EQ(s.CurrentHeat, 3);
            EXPECT_EQ(read(p, "Groups1-4/Grp14Results.dat"), p.expectedResults());
        } else {
            ASSERT_TRUE(u.shortfall);
            EXPECT_EQ(u.shortfall->kind, StepShortfall::Kind::HeatNotRecorded);
            EXPECT_TRUE(u.problems.isEmpty()) << u.problems.join(u'\n').toStdString();
            EXPECT_EQ(s.CurrentHeat, 2); // the window stays on heat 2
            // A row whose record failed is taken back: the heat raced again is logged once.
            if (QString::fromLatin1(c.blocked) != QStringLiteral("RaceResults/raceresults.dat")) {
                EXPECT_EQ(read(p, "RaceResults/raceresults.dat"), logBefore);
            }
            EXPECT_FALSE(u.racerResults[0].has_value());
            if (QString::fromLatin1(c.blocked) != QStringLiteral("Groups1-4/Grp14Results.dat")) {
                EXPECT_EQ(read(p, "Groups1-4/Grp14Results.dat"), resultsBefore);
            }
        }
    }
}
