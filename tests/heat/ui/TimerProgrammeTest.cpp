// A short Open Class programme raced on each timer family gives the same
// files as the same programme raced on the track controller at the same
// times: the timer's times and places go where the PC's clock put them.

#include "event/registry/Registry.h"
#include "event/registry/RegistryLoad.h"
#include "files/DataFiles.h"
#include "files/RecordWriter.h"
#include "ui/ControlNames.h"

#include "support/ConsoleFixture.h"
#include "support/GuiHelpers.h"

#include <gtest/gtest.h>

#include <optional>

using namespace hb;
using namespace hb::test;

namespace {

// Lane times in thousandths; none: the lane never finishes. No two lanes of a
// heat share a hundredth, so the controller's clock ticks apart them too, and
// each rounds down, as the clock's last tick before a report does.
using Times = std::array<std::optional<int>, 3>;
const std::vector<Times> Heats {
    { 2531, 2612, 2744 },
    { 3102, 2984, 3212 },
    { 2801, 2752, std::nullopt },
};

// When each heat ended on the controller, so the timer's heats end then too
// (the standings carry the time they were made).
std::vector<std::int64_t> endedAtMs;

void prepare(ConsoleFixture &f)
{
    RecordWriter registry;
    const char *names[] = { "ANN", "BOB", "CY", "DEE", "ED", "FAY", "GUS" };
    for (int i = 0; i < 7; ++i)
        registry.record({ Field::text(names[i]), Field::text(QString::number(i + 1)), Field::number(5) });
    f.root.write(QStringLiteral("system/patrol_info.dat"), registry.take());
    ASSERT_TRUE(LoadRegistry(f.root.root(), registryPath(f.root.root()), QString()).ok());
    f.writeOpenClassHeats({ { "ANN - 1", "BOB - 2", "CY - 3" }, { "DEE - 4", "ED - 5", "FAY - 6" },
        { "GUS - 7", "ANN - 1", "BOB - 2" } });
}

void recorded(ConsoleFixture &f, bool oneCarShort)
{
    // A heat with one car short is asked about first, on the controller and
    // the timer alike; the official records it as it is.
    if (oneCarShort)
        click(f.window(), names::question::choice1); // "Record"
    ASSERT_TRUE(f.fire(names::console::regularHeatDone));
    f.fire(names::console::standingsPass);
}

// The files of the programme, without the timer's own.
QMap<QString, QByteArray> results(const ConsoleFixture &f)
{
    QMap<QString, QByteArray> tree = f.dataTree();
    tree.remove(QString(files::heatJournal));
    tree.remove(QString(files::timerSettings));
    return tree;
}

QMap<QString, QByteArray> raceOnTheController()
{
    ConsoleFixture f;
    prepare(f);
    RaceControlWindow *w = f.open();
    click(w, names::console::loadOpenClass);
    for (const Times &t : Heats) {
        f.startHeat();
        // The reports in finish order, 5 ms into their hundredth.
        std::vector<std::pair<int, char>> order;
        for (int lane = 0; lane < 3; ++lane) {
            if (t[size_t(lane)])
                order.push_back({ *t[size_t(lane)] / 10 * 10 + 5, char('1' + lane) });
        }
        std::sort(order.begin(), order.end());
        for (const auto &[ms, c] : order)
            f.report(c, ms);
        if (order.size() < 3) {
            f.tick(9995); // the clock runs out for the lane still out; the console says "*"
            f.report('*', 10100);
        } else {
            f.tick(order.back().first + 10);
            f.report('*', order.back().first + 100);
        }
        endedAtMs.push_back(f.clock.monotonicNs() / 1000000);
        recorded(f, order.size() == 2);
    }
    EXPECT_TRUE(w->problemText().isEmpty()) << w->problemText().toStdString();
    return results(f);
}

QString seconds(int thousandths, int decimals)
{
    return QString::number(thousandths / 1000.0, 'f', decimals);
}

// The result as each timer writes it.
QByteArray resultLine(const QString &timer, const Times &t)
{
    std::array<int, 3> place {};
    for (size_t i = 0; i < 3; ++i) {
        if (!t[i])
            continue;
        place[i] = 1;
        for (size_t j = 0; j < 3; ++j)
            place[i] += t[j] && *t[j] < *t[i] ? 1 : 0;
    }
    QStringList parts;
    if (timer == QLatin1String("fasttrack") || timer == QLatin1String("champ")) {
        const bool champ = timer == QLatin1String("champ");
        for (size_t i = 0; i < 3; ++i) {
            QString p
                = QString(QChar(u'A' + int(i))) + u'=' + (t[i] ? seconds(*t[i], champ ? 4 : 3) : "0.000");
            if (t[i])
                p += champ ? QChar(u'a' + place[i] - 1) : QChar::fromLatin1("!\"#"[place[i] - 1]);
            parts << p;
        }
        return parts.join(u' ').toLatin1() + "\r\n";
    }
    if (timer == QLatin1String("newbold")) {
        for (int p = 1; p <= 3; ++p) {
            for (size_t i = 0; i < 3; ++i) {
                if (place[i] == p)
                    parts << QStringLiteral("%1 %2").arg(i + 1).arg(seconds(*t[i], 4));
            }
        }
        return parts.join(u' ').toLatin1() + "\r\n";
    }
    QByteArray judge;
    for (size_t i = 0; i < 3; ++i)
        judge += QStringLiteral("Lane %1  %2\r")
                     .arg(i + 1)
                     .arg(t[i] ? seconds(*t[i], 3) : "9.999  DNF")
                     .toLatin1();
    return judge + "Race Over\r";
}

// The console's commands go one per step of its pace: the unit answers each
// question (who it is, its lanes, a closed gate) as a real one would.
void armAsTheUnitAnswers(ConsoleFixture &f, const QString &timer)
{
    const bool fastTrack = timer == QLatin1String("fasttrack");
    const QMap<QByteArray, QByteArray> answers { { "RV", "FAST TRACK K3\r\n" }, { "RG", "1\r\n" },
        { "on\r", "3\r\n" }, { "rs\r", "0\r\n" } };
    qsizetype seen = 0;
    for (int step = 0; step < 20; ++step) {
        for (; seen < f.link->sent.size(); ++seen) {
            for (char c : answers.value(f.link->sent[seen]))
                f.link->deliver(c, f.clock.monotonicNs());
        }
        const bool armed = textOf(f.window(), names::console::status)
            == QStringLiteral("The timer is ready: release the cars...");
        if (armed && !(fastTrack || timer == QLatin1String("champ")))
            return;
        if (armed)
            break;
        f.clock.advanceMs(100);
        f.fire(names::console::timerCommandPace);
    }
    // A unit with a start switch: the switch opens and stays open.
    for (int step = 0; step < 7; ++step) {
        for (char c : QByteArray(fastTrack ? "0\r\n" : "1\r\n"))
            f.link->deliver(c, f.clock.monotonicNs());
        f.clock.advanceMs(100);
        f.fire(names::console::timerCommandPace);
    }
}

QMap<QString, QByteArray> raceOnTheTimer(const QString &timer)
{
    ConsoleFixture f;
    prepare(f);
    f.root.write(files::timerSettings, "[timer]\nfamily=" + timer.toLatin1() + "\n");
    RaceControlWindow *w = f.open();
    click(w, names::console::loadOpenClass);
    for (size_t k = 0; k < Heats.size(); ++k) {
        const Times &t = Heats[k];
        click(w, names::console::startRace);
        armAsTheUnitAnswers(f, timer);
        f.clock.advanceMs(endedAtMs[k] - f.clock.monotonicNs() / 1000000);
        for (char c : resultLine(timer, t))
            f.link->deliver(c, f.clock.monotonicNs());
        recorded(f, std::count(t.begin(), t.end(), std::nullopt) == 1);
    }
    EXPECT_TRUE(w->problemText().isEmpty()) << w->problemText().toStdString();
    return results(f);
}

} // namespace

TEST(TimerProgramme, EachFamilysFilesMatchTheControllersAtTheSameTimes)
{
    const QMap<QString, QByteArray> controller = raceOnTheController();
    ASSERT_TRUE(
        controller.value(QStringLiteral("OpenClass/OC_Results.dat")).contains("\"2.53\",\"2.61\",\"2.74\""));
    for (const char *timer : { "fasttrack", "champ", "newbold", "judge" }) {
        const QMap<QString, QByteArray> onTimer = raceOnTheTimer(QString::fromLatin1(timer));
        EXPECT_EQ(onTimer.keys(), controller.keys()) << timer;
        for (auto it = controller.cbegin(); it != controller.cend(); ++it)
            EXPECT_EQ(onTimer.value(it.key()).toStdString(), it.value().toStdString())
                << timer << " " << it.key().toStdString();
    }
}

TEST(TimerProgramme, AProfileThatCannotBeReadStopsRacingInsteadOfTheTrackControllerTakingOver)
{
    ConsoleFixture f;
    prepare(f);
    f.root.write(files::timerSettings, "[timer]\nfamily=custom\n");
    f.root.write(files::timerProfile, "[result]\nentry=lane,time\nlines=sideways\n");
    RaceControlWindow *w = f.open();
    click(w, names::console::loadOpenClass);
    EXPECT_TRUE(w->problemText().contains(QStringLiteral("line 3 (lines=sideways)")))
        << w->problemText().toStdString();
    click(w, names::console::startRace);
    const QString status = textOf(w, names::console::status);
    EXPECT_TRUE(status.startsWith(QStringLiteral("The heat was not started: The timer profile")))
        << status.toStdString();
    EXPECT_TRUE(f.link->sent.isEmpty()); // no "SR" to whatever is on the line
    // The track controller's "1" is not read as a lane either.
    const QString before = textOf(w, names::console::laneTime[0]);
    f.link->deliver('1', f.clock.monotonicNs());
    EXPECT_EQ(textOf(w, names::console::laneTime[0]), before);
    EXPECT_FALSE(child<QWidget>(w, names::console::cancel)->isEnabled());
}
