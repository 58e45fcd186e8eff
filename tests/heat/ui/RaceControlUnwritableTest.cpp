// START RACE does not start a heat that could not be recorded: a results log
// or results file that cannot be written, or a read-only data folder.

#include "support/ConsoleFixture.h"

#include "support/GuiHelpers.h"
#include "ui/ControlNames.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include <sys/mount.h>

using namespace hb;
using namespace hb::test;

namespace {

enum class Blocked {
    LogIsAFolder,
    GroupResultsIsAFolder,
    OpenClassResultsIsAFolder,
    ReadOnlyLog,
    ReadOnlyDataFolder
};

struct UnwritableCase {
    const char *name;
    Blocked blocked;
    bool openClass;
    const char *named; // the file or folder the words name
};

void PrintTo(const UnwritableCase &c, std::ostream *os)
{
    *os << c.name;
}

// The data folder mounted read-only over itself (needs root or CAP_SYS_ADMIN).
class ReadOnlyBind {
public:
    explicit ReadOnlyBind(const QString &folder)
        : m_folder(folder.toLocal8Bit())
    {
        m_mounted = ::mount(m_folder.constData(), m_folder.constData(), nullptr, MS_BIND, nullptr) == 0;
        if (m_mounted
            && ::mount(nullptr, m_folder.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr)
                != 0) {
            undo();
        }
    }
    ~ReadOnlyBind() { undo(); }
    bool mounted() const { return m_mounted; }
    void undo()
    {
        if (m_mounted)
            ::umount2(m_folder.constData(), MNT_DETACH);
        m_mounted = false;
    }

private:
    QByteArray m_folder;
    bool m_mounted = false;
};

class StartRaceUnwritable : public ::testing::TestWithParam<UnwritableCase> { };

void block(ConsoleFixture &f, const QString &relative)
{
    QFile::remove(f.root.root().data(relative));
    ASSERT_TRUE(QDir().mkpath(f.root.root().data(relative)));
}

TEST_P(StartRaceUnwritable, SaysSoAndDoesNotStartTheHeat)
{
    const UnwritableCase &c = GetParam();
    ConsoleFixture f;
    f.writeRegistry(3, 3);
    f.writeGroupHeats({ { "ANN - 1", "BOB - 2", "CY - 3" } });
    f.writeOpenClassHeats({ { "OLA - 7", "PIP - 8", "QUI - 9" } });
    RaceControlWindow *w = f.open();
    click(w, c.openClass ? names::console::loadOpenClass : names::console::loadGroups);

    std::unique_ptr<ReadOnlyBind> readOnly;
    QString unblock;
    switch (c.blocked) {
    case Blocked::LogIsAFolder: unblock = QStringLiteral("RaceResults/raceresults.dat"); break;
    case Blocked::GroupResultsIsAFolder: unblock = QStringLiteral("Groups1-4/Grp14Results.dat"); break;
    case Blocked::OpenClassResultsIsAFolder: unblock = QStringLiteral("OpenClass/OC_Results.dat"); break;
    case Blocked::ReadOnlyLog:
    case Blocked::ReadOnlyDataFolder:
        readOnly = std::make_unique<ReadOnlyBind>(f.root.root().data(
            c.blocked == Blocked::ReadOnlyLog ? QStringLiteral("RaceResults/raceresults.dat") : QString()));
        if (!readOnly->mounted())
            GTEST_SKIP() << "the data folder could not be mounted read-only (needs root or CAP_SYS_ADMIN)";
        break;
    }
    if (!unblock.isEmpty())
        block(f, unblock);
    const auto before = f.dataTree();

    click(w, names::console::startRace);
    const QString status = textOf(w, names::console::status);
    EXPECT_TRUE(status.contains(QStringLiteral("The heat was not started: it could not be recorded")))
        << status.toStdString();
    EXPECT_TRUE(status.contains(QString::fromLatin1(c.named))) << status.toStdString();
    EXPECT_TRUE(f.link->sent.isEmpty());
    EXPECT_FALSE(w->timerEnabled(names::console::startLights));
    EXPECT_FALSE(w->heat().raceRunning());
    EXPECT_TRUE(child<QWidget>(w, names::console::startRace)->isEnabled());
    EXPECT_EQ(f.dataTree(), before);

    // Put right, the same START RACE starts the heat.
    if (readOnly)
        readOnly->undo();
    else
        ASSERT_TRUE(QDir(f.root.root().data(unblock)).removeRecursively());
    click(w, names::console::startRace);
    EXPECT_EQ(f.link->sent, QList<QByteArray> { "SR" });
    EXPECT_TRUE(w->timerEnabled(names::console::startLights));
}

INSTANTIATE_TEST_SUITE_P(Files, StartRaceUnwritable,
    ::testing::Values(UnwritableCase { "ResultsLog", Blocked::LogIsAFolder, false, "raceresults.dat" },
        UnwritableCase { "GroupResults", Blocked::GroupResultsIsAFolder, false, "Grp14Results.dat" },
        UnwritableCase { "OpenClassResults", Blocked::OpenClassResultsIsAFolder, true, "OC_Results.dat" },
        UnwritableCase {
            "ReadOnlyResultsLog", Blocked::ReadOnlyLog, false, "raceresults.dat: the file is read-only" },
        UnwritableCase {
            "ReadOnlyDataFolder", Blocked::ReadOnlyDataFolder, false, "the folder is read-only" }),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
