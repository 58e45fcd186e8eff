#pragma once

#include "app/Startup.h"
#include "event/TrackDay.h"
#include "event/core/DayWork.h"

#include <QStringList>

namespace hb::test {

// What the program's start-up makes of options (data folder, site settings,
// the day's facts), taken as the steps' work of a test that runs its own
// racing day over it. work's clock is kept.
inline QStringList startWork(DayWork &work, const StartupOptions &options)
{
    TrackDay program;
    program.clock = work.clock;
    const QStringList problems = prepareContext(program, options);
    work = program.work();
    return problems;
}

} // namespace hb::test
