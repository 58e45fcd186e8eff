// After a restart the Standings window and the audience display place the
// groups as the day did: a tie-breaker merged before the restart still
// decides the places its racers ran for (the merge is a fact of the day's
// state, read at start-up).

#include "app/Startup.h"
#include "event/TrackDay.h"
#include "event/audience/AudienceView.h"
#include "event/day/RacingDay.h"
#include "ui/ControlNames.h"
#include "ui/DayWindows.h"
#include "ui/StandingsWindow.h"

#include "../DayFixture.h"
#include "support/FakeClock.h"
#include "support/GuiHelpers.h"
#include "support/TestRoot.h"

#include <QTabWidget>
#include <QTableView>

#include <gtest/gtest.h>

using namespace hb;
using namespace hb::test;

namespace {

// Ventures' tie-breaker settled 3rd place: NED (2.630) above KIM (2.550), as
// the day's Grp14Stand.dat prints them.
const QStringList VenturesInPlaceOrder { "GUS - 32", "CARL - 31", "NED - 34", "KIM - 33", "OLA - 35" };

QStringList groupEntrants(const Standings &standings, const QString &group)
{
    QStringList out;
    for (const StandingsTable &t : standings.groups) {
        if (t.title != group)
            continue;
        for (const StandingsRow &r : t.places)
            out << r.entrant;
    }
    return out;
}

TEST(AfterARestart, TheStandingsWindowAndTheAudienceDisplayPlaceByTheMergedTieBreaker)
{
    TestRoot root;
    copyRacedDay(root);
    FakeClock clock;
    TrackDay day; // the program started again on the raced day
    day.clock = &clock;
    StartupOptions options;
    options.root = root.root();
    prepareContext(day, options);
    EXPECT_TRUE(day.racingDay().state().tieBreaker.TieResultsMerged);

    // The audience display shows the audience model's standings.
    EXPECT_EQ(groupEntrants(day.audience().standings(), QStringLiteral("Ventures")), VenturesInPlaceOrder);

    StandingsWindow &window = DayWindows::of(day).standings();
    window.show();
    auto *tabs = child<QTabWidget>(&window, names::standings::tabs);
    int ventures = -1;
    for (int t = 0; t < tabs->count(); ++t) {
        if (tabs->tabText(t).contains(QStringLiteral("Ventures")))
            ventures = t;
    }
    ASSERT_GE(ventures, 0);
    auto *table = qobject_cast<QTableView *>(tabs->widget(ventures));
    ASSERT_NE(table, nullptr);
    const QAbstractItemModel *model = table->model();
    int nameColumn = -1;
    for (int c = 0; c < model->columnCount(); ++c) {
        if (model->headerData(c, Qt::Horizontal).toString() == QStringLiteral("Name"))
            nameColumn = c;
    }
    ASSERT_GE(nameColumn, 0);
    QStringList shown;
    for (int r = 0; r < model->rowCount(); ++r)
        shown << model->index(r, nameColumn).data().toString();
    QStringList names;
    for (const QString &e : VenturesInPlaceOrder)
        names << e.section(QStringLiteral(" - "), 0, 0);
    EXPECT_EQ(shown.mid(0, names.size()), names);
    window.close();
}

} // namespace
