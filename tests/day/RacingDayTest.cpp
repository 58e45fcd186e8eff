// A whole racing day through the program's own windows and its serial link:
// the main menu, the set-up window, the race console talking over a
// pseudo-terminal to the track simulator (simulate mode off), Groups 1-4 with
// two tie-breakers and the overall final, then the Open Class. Every file the
// day leaves is compared with the files worked out by hand for this fixture
// (tests/data/day), dates and times masked.
//
// Time: the console keeps its design settings (a 10 ms tick adding a
// hundredth, start lights 500 ms apart) while the simulator runs its script ten
// times fast (scaled by 0.1). The console's clock is one locked to the simulated
// track (TrackClock below) and running ten times fast with it, so the times
// recorded are the scripted ones however busy the machine is; the test turns
// the start lights green at once by firing their timer by hand.

#include "app/Startup.h"
#include "files/Clock.h"
#include "tracksim/TrackSimulator.h"
#include "ui/ChildWindow.h"
#include "ui/MainMenu.h"
#include "ui/MessageBox.h"
#include "ui/RaceControlWindow.h"
#include "ui/Windows.h"

#include "support/GuiHelpers.h"
#include "support/TestRoot.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

using namespace hb;
using namespace hb::test;

namespace {

constexpr double TimeScale = 0.1;
// Console nanoseconds per nanosecond of the simulated track.
constexpr std::int64_t ConsoleSpeed = 10;

// One heat as the console lists it and the simulator races it: the entrants of
// lanes 1 to 3 and the hundredths after the green light at which each lane's
// car trips its sensor (0: it never does).
struct ScriptedHeat {
    const char *lane[3];
    int hundredths[3];
};

// GROUPS 1-4: the 30 heats of the lane sheet.
const ScriptedHeat GroupsHeats[] = {
    { { "AMY - 11", "CARL - 31", "OLA - 35" }, { 222, 265, 310 } },
    { { "BO - 21", "DOT - 41", "AMY - 11" }, { 227, 280, 251 } },
    { { "CARL - 31", "ELI - 12", "BO - 21" }, { 248, 225, 271 } },
    { { "DOT - 41", "FAYE - 22", "CARL - 31" }, { 276, 219, 253 } },
    { { "ELI - 12", "GUS - 32", "DOT - 41" }, { 270, 240, 320 } },
    { { "FAYE - 22", "HAL - 42", "ELI - 12" }, { 222, 248, 270 } },
    { { "GUS - 32", "IDA - 13", "FAYE - 22" }, { 283, 231, 255 } },
    { { "HAL - 42", "JAY - 23", "GUS - 32" }, { 268, 245, 217 } },
    { { "IDA - 13", "KIM - 33", "HAL - 42" }, { 289, 227, 260 } },
    { { "JAY - 23", "LOU - 43", "IDA - 13" }, { 286, 262, 232 } },
    { { "KIM - 33", "MAX - 24", "JAY - 23" }, { 290, 222, 248 } },
    { { "LOU - 43", "NED - 34", "KIM - 33" }, { 296, 215, 250 } },
    { { "MAX - 24", "OLA - 35", "LOU - 43" }, { 263, 289, 233 } },
    { { "NED - 34", "AMY - 11", "MAX - 24" }, { 221, 280, 245 } },
    { { "OLA - 35", "BO - 21", "NED - 34" }, { 253, 300, 222 } },
    { { "AMY - 11", "DOT - 41", "MAX - 24" }, { 243, 269, 220 } },
    { { "BO - 21", "ELI - 12", "NED - 34" }, { 226, 252, 291 } },
    { { "CARL - 31", "FAYE - 22", "OLA - 35" }, { 218, 268, 244 } },
    { { "DOT - 41", "GUS - 32", "AMY - 11" }, { 245, 220, 296 } },
    { { "ELI - 12", "HAL - 42", "BO - 21" }, { 254, 228, 279 } },
    { { "FAYE - 22", "IDA - 13", "CARL - 31" }, { 243, 271, 219 } },
    { { "GUS - 32", "JAY - 23", "DOT - 41" }, { 285, 232, 255 } },
    { { "HAL - 42", "KIM - 33", "ELI - 12" }, { 299, 228, 256 } },
    { { "IDA - 13", "LOU - 43", "FAYE - 22" }, { 320, 247, 288 } },
    { { "JAY - 23", "MAX - 24", "GUS - 32" }, { 305, 258, 215 } },
    { { "KIM - 33", "NED - 34", "HAL - 42" }, { 252, 283, 228 } },
    { { "LOU - 43", "OLA - 35", "IDA - 13" }, { 312, 236, 268 } },
    { { "MAX - 24", "AMY - 11", "JAY - 23" }, { 290, 227, 261 } },
    { { "NED - 34", "BO - 21", "KIM - 33" }, { 259, 235, 303 } },
    { { "OLA - 35", "CARL - 31", "LOU - 43" }, { 262, 292, 239 } },
};

// Grp2 1-2 Tie: MAX and FAYE, scored alike.
const ScriptedHeat Group2TieHeats[] = {
    { { "MAX - 24", "FAYE - 22", "none" }, { 250, 230, 0 } },
    { { "none", "MAX - 24", "FAYE - 22" }, { 0, 247, 227 } },
    { { "FAYE - 22", "none", "MAX - 24" }, { 232, 0, 252 } },
};

// Grp3 2-3 Tie: NED and CARL, scored alike.
const ScriptedHeat Group3TieHeats[] = {
    { { "NED - 34", "CARL - 31", "none" }, { 262, 239, 0 } },
    { { "none", "NED - 34", "CARL - 31" }, { 0, 264, 241 } },
    { { "CARL - 31", "none", "NED - 34" }, { 241, 0, 263 } },
};

// OVERALL RACING: the first three of every group.
const ScriptedHeat OverallHeats[] = {
    { { "AMY - 11", "IDA - 13", "MAX - 24" }, { 218, 293, 269 } },
    { { "ELI - 12", "FAYE - 22", "BO - 21" }, { 216, 264, 239 } },
    { { "IDA - 13", "MAX - 24", "GUS - 32" }, { 266, 242, 219 } },
    { { "FAYE - 22", "BO - 21", "CARL - 31" }, { 220, 270, 245 } },
    { { "MAX - 24", "GUS - 32", "NED - 34" }, { 234, 257, 297 } },
    { { "BO - 21", "CARL - 31", "HAL - 42" }, { 242, 216, 268 } },
    { { "GUS - 32", "NED - 34", "LOU - 43" }, { 238, 215, 263 } },
    { { "CARL - 31", "HAL - 42", "DOT - 41" }, { 268, 220, 296 } },
    { { "NED - 34", "LOU - 43", "AMY - 11" }, { 245, 216, 278 } },
    { { "HAL - 42", "DOT - 41", "ELI - 12" }, { 241, 215, 300 } },
    { { "LOU - 43", "AMY - 11", "IDA - 13" }, { 290, 241, 216 } },
    { { "DOT - 41", "ELI - 12", "FAYE - 22" }, { 271, 244, 221 } },
};

// OPEN CLASS: TOM's car never reaches the finish in heat 6; in heat 9
// lanes 1 and 2 cross the line on the same tick.
const ScriptedHeat OpenClassHeats[] = {
    { { "PAT - 51", "RAY - 53", "VIC - 57" }, { 284, 222, 247 } },
    { { "QUINCY ALEXANDER - 52", "SUE - 54", "PAT - 51" }, { 230, 264, 300 } },
    { { "RAY - 53", "TOM - 55", "QUINCY ALEXANDER - 52" }, { 258, 224, 305 } },
    { { "SUE - 54", "UMA - 56", "RAY - 53" }, { 265, 225, 290 } },
    { { "TOM - 55", "VIC - 57", "SUE - 54" }, { 262, 310, 236 } },
    { { "UMA - 56", "PAT - 51", "TOM - 55" }, { 267, 227, 0 } },
    { { "VIC - 57", "QUINCY ALEXANDER - 52", "UMA - 56" }, { 271, 246, 221 } },
    { { "PAT - 51", "SUE - 54", "TOM - 55" }, { 286, 226, 255 } },
    { { "QUINCY ALEXANDER - 52", "TOM - 55", "UMA - 56" }, { 246, 246, 277 } },
    { { "RAY - 53", "UMA - 56", "VIC - 57" }, { 245, 220, 270 } },
    { { "SUE - 54", "VIC - 57", "PAT - 51" }, { 249, 274, 225 } },
    { { "TOM - 55", "PAT - 51", "QUINCY ALEXANDER - 52" }, { 270, 231, 295 } },
    { { "UMA - 56", "QUINCY ALEXANDER - 52", "RAY - 53" }, { 288, 257, 224 } },
    { { "VIC - 57", "RAY - 53", "SUE - 54" }, { 234, 263, 298 } },
};

// A racer as the official types him on the set-up window.
struct Entry {
    const char *name;
    const char *car;
    int option; // Option1 to Option5 ("OPEN")
};
const Entry Racers[] = {
    { "amy", "11", 1 },
    { "Pat", "51", 5 },
    { "Bo", "21", 2 },
    { "CARL", "31", 3 },
    { "dot", "41", 4 },
    { "Quincy Alexander", "52", 5 },
    { "Eli", "12", 1 },
    { "faye", "22", 2 },
    { "GUS", "32", 3 },
    { "Hal", "42", 4 },
    { "ray", "53", 5 },
    { "IDA", "13", 1 },
    { "jay", "23", 2 },
    { "Kim", "33", 3 },
    { "LOU", "43", 4 },
    { "sue", "54", 5 },
    { "Max", "24", 2 },
    { "ned", "34", 3 },
    { "Tom", "55", 5 },
    { "OLA", "35", 3 },
    { "uma", "56", 5 },
    { "Vic", "57", 5 },
};

// Nanoseconds after the release at which the simulator reports a finish
// (seconds x 1000 ms, scaled, as it schedules a lane).
std::int64_t dueAfterRelease(int hundredths)
{
    return std::llround(hundredths / 100.0 * 1000.0 * TimeScale * 1'000'000.0);
}

// The console's clock, locked to the simulated track and as fast as it, so that
// the lane times recorded are the scripted ones on a machine however loaded.
//
// The link's reader thread stamps each report with the scripted finish of the
// next car home: however late the report is read, it is stamped with the time
// the car crossed the line. For the console's own thread the clock stands at
// the green light until the console has turned it green, then runs in real time
// from the simulator's release of the cars, ten times fast as the scaled script
// runs (one 10 ms tick per millisecond); a report handled after later ticks
// keeps the time of its stamp. Between heats the clock stands still.
class TrackClock final : public Clock {
public:
    explicit TrackClock(const TrackSimulator &sim)
        : m_sim(sim)
        , m_mainThread(std::this_thread::get_id())
    {
    }

    QDateTime now() const override { return SystemClock::instance().now(); }

    std::int64_t monotonicNs() const override
    {
        std::lock_guard lock(m_mutex);
        if (!m_inHeat)
            return m_idleNs;
        if (m_releaseNs < 0) {
            const std::vector<LineEvent> events = m_sim.events();
            for (size_t i = m_eventsBefore; i < events.size(); ++i) {
                if (events[i].kind == LineEvent::Release)
                    m_releaseNs = events[i].monotonicNs;
            }
        }
        const std::int64_t run = m_releaseNs < 0
            ? 0
            : std::max<std::int64_t>(0, SystemClock::instance().monotonicNs() - m_releaseNs);

        if (std::this_thread::get_id() != m_mainThread) {
            // The reader thread, about to read what the controller sent. Cars
            // home on the same tick may come in one read or in two.
            if (m_used > 0 && m_group + 1 < m_groups.size()
                && run >= dueAfterRelease(m_groups[m_group + 1].first)) {
                ++m_group;
                m_used = 0;
            }
            if (m_group >= m_groups.size())
                return m_greenNs + run * ConsoleSpeed; // the controller's "*"
            const int finish = m_groups[m_group].first;
            if (m_group + 1 < m_groups.size()
                && run >= dueAfterRelease(m_groups[m_group + 1].first)) // the next car is home too
                m_lateReads.append(QStringLiteral("the report of the car home at %1 was read %2 ms late, "
                                                  "after the next car's")
                                       .arg(finish / 100.0, 0, 'f', 2)
                                       .arg((run - dueAfterRelease(finish)) / 1e6, 0, 'f', 1));
            if (++m_used == m_groups[m_group].second) {
                ++m_group;
                m_used = 0;
            }
            return m_greenNs + std::int64_t(finish) * 10'000'000;
        }

        // The console's thread: from its green light on, the track's own time.
        const std::int64_t offset
            = m_console && (m_console->heat().raceRunning() || m_console->heat().raceOver())
            ? run * ConsoleSpeed
            : 0;
        m_mainNs = std::max(m_mainNs, m_greenNs + offset);
        return m_mainNs;
    }

    void watch(RaceControlWindow *console) { m_console = console; }
    // Reports of this heat the link's reader thread took so late that it may
    // have read two cars' reports at once (they then share one time).
    QStringList lateReads() const
    {
        std::lock_guard lock(m_mutex);
        return m_lateReads;
    }

    // Before START RACE: the green light will be now; these are the heat's finishes.
    void startHeat(const ScriptedHeat &heat)
    {
        std::lock_guard lock(m_mutex);
        m_eventsBefore = m_sim.events().size();
        m_finishes.clear();
        for (int h : heat.hundredths) {
            if (h > 0)
                m_finishes.push_back(h);
        }
        std::sort(m_finishes.begin(), m_finishes.end());
        m_groups.clear();
        for (int h : m_finishes) {
            if (m_groups.empty() || m_groups.back().first != h)
                m_groups.push_back({ h, 0 });
            ++m_groups.back().second;
        }
        m_greenNs = m_mainNs = m_idleNs;
        m_releaseNs = -1;
        m_group = 0;
        m_used = 0;
        m_lateReads.clear();
        m_inHeat = true;
    }
    void endHeat()
    {
        std::lock_guard lock(m_mutex);
        m_inHeat = false;
        m_idleNs = m_greenNs + 60'000'000'000; // a minute on: the clock never runs back
    }

private:
    const TrackSimulator &m_sim;
    const std::thread::id m_mainThread;
    QPointer<RaceControlWindow> m_console;
    mutable std::mutex m_mutex;
    bool m_inHeat = false;
    std::int64_t m_idleNs = 1'000'000'000;
    std::int64_t m_greenNs = 0;
    size_t m_eventsBefore = 0;
    std::vector<int> m_finishes; // hundredths after green, in finishing order
    mutable std::int64_t m_releaseNs = -1;
    mutable std::int64_t m_mainNs = 0;
    std::vector<std::pair<int, int>> m_groups; // finishes and how many cars cross on each
    mutable size_t m_group = 0; // the next finish the reader stamps
    mutable int m_used = 0; // its cars stamped so far
    mutable QStringList m_lateReads;
};

std::vector<LaneTimes> simulatorScript()
{
    std::vector<LaneTimes> script;
    auto add = [&](const ScriptedHeat *heats, size_t count) {
        for (size_t i = 0; i < count; ++i) {
            LaneTimes t;
            for (size_t l = 0; l < 3; ++l) {
                if (heats[i].hundredths[l] > 0)
                    t[l] = heats[i].hundredths[l] / 100.0;
            }
            script.push_back(t);
        }
    };
    add(GroupsHeats, std::size(GroupsHeats));
    add(Group2TieHeats, std::size(Group2TieHeats));
    add(Group3TieHeats, std::size(Group3TieHeats));
    add(OverallHeats, std::size(OverallHeats));
    add(OpenClassHeats, std::size(OpenClassHeats));
    return script;
}

// Stamps replaced by placeholders, in file contents and in archive names.
QByteArray masked(const QByteArray &bytes)
{
    static const QRegularExpression date(QStringLiteral(R"(\b\d{1,4}[/.-]\d{1,2}[/.-]\d{1,4}\b)"));
    static const QRegularExpression time(QStringLiteral(R"(\b\d{1,2}:\d{2}(:\d{2})?( ?[AaPp]\.?[Mm]\.?)?)"));
    QString text = QString::fromLatin1(bytes);
    // The system's short date form of the days the test may run on.
    const QDate today = QDate::currentDate();
    for (const QDate &d : { today.addDays(-1), today, today.addDays(1) })
        text.replace(QLocale::system().toString(d, QLocale::ShortFormat), QStringLiteral("{DATE}"));
    text.replace(date, QStringLiteral("{DATE}"));
    text.replace(time, QStringLiteral("{TIME}"));
    return text.toLatin1();
}
QString maskedName(QString name)
{
    static const QRegularExpression stamp(QStringLiteral(R"(_\d{6}_\d{6}\.old$)"));
    return name.replace(stamp, QStringLiteral("_MMDDYY_HHMMSS.old"));
}

QStringList filesUnder(const QString &dir)
{
    QStringList out;
    QDirIterator it(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        out.append(QDir(dir).relativeFilePath(it.next()));
    out.removeAll(QStringLiteral(".gitattributes"));
    std::sort(out.begin(), out.end());
    return out;
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Compares the files of a data root with the expected ones, line by line so a
// difference is easy to read. With every = true the root must hold no other file.
void expectFiles(const QString &dataDir, const QString &expectedDir, bool every)
{
    QMap<QString, QString> actual; // masked name -> real path
    for (const QString &f : filesUnder(dataDir))
        actual.insert(maskedName(f), dataDir + u'/' + f);
    const QStringList expected = filesUnder(expectedDir);
    ASSERT_FALSE(expected.isEmpty()) << expectedDir.toStdString();
    for (const QString &name : expected) {
        SCOPED_TRACE(name.toStdString());
        const QByteArray want = readAll(expectedDir + u'/' + name);
        if (!actual.contains(name)) {
            ADD_FAILURE() << "the day left no file " << name.toStdString();
            continue;
        }
        const QByteArray got = masked(readAll(actual.value(name)));
        if (got == want)
            continue;
        const QList<QByteArray> g = got.split('\n'), w = want.split('\n');
        for (qsizetype i = 0; i < std::max(g.size(), w.size()); ++i) {
            if (g.value(i) != w.value(i)) {
                ADD_FAILURE() << name.toStdString() << " line " << i + 1
                              << "\n  expected: " << w.value(i).toStdString()
                              << "\n  actual:   " << g.value(i).toStdString();
                break;
            }
        }
    }
    if (every) {
        for (const QString &name : actual.keys()) {
            // The race-day log is the link's stamped traffic: checked where the log is tested.
            if (name.startsWith(QLatin1String("system/raceday.log")))
                continue;
            EXPECT_TRUE(expected.contains(name)) << "unexpected file " << name.toStdString();
        }
    }
}

// The "Racer Results" boxes: one line per racer with a score, in roster order.
const QStringList GroupResultLines[4] = {
    { "AMY - 11  2.503  2.96  2.22", "ELI - 12  2.580  2.70  2.25", "IDA - 13  2.650  3.20  2.31" },
    { "BO - 21  2.530  3.00  2.26", "FAYE - 22  2.470  2.88  2.19", "JAY - 23  2.600  3.05  2.32",
        "MAX - 24  2.470  2.90  2.20" },
    { "CARL - 31  2.463  2.92  2.18", "GUS - 32  2.400  2.85  2.15", "KIM - 33  2.550  3.03  2.27",
        "NED - 34  2.463  2.91  2.15", "OLA - 35  2.620  3.10  2.36" },
    { "DOT - 41  2.700  3.20  2.45", "HAL - 42  2.510  2.99  2.28", "LOU - 43  2.610  3.12  2.33" },
};
const QStringList OpenClassResultLines = {
    "PAT - 51  2.570  3.00  2.25",
    "QUINCY ALEXANDER - 52  2.608  3.05  2.30",
    "RAY - 53  2.475  2.90  2.22",
    "SUE - 54  2.535  2.98  2.26",
    "TOM - 55  2.583  9.99  2.24",
    "UMA - 56  2.475  2.88  2.20",
    "VIC - 57  2.655  3.10  2.34",
};

std::string resultLines(QWidget *console, int box)
{
    const QString name = QStringLiteral("Text1_%1").arg(box);
    auto *edit = console->findChild<QPlainTextEdit *>(name);
    const QString text = edit ? edit->toPlainText() : textOf(console, name);
    static const QRegularExpression lineEnd(QStringLiteral("\r?\n"));
    return text.split(lineEnd, Qt::SkipEmptyParts).join(u'\n').toStdString();
}

void expectGroupResults(QWidget *console)
{
    for (int g = 1; g <= 4; ++g)
        EXPECT_EQ(resultLines(console, g), GroupResultLines[g - 1].join(u'\n').toStdString())
            << "Group " << g;
    EXPECT_EQ(resultLines(console, 5), std::string());
}

class RacingDay : public ::testing::Test {
protected:
    void SetUp() override
    {
        TrackSimulatorOptions o;
        o.heats = simulatorScript();
        o.timeScale = TimeScale;
        o.releaseDelayMs = 200; // 20 ms after START RACE, once the test has given green
        o.finishDelayMs = 100; // 10 ms after the last lane
        o.raceTimeoutMs = 0; // a lane without a finish waits for the console's "*"
        sim = std::make_unique<TrackSimulator>(o);
        QString error;
        ASSERT_TRUE(sim->start(&error)) << error.toStdString();
        clock = std::make_unique<TrackClock>(*sim);

        root.write(QStringLiteral("system/setup.ini"), fixture(QStringLiteral("day/end/system/setup.ini")));
        root.write(QStringLiteral("system/RaceControlSetup.ini"),
            fixture(QStringLiteral("day/end/system/RaceControlSetup.ini")));
        context.clock = clock.get();
        StartupOptions options;
        options.root = root.root();
        options.portOverride = sim->devicePath(); // --port: the simulator's pseudo-terminal
        const QStringList problems = prepareContext(context, options);
        ASSERT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
        ASSERT_EQ(context.serialPort, sim->devicePath());
        menu = std::make_unique<MainMenu>(context, standardWindows());
        menu->show();
    }
    void TearDown() override
    {
        menu.reset();
        sim.reset();
    }

    static bool waitUntil(const std::function<bool()> &condition, int ms = 10000)
    {
        return QTest::qWaitFor(condition, ms);
    }
    int logLines() const { return int(root.read(QStringLiteral("RaceResults/raceresults.dat")).count('\n')); }

    RaceControlWindow *openRaceControl()
    {
        EXPECT_TRUE(menu->isVisible());
        click(menu.get(), QStringLiteral("CMDRC"));
        auto *w = qobject_cast<RaceControlWindow *>(menu->raceControlWindow());
        EXPECT_NE(w, nullptr);
        clock->watch(w);
        if (w) {
            EXPECT_TRUE(w->isVisible());
        }
        return w;
    }

    // START RACE, and the start lights' two steps at once: the track's clock
    // stands at green until the simulator releases the cars, 20 ms later.
    static void startRace(RaceControlWindow *console)
    {
        click(console, QStringLiteral("CMDSRACE"));
        for (int step = 1; step <= 2; ++step)
            ASSERT_TRUE(console->fireTimer(QStringLiteral("Timer1"))) << "start-light step " << step;
    }

    // Races the heat on the console and waits until it is recorded.
    void raceHeat(RaceControlWindow *console, const ScriptedHeat &heat, const ScriptedHeat *next,
        const char *what, int n)
    {
        SCOPED_TRACE(std::string(what) + " heat " + std::to_string(n));
        auto *start = child<QPushButton>(console, QStringLiteral("CMDSRACE"));
        ASSERT_TRUE(waitUntil([&] { return start->isEnabled(); })) << textOf(console, "Label6").toStdString();
        EXPECT_EQ(textOf(console, QStringLiteral("Text4_22")), QString::number(n));
        for (int l = 0; l < 3; ++l)
            EXPECT_EQ(
                textOf(console, QStringLiteral("Text2_%1").arg(l + 1)), QString::fromLatin1(heat.lane[l]));
        for (int l = 0; l < 3; ++l)
            EXPECT_EQ(textOf(console, QStringLiteral("Text%1").arg(7 + l)),
                next ? QString::fromLatin1(next->lane[l]) : QString());
        const int before = logLines();
        clock->startHeat(heat);
        startRace(console);
        // A car that never finished while the others did is recorded on the official's Yes.
        int racers = 0;
        int finished = 0;
        for (int l = 0; l < 3; ++l) {
            racers += std::strcmp(heat.lane[l], "none") != 0 ? 1 : 0;
            finished += heat.hundredths[l] > 0 ? 1 : 0;
        }
        bool asked = false;
        const bool recorded = waitUntil([&] {
            auto *question = console->findChild<QWidget *>(QStringLiteral("QuestionPanel"));
            if (question && question->isVisible()) {
                asked = true;
                click(console, QStringLiteral("QuestionYes"));
            }
            return logLines() > before;
        });
        EXPECT_EQ(asked, racers >= 2 && finished == racers - 1);
        clock->endHeat();
        // The machine was too busy for this heat's times to be the scripted ones.
        for (const QString &late : clock->lateReads())
            std::printf("[ racing day ] %s heat %d: %s\n", what, n, qPrintable(late));
        ASSERT_TRUE(recorded) << textOf(console, "Label6").toStdString() << "\n"
                              << console->problemText().toStdString();
        EXPECT_EQ(console->problemText(), QString());
    }
    // START RACE, then CANCEL once lane 1's clock reads 1.00, before any car is
    // home: nothing is recorded and the controller races the heat again.
    void cancelledStart(RaceControlWindow *console, const ScriptedHeat &heat)
    {
        SCOPED_TRACE("cancelled start");
        auto *start = child<QPushButton>(console, QStringLiteral("CMDSRACE"));
        ASSERT_TRUE(waitUntil([&] { return start->isEnabled(); }));
        const QByteArray log = root.read(QStringLiteral("RaceResults/raceresults.dat"));
        const QByteArray lastHeat = root.read(QStringLiteral("Groups1-4/Grp14Race.dat"));
        const qsizetype stops = sim->messagesFromConsole().count("*");
        clock->startHeat(heat);
        startRace(console);
        ASSERT_TRUE(waitUntil([&] {
            return child<QWidget>(console, QStringLiteral("CMDCancel"))->isEnabled()
                && textOf(console, QStringLiteral("Text5_1")).toDouble() >= 1.0;
        }));
        click(console, QStringLiteral("CMDCancel"));
        EXPECT_EQ(textOf(console, QStringLiteral("Label6")), QStringLiteral("RACING CANCELLED..."));
        EXPECT_EQ(textOf(console, QStringLiteral("CMDSRACE")), QStringLiteral("Wait..."));
        // The controller's answer ends the heat.
        EXPECT_TRUE(waitUntil([&] { return !console->heat().raceRunning(); }));
        clock->endHeat();
        EXPECT_EQ(sim->messagesFromConsole().count("*"), stops + 1);
        EXPECT_EQ(textOf(console, QStringLiteral("Label6")), QStringLiteral("RACING CANCELLED..."));
        EXPECT_EQ(root.read(QStringLiteral("RaceResults/raceresults.dat")), log);
        EXPECT_EQ(root.read(QStringLiteral("Groups1-4/Grp14Race.dat")), lastHeat);
        EXPECT_FALSE(start->isEnabled());
        ASSERT_TRUE(console->fireTimer(QStringLiteral("Timer9"))); // ten seconds on
        EXPECT_TRUE(start->isEnabled());
        EXPECT_EQ(start->text(), QStringLiteral("START RACE"));
    }

    // Races a heat list; after heat checkAfter the files of the moment named
    // are compared; heat cancelAt is started and cancelled once first.
    void raceList(RaceControlWindow *console, const ScriptedHeat *heats, size_t count, const char *what,
        size_t checkAfter = 0, const char *moment = nullptr, size_t cancelAt = 0)
    {
        ASSERT_EQ(textOf(console, QStringLiteral("Text4_21")), QString::number(count));
        for (size_t i = 0; i < count; ++i) {
            if (i + 1 == cancelAt)
                cancelledStart(console, heats[i]);
            if (HasFatalFailure())
                return;
            raceHeat(console, heats[i], i + 1 < count ? &heats[i + 1] : nullptr, what, int(i) + 1);
            if (HasFatalFailure())
                return;
            if (moment && i + 1 == checkAfter)
                expectMoment(moment);
        }
    }
    void expectMoment(const char *moment)
    {
        SCOPED_TRACE(moment);
        expectFiles(
            root.root().path(QStringLiteral("data")), fixturePath(QStringLiteral("day/") + moment), false);
    }

    TestRoot root;
    std::unique_ptr<TrackSimulator> sim;
    std::unique_ptr<TrackClock> clock;
    AppContext context;
    std::unique_ptr<MainMenu> menu;
};

} // namespace

TEST_F(RacingDay, FromTheSetUpToTheOpenClassStandings)
{
    QElapsedTimer day;
    day.start();

    // Set-up: the racers entered one by one, then the results of the last event cleared.
    click(menu.get(), QStringLiteral("CMDSU"));
    ChildWindow *setup = menu->setupWindow();
    ASSERT_NE(setup, nullptr);
    ASSERT_TRUE(setup->isVisible());
    EXPECT_EQ(textOf(setup, QStringLiteral("Label21")), QStringLiteral("Cubs"));
    for (const Entry &r : Racers) {
        type(setup, QStringLiteral("Text1_0"), QString::fromLatin1(r.name));
        type(setup, QStringLiteral("Text1_1"), QString::fromLatin1(r.car));
        click(setup, QStringLiteral("Option%1").arg(r.option));
        click(setup, QStringLiteral("CMDEnterData"));
        EXPECT_EQ(textOf(setup, QStringLiteral("Text1_0")), QString()) << r.name;
    }
    EXPECT_EQ(textOf(setup, QStringLiteral("Label16")), QStringLiteral("15"));
    EXPECT_EQ(textOf(setup, QStringLiteral("Label17")), QStringLiteral("7"));
    EXPECT_EQ(textOf(setup, QStringLiteral("Label10")), QStringLiteral("30"));
    EXPECT_EQ(textOf(setup, QStringLiteral("Label18")), QStringLiteral("14"));
    MessageBox::setNextAnswer(true);
    click(setup, QStringLiteral("CMDCRR"));
    EXPECT_TRUE(MessageBox::lastQuestion().startsWith(QStringLiteral("Clear all race results?")));
    click(setup, QStringLiteral("CMDExit"));
    ASSERT_TRUE(waitUntil([&] { return menu->isVisible() && !menu->setupWindow(); }));

    // Groups 1-4.
    QPointer<RaceControlWindow> console = openRaceControl();
    ASSERT_TRUE(console);
    EXPECT_FALSE(child<QWidget>(console, QStringLiteral("Frame7"))->isVisible());
    click(console, QStringLiteral("CMDgrp14"));
    EXPECT_EQ(textOf(console, QStringLiteral("Label2")), QStringLiteral("Groups 1-4"));
    // A look at the next heat and back changes nothing.
    EXPECT_FALSE(child<QWidget>(console, QStringLiteral("CMDPrev"))->isEnabled());
    click(console, QStringLiteral("CMDNext"));
    EXPECT_EQ(textOf(console, QStringLiteral("Text4_22")), QStringLiteral("2"));
    EXPECT_EQ(textOf(console, QStringLiteral("Text2_1")), QString::fromLatin1(GroupsHeats[1].lane[0]));
    click(console, QStringLiteral("CMDPrev"));
    EXPECT_FALSE(child<QWidget>(console, QStringLiteral("CMDPrev"))->isEnabled());
    raceList(console, GroupsHeats, std::size(GroupsHeats), "Groups 1-4", 0, nullptr, 5);
    ASSERT_FALSE(HasFatalFailure());

    // The standings pass finds Group 2's tie for 1st place.
    ASSERT_TRUE(waitUntil([&] {
        return textOf(console, QStringLiteral("Label2")) == QStringLiteral("Grp2 1-2 Tie");
    })) << textOf(console, QStringLiteral("Label6")).toStdString();
    EXPECT_EQ(textOf(console, QStringLiteral("Label6")),
        QStringLiteral("Ready to Race - Click on START RACE button..."));
    expectGroupResults(console);
    expectMoment("pass1");
    raceList(console, Group2TieHeats, std::size(Group2TieHeats), "Grp2 1-2 Tie", 2, "grp2-tie-heat2");
    ASSERT_FALSE(HasFatalFailure());

    // Merged; Group 2 is clear now and Group 3 has a tie for 2nd place.
    ASSERT_TRUE(waitUntil([&] {
        return textOf(console, QStringLiteral("Label2")) == QStringLiteral("Grp3 2-3 Tie");
    })) << textOf(console, QStringLiteral("Label6")).toStdString();
    expectMoment("pass2");
    // Merged tie-breaker results are not undone by ReCalc.
    EXPECT_FALSE(child<QPushButton>(console, QStringLiteral("CMDGrpRecalc"))->isEnabled());
    raceList(console, Group3TieHeats, std::size(Group3TieHeats), "Grp3 2-3 Tie", 2, "grp3-tie-heat2");
    ASSERT_FALSE(HasFatalFailure());

    // No ties left: the overall final.
    ASSERT_TRUE(waitUntil([&] {
        return textOf(console, QStringLiteral("Label2")) == QStringLiteral("OVERALL RACING");
    })) << textOf(console, QStringLiteral("Label6")).toStdString();
    EXPECT_EQ(child<QLabel>(console, QStringLiteral("Label2"))->palette().color(QPalette::WindowText),
        QColor(0, 192, 0));
    raceList(console, OverallHeats, std::size(OverallHeats), "OVERALL RACING");
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(textOf(console, QStringLiteral("Label6")), QStringLiteral("OVERALL - RACING COMPLETE..."));
    EXPECT_EQ(textOf(console, QStringLiteral("Label2")), QString());
    EXPECT_EQ(textOf(console, QStringLiteral("Text4_21")), QString());
    EXPECT_EQ(textOf(console, QStringLiteral("Text4_22")), QString());
    EXPECT_FALSE(child<QPushButton>(console, QStringLiteral("CMDSRACE"))->isEnabled());
    expectGroupResults(console); // the final changes no scores

    // The Open Class, on the console opened again.
    click(console, QStringLiteral("CMDExit"));
    ASSERT_TRUE(waitUntil([&] { return console.isNull() && menu->isVisible(); }));
    console = openRaceControl();
    ASSERT_TRUE(console);
    click(console, QStringLiteral("CMD_OpenClass"));
    EXPECT_EQ(textOf(console, QStringLiteral("Label2")), QStringLiteral("Open Class"));
    raceList(console, OpenClassHeats, std::size(OpenClassHeats), "Open Class");
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(textOf(console, QStringLiteral("Label6")), QStringLiteral("RACING COMPLETE..."));
    for (int l = 1; l <= 3; ++l)
        EXPECT_EQ(textOf(console, QStringLiteral("Text2_%1").arg(l)), QString());
    for (int g = 1; g <= 4; ++g)
        EXPECT_EQ(resultLines(console, g), std::string()) << "Group " << g;
    EXPECT_EQ(resultLines(console, 5), OpenClassResultLines.join(u'\n').toStdString());
    click(console, QStringLiteral("CMDExit"));
    ASSERT_TRUE(waitUntil([&] { return console.isNull() && menu->isVisible(); }));

    // What went over the line: a start per heat and one for the cancelled
    // start; a stop for the cancel and for every heat with an empty lane (the
    // six tie-breaker heats) or a car that never finished.
    const QList<QByteArray> sent = sim->messagesFromConsole();
    EXPECT_EQ(sent.count("SR"), 63);
    EXPECT_EQ(sent.count("*"), 8);
    EXPECT_EQ(sent.size(), 71);

    expectFiles(root.root().path(QStringLiteral("data")), fixturePath(QStringLiteral("day/end")), true);
    std::printf("[ racing day ] 62 heats and a cancelled start in %.1f s\n", day.elapsed() / 1000.0);
}
