// A word about a sound or the port goes away once the official acts
// again; a problem whose cause stands (the port) stays until it is put right.

#include "files/RaceDayLog.h"
#include "ui/ControlNames.h"
#include "ui/DocumentIcon.h"

#include "support/ConsoleFixture.h"
#include "support/GuiHelpers.h"

#include <QLabel>

#include <QApplication>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

using namespace hb;
using namespace hb::test;

namespace {

struct ProblemCase {
    const char *name;
    const char *cause; // the control whose press leaves the problem
    const char *says; // a piece of the problem's words
    const char *then; // the press that follows
    bool stays;
};

void PrintTo(const ProblemCase &c, std::ostream *os)
{
    *os << c.name;
}

class ConsoleProblems : public ::testing::TestWithParam<ProblemCase> {
protected:
    void SetUp() override
    {
        // The desktop viewer stands in: opening a file that is there works.
        DocumentIcon::setOpener([](const QString &) { return true; });
        f.writeRegistry(3, 3);
        f.writeGroupHeats({ { "ANN - 1", "BOB - 2", "CY - 3" }, { "DEE - 4", "ED - 5", "FAY - 6" } });
        f.root.write(QStringLiteral("Groups1-4/Grp14Stand.dat"), "standings\r\n");
        w = f.open();
        click(w, names::console::loadGroups);
    }
    void TearDown() override { DocumentIcon::setOpener({}); }

    ConsoleFixture f;
    RaceControlWindow *w = nullptr;
};

TEST_P(ConsoleProblems, GoAwayWhenTheOfficialActsAgainUnlessTheirCauseStands)
{
    const ProblemCase &c = GetParam();
    if (QLatin1String(c.cause) == QLatin1String("CMDSRACE"))
        f.link->failOpen = true;
    // Where the controls under the problem line are: a problem must not move them.
    auto *startRace = child<QWidget>(w, names::console::startRace);
    QApplication::processEvents(); // the window laid out as shown
    const QPoint startRaceAt = startRace->mapTo(w, QPoint(0, 0));
    click(w, QString::fromLatin1(c.cause));
    ASSERT_TRUE(w->problemText().contains(QString::fromLatin1(c.says))) << w->problemText().toStdString();
    auto *line = child<QLabel>(w, names::console::problems);
    EXPECT_TRUE(line->isVisible());
    EXPECT_EQ(startRace->mapTo(w, QPoint(0, 0)), startRaceAt);
    // Time alone takes nothing away.
    f.clock.advanceMs(60000);
    EXPECT_TRUE(w->problemText().contains(QString::fromLatin1(c.says)));

    click(w, QString::fromLatin1(c.then));
    EXPECT_EQ(w->problemText().contains(QString::fromLatin1(c.says)), c.stays)
        << w->problemText().toStdString();
    EXPECT_EQ(line->isVisible(), c.stays);
    EXPECT_EQ(startRace->mapTo(w, QPoint(0, 0)), startRaceAt);
    if (!c.stays) {
        EXPECT_EQ(textOf(w, names::soundFrame::message), QString());
    }
}

INSTANTIATE_TEST_SUITE_P(Console, ConsoleProblems,
    ::testing::Values(ProblemCase { "SoundThenNext", "CMDCrash", "crash.wav", "CMDNext", false },
        ProblemCase { "SoundThenStartRace", "CMDSiren", "siren.wav", "CMDSRACE", false },
        ProblemCase { "SoundThenDocument", "CMDCrash", "crash.wav", "G14Stand", false },
        ProblemCase { "PortStaysWhileItCannotBeOpened", "CMDSRACE", "/dev/ttyFAKE", "CMDNext", true }),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ConsoleRaceDayLog, ALogGivenUpMidDayIsSaidAtTheNextStart)
{
    ConsoleFixture f;
    f.writeRegistry(3, 3);
    f.writeGroupHeats({ { "ANN - 1", "BOB - 2", "CY - 3" } });
    RaceControlWindow *w = f.open();
    click(w, names::console::loadGroups);
    // /dev/full takes the open and refuses every write: a full disk.
    ASSERT_TRUE(RaceDayLog::instance().open(QStringLiteral("/dev/full")));
    RaceDayLog::instance().write("a line");
    click(w, names::console::startRace);
    RaceDayLog::instance().close();
    EXPECT_TRUE(w->problemText().contains(QStringLiteral("could not be written any more")))
        << w->problemText().toStdString();
}

} // namespace
