// Damaged files - cut short, binary, an unterminated quote, a 10 MB line,
// missing fields - for the registry, both configuration files, the heat files
// and the result files. The program starts with its real windows, the official
// is told which file is wrong, and nothing crashes or hangs.

#include "FaultFixtures.h"

#include "app/Startup.h"
#include "event/heat/HeatList.h"
#include "event/scoring/GroupInfoFile.h"
#include "files/DataTree.h"
#include "files/RecordWriter.h"
#include "files/TextFile.h"
#include "ui/ChildWindow.h"
#include "ui/MainMenu.h"
#include "ui/Windows.h"

#include "support/GuiHelpers.h"
#include "support/TestRoot.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <random>

using namespace hb;
using namespace hb::test;

namespace {

QByteArray lines(std::initializer_list<const char *> ls)
{
    QByteArray out;
    for (const char *l : ls)
        out += QByteArray(l) + "\r\n";
    return out;
}

const QByteArray GoodSetupIni
    = lines({ R"("Site")", R"("Place","Riverside Hall")", R"("Unit","42")", R"("Region","North Woods")",
        R"("G1","Cubs")", R"("G2","Scouts")", R"("G3","Ventures")", R"("G4","Rovers")", R"("Simulate",1)" });

// The ways a file is found damaged.
enum class Damage { Truncated, Binary, UnterminatedQuote, HugeLine, MissingFields };

const char *nameOf(Damage d)
{
    switch (d) {
    case Damage::Truncated: return "cut short inside a field";
    case Damage::Binary: return "binary";
    case Damage::UnterminatedQuote: return "an unterminated quote";
    case Damage::HugeLine: return "a 10 MB line";
    case Damage::MissingFields: return "fields missing";
    }
    return "";
}

QByteArray damaged(const QByteArray &good, Damage d)
{
    const qsizetype firstLineEnd = good.indexOf('\n') + 1;
    switch (d) {
    case Damage::Truncated: {
        // Cut inside a quoted field past the middle.
        for (qsizetype cut = good.size() / 2; cut < good.size(); ++cut) {
            if (good.left(cut).count('"') % 2 == 1 && good[cut] != '"')
                return good.left(cut + 1);
        }
        return good.left(good.size() / 2);
    }
    case Damage::Binary: {
        std::mt19937 rng(1207);
        std::uniform_int_distribution<int> byte(0, 255);
        QByteArray b;
        for (int i = 0; i < 3000; ++i)
            b += char(byte(rng));
        return b;
    }
    case Damage::UnterminatedQuote:
        return good.left(firstLineEnd) + "\"NEVER CLOSED,1,2\r\n" + good.mid(firstLineEnd) + "\"ALSO OPEN";
    case Damage::HugeLine: {
        // The first quoted field of the file grows to 10 MB: the record keeps its form.
        const qsizetype open = good.indexOf('"');
        const qsizetype close = open < 0 ? -1 : good.indexOf('"', open + 1);
        if (close < 0)
            return QByteArray(10 * 1024 * 1024, 'X') + "\r\n" + good;
        return good.left(open + 1) + QByteArray(10 * 1024 * 1024, 'X') + good.mid(close);
    }
    case Damage::MissingFields: {
        // Every record loses all but its first field.
        QByteArray out;
        for (const QByteArray &line : good.split('\n')) {
            if (line.trimmed().isEmpty())
                continue;
            out += line.left(line.indexOf(',') < 0 ? line.size() : line.indexOf(',')).trimmed() + "\r\n";
        }
        return out;
    }
    }
    return good;
}

// How the program comes to read the file after its start.
enum class Probe {
    Start, // read by the start itself (main menu, set-up and race control loads)
    GroupsButton, // GROUPS 1-4 on the race console
    OpenClassButton,
    ReCalc, // GROUPS 1-4, then ReCalc
    OpenClassHeat, // OPEN CLASS, then a heat raced and recorded
    OverAll, // the OverAll button
};

struct FileCase {
    const char *file; // under data/
    Probe probe;
    // The file as a good day leaves it; empty: as the program's start leaves it
    // (the heat files are rebuilt at every start, so they are damaged after it).
    std::function<QByteArray()> good;
    // The official must be told the file is wrong (a file rewritten whole before
    // it is ever read is put right instead).
    bool named = true;
};

void PrintTo(const FileCase &c, std::ostream *os)
{
    *os << c.file;
}

QByteArray groupResults()
{
    return lines({ R"("ANN - 1","DEB - 4","GUS - 7","3.00","3.10","3.20")",
        R"("BOB - 2","EVE - 5","HAL - 8","3.01","3.11","3.21")",
        R"("CAL - 3","FAY - 6","IDA - 9","3.02","3.12","3.22")" });
}

QByteArray openResults()
{
    return lines({ R"("OLA - 20","PIP - 21","QUI - 22","3.00","3.10","3.20")",
        R"("ROY - 23","SAL - 24","TED - 25","3.01","3.11","3.21")" });
}

QByteArray groupInfo()
{
    std::vector<ScoreRecord> r { { QStringLiteral("ANN - 1"), QStringLiteral("3.150"), QStringLiteral("3.40"),
                                     QStringLiteral("3.00"), 0 },
        { QStringLiteral("BOB - 2"), QStringLiteral("3.160"), QStringLiteral("3.41"), QStringLiteral("3.01"),
            0 } };
    return composeScoreFile(r, ScoreLayout::WithMark);
}

QByteArray standTie()
{
    QByteArray out;
    const char *names[] = { "ANN - 1", "BOB - 2", "CAL - 3", "NoRacer", "NoRacer", "DEB - 4", "EVE - 5",
        "FAY - 6", "NoRacer", "NoRacer" };
    for (int i = 0; i < 10; ++i)
        out += '"' + QByteArray(names[i]) + "\",\"3." + QByteArray::number(100 + i) + "\"\r\n";
    return out;
}

const FileCase fileCases[] = {
    { "system/setup.ini", Probe::Start, [] { return GoodSetupIni; } },
    { "system/RaceControlSetup.ini", Probe::Start, [] { return defaultRaceControlSetupIni(); } },
    { "system/patrol_info.dat", Probe::Start, [] { return faultRegistry(); } },
    { "Groups1-4/Grp_RaceEvent.dat", Probe::GroupsButton, nullptr },
    { "OpenClass/OC_RaceEvent.dat", Probe::OpenClassButton, nullptr },
    { "Groups1-4/Grp14Results.dat", Probe::ReCalc, groupResults },
    { "Groups1-4/Grp14Info.dat", Probe::ReCalc, groupInfo, false },
    { "OpenClass/OC_Results.dat", Probe::OpenClassHeat, openResults },
    { "Groups1-4/Grp14StandTie.dat", Probe::OverAll, standTie },
};

// The program as the official starts it, with its real windows.
class Program {
public:
    Program()
    {
        m_context.clock = &m_clock;
        m_root.write(QStringLiteral("system/setup.ini"), GoodSetupIni);
        m_root.write(QStringLiteral("system/patrol_info.dat"), faultRegistry());
        // The manual is there already: its first writing is not what is tested.
        QFile manual(m_root.root().path(QStringLiteral("Docs/Heatboard_Manual.pdf")));
        EXPECT_TRUE(manual.open(QIODevice::WriteOnly));
    }
    const TestRoot &root() const { return m_root; }

    void start()
    {
        StartupOptions o;
        o.root = m_root.root();
        o.portOverride = m_root.root().path(QStringLiteral("no-controller")); // simulate mode: never read
        const QStringList problems = prepareContext(m_context, o);
        m_context.loadRegistry(); // as every start does, before any window
        m_menu = std::make_unique<MainMenu>(m_context, standardWindows(), problems);
        loadAtStart(m_context, *m_menu);
        m_menu->show();
        // The official looks at Set-Up and comes back to the menu, leaving it open.
        click(m_menu.get(), QStringLiteral("CMDSU"));
        if (ChildWindow *setup = m_menu->setupWindow())
            emit setup->left();
    }
    MainMenu *menu() const { return m_menu.get(); }
    RaceControlWindow *console() const
    {
        return qobject_cast<RaceControlWindow *>(m_menu->raceControlWindow());
    }

    void openConsole()
    {
        click(m_menu.get(), QStringLiteral("CMDRC"));
        ASSERT_NE(console(), nullptr);
    }

    // Every heat of the Groups 1-4 schedule recorded, as OverAll needs it.
    void recordEveryGroupsHeat()
    {
        DayState schedule;
        const HeatListLoad heats = loadHeatList(heatFilePath(m_root.root(), Programme::Groups14), schedule);
        ASSERT_GT(heats.count, 0);
        RecordWriter w;
        for (int k = 1; k <= heats.count; ++k) {
            QString lanes[3];
            for (int l = 0; l < 3; ++l) {
                lanes[l] = schedule.heatLane(l + 1, k);
                if (lanes[l] == QLatin1String("none"))
                    lanes[l].clear();
            }
            w.record({ Field::text(lanes[0]), Field::text(lanes[1]), Field::text(lanes[2]),
                Field::text("3.00"), Field::text("3.10"), Field::text("3.20") });
        }
        m_root.write(QStringLiteral("Groups1-4/Grp14Results.dat"), w.take());
    }

    // A heat in simulate mode: lanes home at 3.0, 3.1 and 3.2 s, recorded.
    void raceHeat()
    {
        RaceControlWindow *w = console();
        click(w, QStringLiteral("CMDSRACE"));
        for (int i = 0; i < 2; ++i) {
            m_clock.advanceMs(500);
            w->fireTimer(QStringLiteral("Timer1"));
        }
        for (int lane = 1; lane <= 3; ++lane) {
            m_clock.advanceMs(lane == 1 ? 3005 : 100);
            click(w, QStringLiteral("cmdTest%1").arg(lane));
        }
        m_clock.advanceMs(10);
        w->fireTimer(QStringLiteral("Timer2"));
        click(w, QStringLiteral("CMDTest4"));
        EXPECT_TRUE(w->fireTimer(QStringLiteral("Timer4")));
    }

    // Every text a window shows the official now, one label a line.
    QString shownText() const
    {
        QStringList shown;
        for (QWidget *window :
            { static_cast<QWidget *>(m_menu.get()), static_cast<QWidget *>(m_menu->setupWindow()),
                static_cast<QWidget *>(m_menu->raceControlWindow()) }) {
            if (!window)
                continue;
            for (QLabel *l : window->findChildren<QLabel *>()) {
                if (l->isVisibleTo(window) && !l->text().isEmpty())
                    shown << l->text();
            }
        }
        return shown.join(u'\n');
    }

private:
    TestRoot m_root;
    FakeClock m_clock;
    TrackDay m_context;
    std::unique_ptr<MainMenu> m_menu;
};

void runCase(const FileCase &c, Damage d)
{
    const QString file = QString::fromLatin1(c.file);
    const QString name = QFileInfo(file).fileName();
    Program p;
    QByteArray good;
    if (c.good) {
        good = c.good();
        p.root().write(file, damaged(good, d));
        p.start();
    } else {
        p.start();
        good = p.root().read(file);
        ASSERT_FALSE(good.isEmpty());
        p.root().write(file, damaged(good, d));
    }
    ASSERT_NE(p.menu()->setupWindow(), nullptr);

    switch (c.probe) {
    case Probe::Start:
        // Simulate mode loads the console at start; without it (a setup.ini
        // that could not be read) the official opens it.
        if (!p.console())
            p.openConsole();
        break;
    case Probe::GroupsButton:
        p.openConsole();
        click(p.console(), QStringLiteral("CMDgrp14"));
        break;
    case Probe::OpenClassButton:
        p.openConsole();
        click(p.console(), QStringLiteral("CMD_OpenClass"));
        break;
    case Probe::ReCalc:
        p.openConsole();
        click(p.console(), QStringLiteral("CMDgrp14"));
        click(p.console(), QStringLiteral("CMDGrpRecalc"));
        break;
    case Probe::OpenClassHeat:
        p.openConsole();
        click(p.console(), QStringLiteral("CMD_OpenClass"));
        p.raceHeat();
        break;
    case Probe::OverAll:
        // The final is set up only once the Groups 1-4 programme is complete
        // (recorded before the console opens, which reads what is recorded).
        p.recordEveryGroupsHeat();
        p.openConsole();
        click(p.console(), QStringLiteral("CMD_OverAll"));
        break;
    }

    const QString shown = p.shownText();
    if (c.named)
        EXPECT_TRUE(shown.contains(name)) << "no window names " << name.toStdString() << "; shown:\n"
                                          << shown.left(3000).toStdString();
    else
        EXPECT_TRUE(parseScoreFile(p.root().read(file), file, ScoreLayout::WithMark).problems.isEmpty())
            << name.toStdString() << " was not put right";
}

} // namespace

class MalformedFiles : public ::testing::TestWithParam<FileCase> { };

TEST_P(MalformedFiles, TheProgramStartsAndSaysWhichFileIsWrong)
{
    const FileCase &c = GetParam();
    for (Damage d : { Damage::Truncated, Damage::Binary, Damage::UnterminatedQuote, Damage::HugeLine,
             Damage::MissingFields }) {
        SCOPED_TRACE(std::string(c.file) + ", " + nameOf(d));
        runCase(c, d); // a hang is caught by the test's own time limit
    }
}

INSTANTIATE_TEST_SUITE_P(EveryFile, MalformedFiles, ::testing::ValuesIn(fileCases),
    [](const ::testing::TestParamInfo<FileCase> &info) {
        std::string name = QFileInfo(QString::fromLatin1(info.param.file)).completeBaseName().toStdString();
        for (char &ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });
