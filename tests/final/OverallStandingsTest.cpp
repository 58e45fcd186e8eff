#include "OverallFixtures.h"

#include "event/final/OverallCompletion.h"
#include "event/final/OverallFinal.h"
#include "event/final/OverallStandings.h"
#include "event/scoring/ResultsLog.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <map>

using namespace hb;
using namespace hb::test::overall;

namespace {

const QString Results = QStringLiteral("OverAll/Grp_Overall_Results.dat");
const QString Times = QStringLiteral("OverAll/OverallTimes.dat");
const QString Standings = QStringLiteral("OverAll/Grp_Overall_Standings.dat");
constexpr double Factor = 32.0 / 5280.0 * 3600.0 * 25.0;

QByteArray line(const QString &text)
{
    return text.toLatin1() + "\r\n";
}

QString placeLine(const char *label, const QString &who, double mean)
{
    return QString::fromLatin1(label) + who + QStringLiteral("  ") + format0_000(mean)
        + QStringLiteral(" seconds    ") + format000_0(mean > 0 ? Factor / mean : 0) + QStringLiteral(" mph");
}

QByteArray sheet(const QDateTime &when, const QStringList &placeLines)
{
    QByteArray out = line(shortDateText(when) + QStringLiteral("  ") + timeText(when)) + "\r\n"
        + line(QStringLiteral("Groups 1-4 Overall Standings:")) + line(QString(29, u'-'));
    for (const QString &p : placeLines)
        out += line(p);
    return out + "\r\n";
}

// Races every heat of the loaded final; entrant e's n-th run takes times[e][n].
ConsoleUpdate raceFinal(FinalContext &f, const std::map<QString, std::vector<double>> &times)
{
    DayState &s = f.state();
    std::map<QString, size_t> run;
    ConsoleUpdate u;
    RecordOrder order;
    const int heats = s.HeatCount;
    for (int k = 1; k <= heats; ++k) {
        EXPECT_EQ(s.CurrentHeat, k);
        double t[3];
        for (int lane = 1; lane <= 3; ++lane) {
            const QString e = s.heatLane(lane, k);
            t[lane - 1] = times.at(e).at(run[e]++);
        }
        const QByteArray logBefore = f.log();
        const HeatOutcome heat
            = outcome(s.heatLane(1, k), s.heatLane(2, k), s.heatLane(3, k), t[0], t[1], t[2]);
        u = completeOverallHeat(f.context, heat, order);
        EXPECT_TRUE(u.problems.isEmpty()) << u.problems.join(u'\n').toStdString();
        EXPECT_EQ(f.log(), logBefore + composeHeatRow(heat));
        EXPECT_EQ(f.root.read(Results).count('\n'), k);
        if (k < heats) {
            EXPECT_EQ(u.outcome, outcomeOf(ConsoleOutcome::Kind::NextHeatReady));
            EXPECT_EQ(s.CurrentHeat, k + 1);
        }
    }
    return u;
}

std::vector<double> thrice(double t)
{
    return { t, t, t };
}

} // namespace

TEST(OverallFinal, TwelveEntrantsRacedToTheirStandings)
{
    FinalContext f(4);
    ASSERT_TRUE(buildOverallFinal(f.context).problems.isEmpty());
    const std::map<QString, std::vector<double>> times = {
        { "G1P1", thrice(3.20) },
        { "G1P2", thrice(3.15) },
        { "G1P3", { 3.10, 3.20, 3.00 } },
        { "G2P1", thrice(3.05) },
        { "G2P2", thrice(3.10) },
        { "G2P3", thrice(3.30) },
        { "G3P1", { 2.99, 9.99, 2.99 } },
        { "G3P2", thrice(3.40) },
        { "G3P3", thrice(3.50) },
        { "G4P1", thrice(3.60) },
        { "G4P2", thrice(3.70) },
        { "G4P3", { 3.80, 3.80, 3.80 } },
    };

    const ConsoleUpdate u = raceFinal(f, times);

    EXPECT_EQ(u.outcome, outcomeOf(ConsoleOutcome::Kind::OverallFinalComplete));
    EXPECT_FALSE(standingsPassDue(u));
    EXPECT_EQ(f.state().CurrentHeat, 12);
    EXPECT_EQ(f.state().stage, DayStage::OverallFinal);

    // Plain means of all three times, the no-finish 9.99 included.
    const double g3p1 = (2.99 + 9.99 + 2.99) / 3;
    QByteArray expectedTimes;
    for (int e = 1; e <= 12; ++e) {
        const std::vector<double> &t = times.at(entrant(e));
        const double mean = (t[0] + t[1] + t[2]) / 3;
        expectedTimes += QStringLiteral("\"%1\",\"%2\",\"%3\"\r\n")
                             .arg(entrant(e), format0_000(mean), format000_0(Factor / mean))
                             .toLatin1();
    }
    EXPECT_EQ(f.root.read(Times), expectedTimes);
    // Equal means 3.100 (G1P3, G2P2): the earlier entrant takes the better place.
    EXPECT_EQ(f.root.read(Standings),
        sheet(f.clock.now(),
            { placeLine("1st Place: ", "G2P1", 3.05),
                placeLine("2nd Place: ", "G1P3", (3.10 + 3.20 + 3.00) / 3),
                placeLine("3rd Place: ", "G2P2", 3.10), placeLine("4th Place: ", "G1P2", 3.15),
                placeLine("5th Place: ", "G1P1", 3.20) }));
    EXPECT_GT(g3p1, 3.20);
}

TEST(OverallFinal, SixEntrantsTheSixthOnlyInTheTimes)
{
    FinalContext f(2);
    buildOverallFinal(f.context);
    const std::map<QString, std::vector<double>> times = {
        { "G1P1", thrice(3.01) },
        { "G1P2", thrice(3.02) },
        { "G1P3", thrice(3.03) },
        { "G2P1", thrice(3.04) },
        { "G2P2", thrice(3.05) },
        { "G2P3", thrice(3.06) },
    };
    raceFinal(f, times);
    EXPECT_EQ(f.root.read(Times).count('\n'), 6);
    EXPECT_TRUE(f.root.read(Times).contains("\"G2P3\",\"3.060\""));
    EXPECT_FALSE(f.root.read(Standings).contains("G2P3"));
    EXPECT_TRUE(f.root.read(Standings).contains(placeLine("5th Place: ", "G2P2", 3.05).toLatin1()));
}

TEST(OverallFinal, AHeatRacedAgainReplacesItsRecordAndTheFinalIsRecordedAfterARestart)
{
    FinalContext f(2);
    DayState &s = f.state();
    buildOverallFinal(f.context);
    RecordOrder order;
    // Set up again with "OverAll" after a restart: the programme has not ended since.
    completeOverallHeat(f.context, outcome("G1P1", "G1P2", "G1P3", 3.10, 3.20, 3.30), order);
    completeOverallHeat(f.context, outcome("G1P2", "G1P3", "G2P1", 3.00, 3.00, 3.00), order);
    s.CurrentHeat = 1;
    const ConsoleUpdate u
        = completeOverallHeat(f.context, outcome("G1P1", "G1P2", "G1P3", 3.11, 3.21, 3.31), order);
    EXPECT_TRUE(u.problems.isEmpty());
    EXPECT_EQ(f.root.read(Results),
        QByteArray("\"G1P1\",\"G1P2\",\"G1P3\",\"3.11\",\"3.21\",\"3.31\"\r\n"
                   "\"G1P2\",\"G1P3\",\"G2P1\",\"3.00\",\"3.00\",\"3.00\"\r\n"));
    EXPECT_EQ(s.CurrentHeat, 3); // back to where the final stood: its first heat not raced
}

TEST(OverallFinal, AHeatThatCouldNotBeRecordedStaysOnTheConsole)
{
    FinalContext f(2);
    DayState &s = f.state();
    buildOverallFinal(f.context);
    RecordOrder order;
    ASSERT_TRUE(QDir(f.root.root().data(QStringLiteral("OverAll"))).removeRecursively());

    const ConsoleUpdate u
        = completeOverallHeat(f.context, outcome("G1P1", "G1P2", "G1P3", 3.10, 3.20, 3.30), order);

    EXPECT_EQ(s.CurrentHeat, 1);
    EXPECT_EQ(u.outcome, outcomeOf(ConsoleOutcome::Kind::HeatNotRecorded));
    ASSERT_EQ(u.problems.size(), 1);
    EXPECT_TRUE(u.problems[0].contains(QStringLiteral("Grp_Overall_Results.dat")));
    ASSERT_TRUE(u.shortfall);
    EXPECT_EQ(u.shortfall->kind, StepShortfall::Kind::OverallHeatNotRecorded);
}

TEST(BuildOverallStandings, AnEntrantWithoutAHeatAndPlacesNobodyTakes)
{
    FinalContext f(2);
    f.root.write(
        QStringLiteral("OverAll/Grp_Overall.dat"), quotedNames({ "Ann", "Bob", "Cy", "Dan", "Eve", "Fay" }));
    f.root.write(Results,
        "\"Ann\",\"Bob\",\"Cy\",\"3.10\",\"3.20\",\"3.30\"\r\n"
        "\"Dan\",\"none\",\"Ann\",\"3.00\",\"9.99\",\"3.20\"\r\n");

    ASSERT_TRUE(buildOverallStandings(f.context).ok());

    EXPECT_EQ(f.root.read(Times),
        QByteArray("\"Ann\",\"3.150\",\"173.2\"\r\n"
                   "\"Bob\",\"3.200\",\"170.5\"\r\n"
                   "\"Cy\",\"3.300\",\"165.3\"\r\n"
                   "\"Dan\",\"3.000\",\"181.8\"\r\n"
                   "\"Eve\",\"0.000\",\"000.0\"\r\n"
                   "\"Fay\",\"0.000\",\"000.0\"\r\n"));
    EXPECT_EQ(f.root.read(Standings),
        sheet(f.clock.now(),
            { "1st Place: Dan  3.000 seconds    181.8 mph", "2nd Place: Ann  3.150 seconds    173.2 mph",
                "3rd Place: Bob  3.200 seconds    170.5 mph", "4th Place: Cy  3.300 seconds    165.3 mph",
                "5th Place:   88.000 seconds    000.0 mph" }));
}

TEST(BuildOverallStandings, AResultNamingNoEntrantIsNamed)
{
    FinalContext f(2);
    f.root.write(
        QStringLiteral("OverAll/Grp_Overall.dat"), quotedNames({ "Ann", "Bob", "Cy", "Dan", "Eve", "Fay" }));
    f.root.write(Results,
        "\"Ann\",\"Bob\",\"Cy\",\"3.10\",\"3.20\",\"3.30\"\r\n"
        "\"Dan\",\"Zed\",\"Ann\",\"3.00\",\"3.05\",\"3.20\"\r\n");

    QStringList notes;
    ASSERT_TRUE(buildOverallStandings(f.context, &notes).ok());
    EXPECT_EQ(notes,
        QStringList { QDir::toNativeSeparators(f.root.root().data(Results))
            + QStringLiteral(": line 2, \"Zed\",3.05 (lane 2), names nobody in the overall final's list of "
                             "entrants; that time counts in no score") });
}

TEST(BuildOverallStandings, AMissingEntrantListIsAnError)
{
    FinalContext f(2);
    ASSERT_TRUE(QFile::remove(f.root.root().data(QStringLiteral("OverAll/Grp_Overall.dat"))));
    const QByteArray before = f.root.read(Standings);
    const Status st = buildOverallStandings(f.context);
    ASSERT_FALSE(st.ok());
    EXPECT_TRUE(st.error().text().contains(QStringLiteral("Grp_Overall.dat")));
    EXPECT_EQ(f.root.read(Standings), before);
}
