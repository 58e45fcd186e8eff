#pragma once

#include "event/TrackDay.h"
#include "event/day/RacingDay.h"
#include "event/record/DayStand.h"
#include "files/DataFiles.h"
#include "support/TestRoot.h"

#include <QDir>
#include <QFile>

namespace hb::test {

// The files of a whole raced day (tests/data/day/end) in a fresh data root.
inline void copyRacedDay(const TestRoot &root)
{
    copyFixtureTree(root, QStringLiteral("day/end"));
}

// The context of a program started on that day: its site texts and group names.
inline void takeRacedDay(DayWork &context, const TestRoot &root)
{
    context.root = root.root();
    context.site = readSiteConfig(root.root().data(files::siteSettings));
    takeLastingFacts(context.root, context.state);
}
// The same for a whole track day: its racing day takes the day's facts as at start-up.
inline void takeRacedDay(TrackDay &context, const TestRoot &root)
{
    context.root = root.root();
    context.site = readSiteConfig(root.root().data(files::siteSettings));
    context.racingDay().takeDayFacts();
}
inline DayWork racedDayContext(const TestRoot &root)
{
    DayWork context;
    takeRacedDay(context, root);
    return context;
}

} // namespace hb::test
