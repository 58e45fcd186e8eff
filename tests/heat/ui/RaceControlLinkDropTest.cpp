// The controller unplugged in the middle of a heat and plugged back a second
// later, through the console's own serial link on pseudo-terminals: lane 1
// reported 2.00, the adapter went away, and its replacement sent "2", "3", "*"
// before the console opened it again at the "*" it sends at 9.99. The heat is
// not recorded on its own: the console asks.

#include "support/ConsoleFixture.h"

#include "support/GuiHelpers.h"
#include "support/Pty.h"
#include "ui/ControlNames.h"

#include <QFile>
#include <QTemporaryDir>

#include <atomic>
#include <cstdio>

#include <gtest/gtest.h>

using namespace hb;
using namespace hb::test;

namespace {

// The link's reader thread reads the clock too.
class SharedFakeClock final : public Clock {
public:
    QDateTime now() const override
    {
        return QDateTime(QDate(2007, 1, 21), QTime(13, 45, 2)).addMSecs(m_ns / 1000000);
    }
    std::int64_t monotonicNs() const override { return m_ns.load(); }
    void setMs(std::int64_t ms) { m_ns.store(ms * 1000000); }

private:
    std::atomic<std::int64_t> m_ns { 0 };
};

// Points the console's fixed device name at a pseudo-terminal in one step.
bool pointDevice(const QString &device, const QString &target)
{
    const QString fresh = device + QStringLiteral(".new");
    QFile::remove(fresh);
    return QFile::link(target, fresh) && std::rename(qPrintable(fresh), qPrintable(device)) == 0;
}

TEST(LinkDropOverThePort, AHeatTheControllerDroppedOutOfIsNotRecordedWithoutTheOfficial)
{
    ConsoleFixture f; // its data root and settings; the link here is the real one
    f.writeRegistry(3, 3);
    f.writeGroupHeats({ { "ANN - 1", "BOB - 2", "CY - 3" }, { "DEE - 4", "ED - 5", "FAY - 6" } });
    SharedFakeClock clock;
    f.context.clock = &clock;
    QTemporaryDir links;
    const QString device = links.filePath(QStringLiteral("ttyHeatboard"));
    auto first = std::make_unique<Pty>();
    ASSERT_TRUE(first->isValid());
    ASSERT_TRUE(pointDevice(device, first->slavePath()));
    f.context.serialPort = device;

    std::unique_ptr<RaceControlWindow> w(new RaceControlWindow(f.context));
    w->show();
    click(w.get(), names::console::loadGroups);
    clock.setMs(1000);
    click(w.get(), names::console::startRace);
    EXPECT_EQ(first->read(2), QByteArray("SR"));
    ASSERT_TRUE(w->fireTimer(names::console::startLights));
    ASSERT_TRUE(w->fireTimer(names::console::startLights));
    const std::int64_t green = clock.monotonicNs() / 1000000;

    clock.setMs(green + 2000);
    ASSERT_TRUE(first->write("1"));
    ASSERT_TRUE(waitUntil([&] { return w->heat().lanePlace(1) == 1; }));

    // Unplugged: the device goes away, and the console says so.
    clock.setMs(green + 2500);
    first->closeMaster();
    ASSERT_TRUE(waitUntil([&] { return w->problemText().contains(QStringLiteral("has gone away")); }))
        << w->problemText().toStdString();
    // Plugged back: a new device behind the same name, which sends on its own.
    Pty second;
    ASSERT_TRUE(second.isValid());
    ASSERT_TRUE(pointDevice(device, second.slavePath()));
    ASSERT_TRUE(second.write("23*"));

    // At 9.99 the console ends the race: its "*" opens the port again and the
    // waiting "2", "3", "*" are read.
    clock.setMs(green + 9990);
    ASSERT_TRUE(w->fireTimer(names::console::raceClock));
    EXPECT_EQ(second.read(1), QByteArray("*"));
    ASSERT_TRUE(waitUntil([&] { return !w->heat().raceRunning(); }));
    auto *panel = w->findChild<QWidget *>(names::question::panel);
    ASSERT_TRUE(panel && panel->isVisible());
    EXPECT_TRUE(textOf(w.get(), names::question::reasons).contains(device));
    EXPECT_FALSE(w->timerEnabled(names::console::regularHeatDone));
    EXPECT_FALSE(f.root.exists(QStringLiteral("Groups1-4/Grp14Results.dat")));
    EXPECT_FALSE(f.root.read(QStringLiteral("RaceResults/raceresults.dat")).contains("ANN - 1"));

    // "Do not record": not recorded, and the heat can be raced again at once.
    click(w.get(), names::question::choice4); // "Do not record"
    EXPECT_FALSE(f.root.exists(QStringLiteral("Groups1-4/Grp14Results.dat")));
    EXPECT_EQ(f.context.racingDay().state().CurrentHeat, 1);
    EXPECT_TRUE(child<QWidget>(w.get(), names::console::startRace)->isEnabled());
    click(w.get(), names::console::startRace);
    EXPECT_EQ(second.read(2), QByteArray("SR"));
}

} // namespace
