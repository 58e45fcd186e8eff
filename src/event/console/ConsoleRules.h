#pragma once

namespace hb {

class RaceConsole;

// What the official may do on the race console beyond its heat's buttons,
// decided from where the console model stands.

// "Enter Times...": a programme is loaded, no heat is on the track nor in its
// cancel wait, and the heat on the console can be started or browsed from.
bool enterTimesEnabled(const RaceConsole &console, int heatCount);

// "Re-run lanes…" on a recorded heat browsed to: as Enter Times, on a heat
// already recorded, with no partial re-run on the console and no question open.
bool rerunLanesEnabled(const RaceConsole &console, int heatCount, bool heatRecorded, bool askingOfficial);

// START RACE that the track controller did not hear: the heat goes ahead only
// in simulate mode, where the simulator stands in for the track.
bool startGoesAhead(const RaceConsole &console, bool heard);

} // namespace hb
