#include "standings/TieBreakerCompletion.h"

namespace hb {

// Placeholder until tie-breakers land.
ConsoleUpdate completeTieBreakerHeat(AppContext &, const HeatOutcome &)
{
    return {};
}

} // namespace hb
