#pragma once

#include "event/TrackDay.h"
#include "track/ControllerLink.h"
#include "ui/RaceControlWindow.h"

#include "support/FakeClock.h"
#include "support/TestRoot.h"

#include <QList>
#include <QMap>
#include <QPointer>

#include <memory>
#include <vector>

namespace hb::test {

// The track controller as a test plays it: records what the console sends and
// delivers characters stamped as the test says.
class FakeLink final : public ControllerLink {
public:
    bool ensureOpen() override;
    bool send(const QByteArray &message) override;
    bool isOpen() const override { return m_open; }
    void close() override;
    QString deviceName() const override { return QStringLiteral("/dev/ttyFAKE"); }
    void setReading(bool reading) override { m_reading = reading; }

    // A character from the controller, read at monotonicNs.
    void deliver(char character, std::int64_t monotonicNs) { emit characterReceived(character, monotonicNs); }
    // The device goes away (unplugged): the link says so, and the next send opens it again.
    void dropOut();

    QList<QByteArray> sent;
    bool failOpen = false; // the device cannot be opened
    bool reading = true;
    int closes = 0;
    bool reads() const { return m_reading; }

private:
    bool m_open = false;
    bool m_reading = true;
};

struct Heat3 {
    QString lane1, lane2, lane3;
};

// A race console on a fresh data root with a fake clock and a fake controller.
// Time is counted in ms from the fixture's start; green() remembers the green
// light so that reports can be placed at offsets after it.
class ConsoleFixture {
public:
    explicit ConsoleFixture(int simulateMode = 2);
    ~ConsoleFixture();

    void writeHeats(const QString &relative, const std::vector<Heat3> &heats);
    void writeGroupHeats(const std::vector<Heat3> &heats)
    {
        writeHeats("Groups1-4/Grp_RaceEvent.dat", heats);
    }
    void writeOpenClassHeats(const std::vector<Heat3> &heats)
    {
        writeHeats("OpenClass/OC_RaceEvent.dat", heats);
    }
    // Records of these heats in Grp14Results.dat, lanes home at 2.50, 2.60, 2.70
    // ("none" recorded as the empty lane it is).
    void writeGroupResults(const std::vector<Heat3> &heats);
    // Every file under data/ (relative path -> bytes): a step that must change
    // nothing leaves it as it was.
    QMap<QString, QByteArray> dataTree() const;
    // A registry with this many racers in Groups 1 to 4.
    void writeRegistry(int g1, int g2 = 0, int g3 = 0, int g4 = 0);
    // Rebuilds the rosters, flags and heat schedules from the registry, as a
    // program start does.
    void buildRosters();

    RaceControlWindow *open();
    RaceControlWindow *window() const { return m_window; }

    // START RACE, then the start lights 500 ms apart up to green.
    void startHeat();
    // Moves the clock to this many ms after green.
    void at(int msAfterGreen);
    // The race clock's timer at this many ms after green.
    void tick(int msAfterGreen);
    // A character from the controller read at this many ms after green.
    void report(char character, int msAfterGreen);
    bool fire(const QString &timer);

    TestRoot root;
    FakeClock clock;
    TrackDay context;
    FakeLink *link = nullptr;
    std::int64_t greenMs = 0;

private:
    QPointer<RaceControlWindow> m_window;
};

} // namespace hb::test
