/*
 * Yes-or-no rules that read the console without changing it; the re-run rule builds on the Enter
 * Times rule, so tightening that one tightens both.
 */
#include "event/console/ConsoleRules.h"

#include "event/console/RaceConsole.h"

namespace hb {

bool enterTimesEnabled(const RaceConsole &console, int heatCount)
{
    const RaceConsole::Controls &c = console.controls();
    // A cancelled heat no longer counts as in progress, so its wait needs its own test.
    return heatCount > 0 && !console.heatInProgress() && !console.cancelWaitRunning()
        && (c.startRace || c.previous || c.next);
}

bool rerunLanesEnabled(const RaceConsole &console, int heatCount, bool heatRecorded, bool askingOfficial)
{
    return enterTimesEnabled(console, heatCount) && heatRecorded && !console.rerun() && !askingOfficial;
}

bool startGoesAhead(const RaceConsole &console, bool heard)
{
    return heard || console.simulate();
}

} // namespace hb
