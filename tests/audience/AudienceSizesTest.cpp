// Text meant for the back of the hall: on 1280x720, 1920x1080 and 3840x2160 screens, with
// a 30-letter name in one lane, every text the display shows has capital
// letters at least 4% of the screen's height, lies 3% or more from every edge
// and is not cut; the long name shrinks no other text. The sizes measured are
// printed as shares of the screen's height.

#include "event/audience/AudienceView.h"
#include "files/RecordWriter.h"
#include "ui/AudienceControl.h"
#include "ui/ControlNames.h"
#include "ui/Lamp.h"

#include "AudienceDay.h"
#include "support/GuiHelpers.h"

#include <QFontMetrics>
#include <QLabel>

#include <gtest/gtest.h>

#include <cstdio>
#include <map>

using namespace hb;
using namespace hb::test;
namespace A = hb::names::audience;

namespace {

const QString LongName = QStringLiteral("MARIA-KONSTANZE WOLFESCHLEGELS"); // 30 letters

double capShare(const QLabel *l, const QWidget *screen)
{
    return double(QFontMetrics(l->font()).capHeight()) / screen->height();
}

// Every shown label and lamp: capital height, margins, nothing cut. The
// smallest capital height of each label is kept in sizes.
void expectReadable(const AudienceDisplay *d, const char *state, std::map<QString, double> &sizes)
{
    SCOPED_TRACE(state);
    expectNothingCut(d, state);
    const QRectF inside(d->width() * 0.03, d->height() * 0.03, d->width() * 0.94, d->height() * 0.94);
    for (const QLabel *l : d->labels()) {
        if (!l->isVisible() || l->text().isEmpty())
            continue;
        const double cap = capShare(l, d);
        EXPECT_GE(cap, 0.04) << l->objectName().toStdString() << ": " << l->text().toStdString();
        EXPECT_TRUE(inside.contains(QRectF(l->geometry()))) << l->objectName().toStdString();
        auto [at, added] = sizes.try_emplace(l->objectName(), cap);
        if (!added)
            at->second = std::min(at->second, cap);
    }
    for (const Lamp *lamp : d->findChildren<Lamp *>()) {
        if (lamp->isVisible()) {
            EXPECT_TRUE(inside.contains(QRectF(lamp->geometry()))) << lamp->objectName().toStdString();
        }
    }
}

class AudienceSizesOn : public ::testing::TestWithParam<const char *> { };

} // namespace

TEST_P(AudienceSizesOn, EveryTextIsReadableFromTheBackOfTheHallWithALongName)
{
    AudienceDay day(QString::fromLatin1(GetParam()));
    // Car 1 (Group 1) has a name of 30 letters.
    RecordWriter registry;
    for (int car = 1; car <= 7; ++car)
        registry.record({ Field::text(car == 1 ? LongName : QStringLiteral("RACER %1").arg(car)),
            Field::text(QString::number(car)), Field::number(car <= 3 ? 1 : 2) });
    day.f.root.write(QStringLiteral("system/patrol_info.dat"), registry.take());
    day.f.buildRosters();
    day.windows->control().showDisplay();
    AudienceDisplay *d = day.display();
    ASSERT_EQ(d->size(), screenNamed(QString::fromLatin1(GetParam()))->size());
    std::map<QString, double> sizes;
    expectReadable(d, "waiting", sizes);

    click(day.console, names::console::loadGroups);
    const auto laneOf = [&](const QString &name) {
        for (int s = 1; s <= 3; ++s) {
            if (day.slot(A::laneName, s) == name)
                return s;
        }
        return 0;
    };
    // Until the long name's heat is on the console, it is on deck.
    bool longOnDeck = false;
    bool longInLanes = false;
    while (day.currentHeat() < day.heatCount() && !(longOnDeck && longInLanes)) {
        expectReadable(d, "ready", sizes);
        for (QLatin1StringView n : A::deckLane) {
            if (day.shown(n).contains(LongName)) {
                if (!longOnDeck)
                    std::printf("On deck: \"%s\"\n", qPrintable(child<QLabel>(d, n)->text()));
                longOnDeck = true;
                EXPECT_NE(child<QLabel>(d, n)->text(), day.shown(n)) << "cut short with an ellipsis";
                EXPECT_TRUE(child<QLabel>(d, n)->text().endsWith(QChar(0x2026)));
            }
        }
        if (const int s = laneOf(LongName)) {
            longInLanes = true;
            // Its own box only: the other lanes keep their size.
            const QLabel *longLabel = child<QLabel>(d, A::laneName[size_t(s - 1)]);
            std::printf(
                "The long name in its lane: \"%s\"\n", qPrintable(longLabel->text().replace(u'\n', u'|')));
            EXPECT_TRUE(longLabel->text().contains(u'\n'))
                << "two lines: " << longLabel->text().toStdString();
            for (int other = 1; other <= 3; ++other) {
                if (other != s && !day.slot(A::laneName, other).isEmpty()) {
                    EXPECT_GT(capShare(child<QLabel>(d, A::laneName[size_t(other - 1)]), d), 0.045);
                }
            }
            day.f.startHeat();
            expectReadable(d, "lights", sizes);
            EXPECT_TRUE(child<Lamp>(d, A::red)->isVisible());
            day.f.clock.advanceMs(1000);
            day.f.report('1', 2500);
            day.f.report('2', 2600);
            day.f.report('3', 2700);
            day.f.tick(2710);
            day.f.report('*', 2800);
            expectReadable(d, "result", sizes);
            ASSERT_TRUE(day.record());
            continue;
        }
        day.race(regularTimes());
        expectReadable(d, "result", sizes);
        ASSERT_TRUE(day.record());
    }
    EXPECT_TRUE(longOnDeck);
    EXPECT_TRUE(longInLanes);
    // The corner, once a group has all its heats.
    while (day.shown(A::corner).isEmpty() && day.currentHeat() < day.heatCount()) {
        day.race(regularTimes());
        ASSERT_TRUE(day.record());
    }
    EXPECT_FALSE(day.shown(A::corner).isEmpty());
    for (int k = 0; k < 2; ++k) {
        expectReadable(d, "corner", sizes);
        day.fireView(AudienceView::RotationTimer);
    }
    day.raceToTheEnd(regularTimes());
    expectReadable(d, "last heat held", sizes);
    click(&day.windows->control(), names::audienceControl::showStandings);
    ASSERT_TRUE(day.fireView(AudienceView::LastHeatTimer));
    bool longInStandings = false;
    for (int page = 0; page < 3; ++page) {
        expectReadable(d, "standings", sizes);
        for (QLatin1StringView n : A::rowName) {
            if (day.shown(n) == LongName && !longInStandings)
                std::printf("In the standings: \"%s\"\n",
                    qPrintable(child<QLabel>(d, n)->text().replace(u'\n', u'|')));
            longInStandings = longInStandings || day.shown(n) == LongName;
        }
        day.fireView(AudienceView::RotationTimer);
    }
    EXPECT_TRUE(longInStandings);
    click(&day.windows->control(), names::audienceControl::resultsHidden);
    expectReadable(d, "results hidden", sizes);

    // The figures, as shares of the screen's height.
    std::printf(
        "Capital heights on %s (%dx%d), the smallest each label had:\n", GetParam(), d->width(), d->height());
    for (const auto &[name, cap] : sizes)
        std::printf("  %-24s %.2f%%\n", qPrintable(name), cap * 100);
}

INSTANTIATE_TEST_SUITE_P(Screens, AudienceSizesOn, ::testing::Values("hd", "fullhd", "uhd"));
