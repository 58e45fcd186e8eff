// Times the end of the last heat of a full Groups 1-4 programme through the
// real race console: from the controller's "*" to the console showing the
// programme complete (the results-log row, the record beside 201 others, every
// score recomputed, the console updated). The race console hands over to the
// end-of-heat step through a 10 ms one-shot timer; that fixed wait is printed
// separately, the work itself is what is measured. Runs offscreen.

#include "event/TrackDay.h"
#include "event/record/HeatResultsFile.h"
#include "event/registry/RegistryLoad.h"
#include "event/scoring/ResultsLog.h"
#include "files/DataTree.h"
#include "files/Formats.h"
#include "files/RecordWriter.h"
#include "files/TextFile.h"
#include "track/ControllerLink.h"
#include "ui/RaceControlWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <vector>

using namespace hb;

namespace {

class ManualClock final : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
    std::int64_t monotonicNs() const override { return m_ns.load(); }
    void advanceMs(int ms) { m_ns += static_cast<std::int64_t>(ms) * 1000000; }

private:
    std::atomic<std::int64_t> m_ns { 1000000000 };
};

class QuietLink final : public ControllerLink {
public:
    bool ensureOpen() override { return true; }
    bool send(const QByteArray &) override { return true; }
    bool isOpen() const override { return true; }
    void close() override { }
    QString deviceName() const override { return QStringLiteral("/dev/null"); }
    void setReading(bool) override { }
    void deliver(char c, std::int64_t ns) { emit characterReceived(c, ns); }
};

void click(QWidget *w, const char *name)
{
    if (auto *b = w->findChild<QAbstractButton *>(QString::fromLatin1(name)))
        b->click();
}

double measure(int racers)
{
    QTemporaryDir dir;
    ManualClock clock;
    TrackDay ctx;
    ctx.clock = &clock;
    ctx.root = DataRoot(dir.path());
    ctx.site.simulate = false; // the controller's characters count
    seedDataTree(ctx.root, clock.now());
    RecordWriter reg;
    const int groups = std::clamp(racers / 3, 1, 4); // every group of at least three
    for (int r = 0; r < racers; ++r)
        reg.record({ Field::text(QStringLiteral("RACER %1").arg(r + 1, 3, 10, QLatin1Char('0'))),
            Field::text(QString::number(r + 1)), Field::number(1 + r % groups) });
    writeFileAtomic(ctx.root.data(QStringLiteral("system/patrol_info.dat")), reg.take());
    if (!LoadRegistry(
            ctx.root, ctx.root.data(QStringLiteral("system/patrol_info.dat")), QStringLiteral("now"))) {
        std::fprintf(stderr, "could not build the schedule\n");
        std::exit(2);
    }

    auto link = std::make_unique<QuietLink>();
    QuietLink *wire = link.get();
    auto *w = new RaceControlWindow(ctx, std::move(link));
    click(w, "CMDgrp14");
    const DayState &s = ctx.racingDay().state();
    const int heats = s.HeatCount;

    // Races heat k up to the controller's "*", which is left to the caller:
    // home at 2.40, 2.47 and 2.57 s, a plausible heat, recorded without a question.
    auto raceUpToTheStar = [&] {
        click(w, "CMDSRACE");
        clock.advanceMs(500);
        w->fireTimer(QStringLiteral("Timer1"));
        clock.advanceMs(500);
        w->fireTimer(QStringLiteral("Timer1"));
        const char lanes[] = { '2', '1', '3' };
        for (int i = 0; i < 3; ++i) {
            clock.advanceMs(i == 0 ? 2400 : 30 + 40 * i);
            wire->deliver(lanes[i], clock.monotonicNs());
        }
        clock.advanceMs(2900);
        w->fireTimer(QStringLiteral("Timer2"));
    };
    // Every heat but the last raced and recorded through the console, as on the
    // day (the day's record knows each heat by its number).
    for (int k = 1; k < heats; ++k) {
        raceUpToTheStar();
        wire->deliver('*', clock.monotonicNs());
        w->fireTimer(QStringLiteral("Timer4"));
        if (s.CurrentHeat != k + 1) {
            std::fprintf(stderr, "heat %d was not recorded: %s\n", k,
                qPrintable(w->findChild<QLabel *>(QStringLiteral("Label6"))->text()));
            std::exit(2);
        }
    }
    raceUpToTheStar();

    QElapsedTimer t;
    t.start();
    wire->deliver('*', clock.monotonicNs());
    w->fireTimer(QStringLiteral("Timer4"));
    const double ms = static_cast<double>(t.nsecsElapsed()) / 1e6;
    const QString status = w->findChild<QLabel *>(QStringLiteral("Label6"))->text();
    if (status != QLatin1String("RACING COMPLETE...")) {
        std::fprintf(stderr, "the console did not finish the programme: %s\n", qPrintable(status));
        std::exit(2);
    }
    delete w;
    return ms;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::printf(
        "Last heat of a Groups 1-4 programme through the race console, \"*\" to RACING COMPLETE...\n");
    std::printf("(plus the fixed 10 ms one-shot hand-over before the step starts)\n");
    std::printf("%8s %7s %12s %12s\n", "racers", "heats", "median ms", "slowest ms");
    double slowest101 = 0;
    for (int n : { 7, 25, 50, 101 }) {
        std::vector<double> ms;
        for (int run = 0; run < 7; ++run)
            ms.push_back(measure(n));
        std::sort(ms.begin(), ms.end());
        std::printf("%8d %7d %12.2f %12.2f\n", n, 2 * n, ms[ms.size() / 2], ms.back());
        if (n == 101)
            slowest101 = ms.back();
    }
    // Judged on the slowest run: the official waits for every heat's end, not the typical one.
    std::printf(
        "101 racers: %.2f ms slowest, bound 30 ms: %s\n", slowest101, slowest101 < 30 ? "within" : "OVER");
    return slowest101 < 30 ? 0 : 1;
}
