/*
 * Runs the race console on a test data folder with a fake clock and a fake track link, so tests
 * can race heats without a track or real waiting. The constructor writes the settings, and the
 * write helpers add whatever heats, results or racers a test needs. open() then makes the window
 * and keeps a pointer to its link, and startHeat() notes the moment of green from which at(),
 * tick() and report() count. The usual order is therefore files, open(), startHeat(), then ticks
 * and reports.
 */
#include "support/ConsoleFixture.h"

#include "event/registry/Registry.h"
#include "event/registry/RegistryLoad.h"
#include "files/RecordWriter.h"
#include "support/GuiHelpers.h"
#include "ui/ControlNames.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

namespace hb::test {

// recovered() is emitted only when a closed link opens, the first time included, and not on later
// calls. With failOpen set, each call emits problem() and leaves m_open as it was.
bool FakeLink::ensureOpen()
{
    if (failOpen) {
        emit problem(
            QStringLiteral("The track controller on /dev/ttyFAKE could not be opened: no such device."));
        return false;
    }
    if (!m_open)
        emit recovered();
    m_open = true;
    return true;
}

// Opens the link first if need be. A message whose opening failed is not kept, so sent holds only
// what got through.
bool FakeLink::send(const QByteArray &message)
{
    if (!ensureOpen())
        return false;
    sent << message;
    return true;
}

// m_open is cleared before the signal, so a slot that calls ensureOpen() at once finds the link
// closed and can reopen it. close() emits nothing and is only counted.
void FakeLink::dropOut()
{
    m_open = false;
    emit problem(QStringLiteral("The track controller on /dev/ttyFAKE has gone away (the line was closed or "
                                "unplugged). It will be opened again as soon as it is back."));
}

void FakeLink::close()
{
    m_open = false;
    ++closes;
}

// Only simulateMode 1 turns simulation on; any other value leaves it off. The 500 ms light
// interval written here is the step startHeat() advances by, so the two must change together.
ConsoleFixture::ConsoleFixture(int simulateMode)
{
    context.root = root.root();
    context.clock = &clock;
    context.site.simulate = simulateMode == 1;
    root.write(QStringLiteral("system/RaceControlSetup.ini"),
        "\"Race control settings\"\r\n\"Race clock tick (ms)\",10\r\n\"Tenths step\",1\r\n"
        "\"Seconds step\",1\r\n\"Hundredths step\",1\r\n\"Start light interval (ms)\",500\r\n");
    root.write(QStringLiteral("SetUp/NoGroup25.dat"), "0,0,0,0\r\n");
    root.write(QStringLiteral("RaceResults/raceresults.dat"), "");
}

// Members are destroyed after this body, so the window goes while the context and clock it works
// with still exist.
ConsoleFixture::~ConsoleFixture()
{
    delete m_window.data();
}

// The three numbers rise by one with each heat: the first heat gets 0, 1, 2 and the second 1, 2,
// 3.
void ConsoleFixture::writeHeats(const QString &relative, const std::vector<Heat3> &heats)
{
    RecordWriter w;
    int k = 0;
    for (const Heat3 &h : heats) {
        w.record({ Field::text(h.lane1), Field::text(h.lane2), Field::text(h.lane3), Field::number(k),
            Field::number(k + 1), Field::number(k + 2) });
        ++k;
    }
    root.write(relative, w.take());
}

// A lane given as "none" is written as an empty name but still gets its fixed figure, so every
// record has six fields.
void ConsoleFixture::writeGroupResults(const std::vector<Heat3> &heats)
{
    const auto recorded
        = [](const QString &lane) { return lane == QLatin1String("none") ? QString() : lane; };
    RecordWriter w;
    for (const Heat3 &h : heats)
        w.record({ Field::text(recorded(h.lane1)), Field::text(recorded(h.lane2)),
            Field::text(recorded(h.lane3)), Field::text("2.50"), Field::text("2.60"), Field::text("2.70") });
    root.write(QStringLiteral("Groups1-4/Grp14Results.dat"), w.take());
}

// Maps relative path to content, so comparing two trees shows added, removed and changed files. A
// file that cannot be opened stays in the map under a marker text.
QMap<QString, QByteArray> ConsoleFixture::dataTree() const
{
    QMap<QString, QByteArray> files;
    const QString data = root.root().data(QString());
    QDirIterator it(data, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        files.insert(
            QDir(data).relativeFilePath(path), f.open(QIODevice::ReadOnly) ? f.readAll() : "<unreadable>");
    }
    return files;
}

// Car numbers run on from group to group: with 12 and 11 racers, group 1 has cars 1 to 12 and
// group 2 has 13 to 23.
void ConsoleFixture::writeRegistry(int g1, int g2, int g3, int g4)
{
    RecordWriter w;
    const int counts[4] = { g1, g2, g3, g4 };
    int car = 1;
    for (int g = 0; g < 4; ++g) {
        for (int i = 0; i < counts[g]; ++i, ++car)
            w.record({ Field::text(QStringLiteral("RACER %1").arg(car)), Field::text(QString::number(car)),
                Field::number(g + 1) });
    }
    root.write(QStringLiteral("system/patrol_info.dat"), w.take());
}

// A failed ASSERT leaves only this function; the calling test is marked as failed but carries on.
void ConsoleFixture::buildRosters()
{
    const Result<SetupView> view = LoadRegistry(root.root(), registryPath(root.root()), QString());
    ASSERT_TRUE(view.ok()) << view.error().text().toStdString();
}

RaceControlWindow *ConsoleFixture::open()
{
    // The raw pointer is taken before the move, since the window owns the link from then on. It is
    // valid only as long as the window keeps that link.
    auto l = std::make_unique<FakeLink>();
    link = l.get();
    m_window = new RaceControlWindow(context, std::move(l));
    m_window->show();
    return m_window;
}

// Steps the start lights twice, 500 ms apart, and takes the clock's reading after the second step
// as green.
void ConsoleFixture::startHeat()
{
    click(m_window, names::console::startRace);
    clock.advanceMs(500);
    EXPECT_TRUE(fire(names::console::startLights));
    clock.advanceMs(500);
    EXPECT_TRUE(fire(names::console::startLights));
    greenMs = clock.monotonicMs();
}

// The clock never goes back: if it already stands at 250 ms after green, at(100) does nothing.
// Ticks and reports should therefore come in order of time.
void ConsoleFixture::at(int msAfterGreen)
{
    const std::int64_t target = greenMs + msAfterGreen;
    if (target > clock.monotonicMs())
        clock.advanceMs(target - clock.monotonicMs());
}

void ConsoleFixture::tick(int msAfterGreen)
{
    at(msAfterGreen);
    fire(names::console::raceClock);
}

// The character is stamped with the clock's reading after at(), so a report for a moment already
// past carries the present time.
void ConsoleFixture::report(char character, int msAfterGreen)
{
    at(msAfterGreen);
    link->deliver(character, clock.monotonicNs());
}

bool ConsoleFixture::fire(const QString &timer)
{
    return m_window->fireTimer(timer);
}

} // namespace hb::test
