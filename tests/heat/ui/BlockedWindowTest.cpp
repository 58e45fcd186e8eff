// A heat's times do not depend on the window's thread: the link stamps every
// character on its reader thread as it is read, and the race clock does not
// end a heat while characters already stamped wait to be handed on. Here the
// window's thread is held for 15 seconds (of the clock's time) while the three
// lanes finish, and the race clock's tick is handled before the reports, the
// worst order a busy event loop can give.

#include "track/SerialControllerLink.h"
#include "ui/ControlNames.h"

#include "support/ConsoleFixture.h"
#include "support/GuiHelpers.h"
#include "support/Pty.h"

#include <QDeadlineTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

using namespace hb;
using namespace hb::test;

namespace {

// The fake clock, read by the link's reader thread as the test moves it.
class SharedClock final : public Clock {
public:
    QDateTime now() const override
    {
        return QDateTime(QDate(2007, 1, 21), QTime(13, 45, 2)).addMSecs(m_ns / 1000000);
    }
    std::int64_t monotonicNs() const override { return m_ns.load(); }
    void setMs(std::int64_t ms) { m_ns = ms * 1000000; }

private:
    std::atomic<std::int64_t> m_ns { 0 };
};

// Waits, without handling the window's events, until the reader thread has read n characters.
bool readByTheLink(const ControllerLink &link, int n)
{
    const QDeadlineTimer deadline(5000);
    while (link.unhandledInput() < n) {
        if (deadline.hasExpired())
            return false;
        QThread::yieldCurrentThread();
    }
    return true;
}

} // namespace

TEST(BlockedWindowThread, AHeatsThreeTimesSurviveFifteenSecondsOfIt)
{
    Pty pty;
    ASSERT_TRUE(pty.isValid());
    ConsoleFixture f;
    SharedClock clock;
    f.context.clock = &clock;
    f.writeRegistry(3);
    f.writeGroupHeats({ { "ANN - 1", "BOB - 2", "CY - 3" } });
    auto link = std::make_unique<SerialControllerLink>(pty.slavePath(), clock);
    const ControllerLink &line = *link;
    const auto window = std::make_unique<RaceControlWindow>(f.context, std::move(link));
    RaceControlWindow *w = window.get();
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->show();
    click(w, names::console::loadGroups);

    clock.setMs(1000);
    click(w, names::console::startRace);
    ASSERT_EQ(pty.read(2), QByteArray("SR"));
    clock.setMs(1500);
    ASSERT_TRUE(w->fireTimer(names::console::startLights));
    clock.setMs(2000);
    ASSERT_TRUE(w->fireTimer(names::console::startLights)); // green at 2000 ms
    ASSERT_TRUE(w->heat().raceRunning());

    // The window's thread is held: the lanes finish, read and stamped by the link alone.
    const struct {
        char lane;
        int ms;
    } finishes[] = { { '2', 4500 }, { '1', 4600 }, { '3', 4700 } };
    int read = 0;
    for (const auto &finish : finishes) {
        clock.setMs(finish.ms);
        ASSERT_TRUE(pty.write(QByteArray(1, finish.lane)));
        ASSERT_TRUE(readByTheLink(line, ++read));
    }
    clock.setMs(17000); // 15 seconds after green

    // The thread is free again; its race clock tick comes before the reports.
    w->fireTimer(names::console::raceClock);
    ASSERT_TRUE(waitUntil([&] { return line.unhandledInput() == 0 && w->heat().raceOver(); }))
        << textOf(w, names::console::laneTime[0]).toStdString();
    EXPECT_EQ(textOf(w, names::console::laneTime[0]), QStringLiteral("2.60"));
    EXPECT_EQ(textOf(w, names::console::laneTime[1]), QStringLiteral("2.50"));
    EXPECT_EQ(textOf(w, names::console::laneTime[2]), QStringLiteral("2.70"));
}
