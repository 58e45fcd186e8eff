#include "finals/HeatCompletion.h"

namespace hb {

// Placeholder until heat recording lands: moves to the next heat only.
ConsoleUpdate completeRegularHeat(AppContext &context, const HeatOutcome &)
{
    RaceState &s = context.state;
    ConsoleUpdate u;
    s.CurrentHeat += 1;
    if (s.CurrentHeat > s.HeatCount) {
        s.CurrentHeat = s.HeatCount;
        s.ArchivePending = 1;
        s.TieBreakerMode = 1;
        u.status = QStringLiteral("RACING COMPLETE...");
        u.console = ConsoleUpdate::Console::Complete;
        u.startStandingsPass = s.OpenClassMode == 0;
    } else {
        u.status = QStringLiteral("Ready to Race - Click on START RACE button...");
        u.console = ConsoleUpdate::Console::ShowHeat;
    }
    return u;
}

} // namespace hb
