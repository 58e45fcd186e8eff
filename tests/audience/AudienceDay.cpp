/*
 * Drives a race day with an audience display for the tests: the constructor writes the registry
 * and the audience settings, then opens the console. From there race() runs one heat by feeding in
 * lane reports, record() fires the timer that ends it, and raceToTheEnd() repeats the two. What
 * happened is read back from the console's and the display's labels.
 */
#include "AudienceDay.h"

#include "event/TrackDay.h"
#include "event/audience/AudienceSettings.h"
#include "event/audience/AudienceView.h"
#include "event/registry/Registry.h"
#include "event/registry/RegistryLoad.h"
#include "files/RecordWriter.h"
#include "ui/ControlNames.h"
#include "ui/TextFit.h"

#include "support/GuiHelpers.h"

#include <QGuiApplication>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace hb::test {

QScreen *screenNamed(const QString &name)
{
    for (QScreen *s : QGuiApplication::screens()) {
        if (s->name() == name)
            return s;
    }
    ADD_FAILURE() << "no screen " << name.toStdString()
                  << ": run through CTest, which gives the offscreen platform tests/audience/screens.json";
    return nullptr;
}

AudienceDay::AudienceDay(const QString &screen, Racers racers)
{
    if (racers == Racers::Groups) {
        f.writeRegistry(3, 4);
        f.buildRosters();
        f.context.site.groupNames[0] = QStringLiteral("Tigers");
        f.context.site.groupNames[1] = QStringLiteral("Bears");
    } else {
        // Seven racers, "RACER 1" to "RACER 7", with cars 1 to 7, all under group code 5.
        RecordWriter registry;
        for (int car = 1; car <= 7; ++car)
            registry.record({ Field::text(QStringLiteral("RACER %1").arg(car)),
                Field::text(QString::number(car)), Field::number(5) });
        f.root.write(QStringLiteral("system/patrol_info.dat"), registry.take());
        f.buildRosters();
    }
    AudienceSettings settings;
    settings.screen = screen;
    // The screen choice is on disk before the audience side is switched on and the console opened.
    EXPECT_TRUE(writeAudienceSettings(f.root.root(), settings));
    f.context.audienceOn(&timers);
    console = f.open();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(console));
    windows = &DayWindows::of(f.context);
}

QString AudienceDay::shown(QLatin1StringView name) const
{
    // Gives the accessible name, not the text drawn; a missing or hidden label gives an empty
    // string.
    auto *l = child<QLabel>(display(), name);
    return l && l->isVisible() ? l->accessibleName() : QString();
}

void AudienceDay::race(const std::map<int, int> &msByCar)
{
    f.startHeat();
    std::vector<std::pair<int, char>> reports;
    for (int lane = 1; lane <= 3; ++lane) {
        const QString entrant = textOf(console, names::console::laneRacer[size_t(lane - 1)]);
        // The car number follows the last " - ", so "RACER 3 - 3" gives 3. An empty lane gives 0
        // and sends no report.
        const int car = entrant.section(QStringLiteral(" - "), -1).toInt();
        if (car > 0)
            reports.push_back({ msByCar.count(car) ? msByCar.at(car) : 3000, char('0' + lane) });
    }
    // Reports go out in order of time, and equal times in order of lane.
    std::sort(reports.begin(), reports.end());
    for (const auto &[ms, lane] : reports)
        f.report(lane, ms);
    // The clock ends 10 ms after the slowest car: times of 2520, 2600 and 3000 lead to 3010.
    f.tick(reports.empty() ? 100 : reports.back().first + 10);
    f.report('*', 4000);
}

bool AudienceDay::record()
{
    for (const QLatin1StringView t : { names::console::regularHeatDone, names::console::tieBreakerHeatDone,
             names::console::overallHeatDone }) {
        // Fires the first of the three timers found running; false means that no heat was waiting
        // to be recorded.
        if (console->timerEnabled(t))
            return f.fire(t);
    }
    return false;
}

int AudienceDay::heatCount() const
{
    return textOf(console, names::console::totalHeats).toInt();
}

int AudienceDay::currentHeat() const
{
    return textOf(console, names::console::currentHeat).toInt();
}

void AudienceDay::raceToTheEnd(const std::map<int, int> &msByCar)
{
    // Read once, so heats added along the way are not raced. From heat 3 of 9, seven are run.
    const int heats = heatCount();
    for (int k = currentHeat(); k <= heats; ++k) {
        race(msByCar);
        ASSERT_TRUE(record()) << "heat " << k;
    }
}

std::map<int, int> regularTimes()
{
    std::map<int, int> t;
    for (int car = 1; car <= 7; ++car)
        t[car] = 2500 + 20 * car;
    // Makes cars 5 and 6 tie at 2600 ms; the others keep their 20 ms steps, from 2520 for car 1 to
    // 2640 for car 7.
    t[6] = t[5];
    return t;
}

void expectNothingCut(const AudienceDisplay *d, const char *state)
{
    SCOPED_TRACE(state);
    for (const QLabel *l : d->labels()) {
        if (!l->isVisible() || l->text().isEmpty())
            continue;
        // Measures the text in the label's own font and compares it with the area inside the
        // label's margins.
        const QSize need = textExtent(l->font(), l->text());
        EXPECT_LE(need.width(), l->contentsRect().width())
            << l->objectName().toStdString() << ": " << l->text().toStdString();
        EXPECT_LE(need.height(), l->contentsRect().height()) << l->objectName().toStdString();
        EXPECT_TRUE(d->rect().contains(l->geometry())) << l->objectName().toStdString();
    }
}

} // namespace hb::test
