// A controller that sends garbage: 10,000 random bytes (any value but the four
// message characters) during each of two heats on a real pseudo-terminal change
// nothing. The same heats raced without them give the same lane times, places,
// speeds, texts and files, byte for byte.

#include "FaultFixtures.h"

#include "support/GuiHelpers.h"
#include "support/Pty.h"
#include "support/TestRoot.h"

#include <gtest/gtest.h>

#include <atomic>
#include <random>

using namespace hb;
using namespace hb::test;

namespace {

// A fake clock the link's reader thread may read while the test moves it.
class SharedFakeClock final : public Clock {
public:
    QDateTime now() const override
    {
        return QDateTime(QDate(2007, 1, 21), QTime(13, 45, 2)).addMSecs(m_ns.load() / 1000000);
    }
    std::int64_t monotonicNs() const override { return m_ns.load(); }
    void setMs(std::int64_t ms) { m_ns.store(ms * 1000000); }

private:
    std::atomic<std::int64_t> m_ns { 0 };
};

struct Report {
    char lane;
    int msAfterGreen;
};

// Two heats: lanes home out of order, then two lanes between the same ticks.
const std::vector<Report> heats[] = {
    { { '2', 2534 }, { '1', 2617 }, { '3', 2790 } },
    { { '3', 3001 }, { '1', 3004 }, { '2', 3333 } },
};

// What a run leaves: the console's figures and texts at each step, and the files.
struct RunOutcome {
    QStringList shown;
    QMap<QString, QByteArray> files;
};

class ConsoleRun {
public:
    explicit ConsoleRun(bool garbage)
        : m_garbage(garbage)
        , m_rng(20070121)
    {
        m_root.seed();
        writeRegistryAndRosters(m_root.root());
        m_context.root = m_root.root();
        m_context.clock = &m_clock;
        m_context.site.simulate = false;
        m_context.serialPort = m_pty.slavePath();
    }

    void race(RunOutcome &out)
    {
        ASSERT_TRUE(m_pty.isValid()) << "no pseudo-terminal";
        std::unique_ptr<RaceControlWindow> window(new RaceControlWindow(m_context)); // the real serial link
        window->show();
        QObject::connect(&window->link(), &ControllerLink::characterReceived, window.get(),
            [this](char, std::int64_t) { ++m_received; });
        click(window.get(), QStringLiteral("CMDgrp14"));

        std::int64_t ms = 1000;
        for (const std::vector<Report> &reports : heats) {
            m_clock.setMs(ms);
            click(window.get(), QStringLiteral("CMDSRACE"));
            EXPECT_EQ(m_pty.read(2), QByteArray("SR"));
            send(QByteArray()); // during the start lights
            m_clock.setMs(ms += 500);
            EXPECT_TRUE(window->fireTimer(QStringLiteral("Timer1")));
            m_clock.setMs(ms += 500);
            EXPECT_TRUE(window->fireTimer(QStringLiteral("Timer1"))); // green
            const std::int64_t green = ms;
            for (const Report &r : reports) {
                m_clock.setMs(green + r.msAfterGreen);
                send(QByteArray(1, r.lane));
                out.shown << look(window.get());
            }
            // The next tick ends the race; garbage while the console waits for "*".
            m_clock.setMs(ms = green + reports.back().msAfterGreen + 10);
            ASSERT_TRUE(waitUntil([&] { return window->heat().raceOver(); }, 3000));
            send(QByteArray());
            out.shown << look(window.get());
            const int heat = m_context.racingDay().state().CurrentHeat;
            send("*");
            ASSERT_TRUE(
                waitUntil([&] { return m_context.racingDay().state().CurrentHeat == heat + 1; }, 3000))
                << m_context.racingDay().state().CurrentHeat;
            out.shown << look(window.get());
            ms += 1000;
        }
        EXPECT_EQ(window->problemText(), QString());
        out.files = snapshot(m_root.root());
    }

    int garbageSent() const { return m_garbageSent; }

private:
    // Writes garbage (in a garbage run) then the message, and waits until the
    // console has read every byte.
    void send(const QByteArray &message)
    {
        QByteArray bytes;
        if (m_garbage) {
            std::uniform_int_distribution<int> byte(0, 255);
            // 10,000 bytes a heat, spread over its six writes.
            const int size = std::min(1667, 10000 - m_garbageSent % 10000);
            while (bytes.size() < size) {
                const char c = char(byte(m_rng));
                if (c != '1' && c != '2' && c != '3' && c != '*')
                    bytes += c;
            }
            m_garbageSent += int(bytes.size());
        }
        bytes += message;
        m_written += int(bytes.size());
        ASSERT_TRUE(m_pty.write(bytes));
        ASSERT_TRUE(waitUntil([&] { return m_received == m_written; }, 5000)) << m_received;
    }

    QString look(RaceControlWindow *w) const
    {
        QStringList parts { textOf(w, QStringLiteral("Label6")) };
        for (int lane = 1; lane <= 3; ++lane) {
            parts << textOf(w, QStringLiteral("Text5_%1").arg(lane))
                  << textOf(w, QStringLiteral("Text3_%1").arg(lane))
                  << QString::number(w->heat().lanePlace(lane));
        }
        for (const char *winner : { "Label9", "Label10", "Label11" })
            parts << textOf(w, QString::fromLatin1(winner));
        return parts.join(u'|');
    }

    bool m_garbage;
    std::mt19937 m_rng;
    TestRoot m_root;
    SharedFakeClock m_clock;
    TrackDay m_context;
    Pty m_pty;
    int m_written = 0;
    int m_received = 0;
    int m_garbageSent = 0;
};

} // namespace

TEST(ControllerGarbage, RandomBytesChangeNothingButTheMessagesDo)
{
    ConsoleRun clean(false);
    RunOutcome expected;
    clean.race(expected);
    ConsoleRun noisy(true);
    RunOutcome got;
    noisy.race(got);
    EXPECT_EQ(noisy.garbageSent(), 2 * 10000);

    ASSERT_EQ(got.shown.size(), expected.shown.size());
    for (qsizetype i = 0; i < expected.shown.size(); ++i)
        EXPECT_EQ(got.shown[i], expected.shown[i]) << "step " << i;
    EXPECT_EQ(changedFiles(expected.files, got.files), QStringList());
    // The clean run did race: two heats recorded.
    EXPECT_EQ(expected.files.value(QStringLiteral("Groups1-4/Grp14Results.dat")).count("\r\n"), 2);
    EXPECT_TRUE(expected.shown[2].startsWith(QStringLiteral("Racing Cars in Progress...|2.61|")))
        << expected.shown[2].toStdString();
}
