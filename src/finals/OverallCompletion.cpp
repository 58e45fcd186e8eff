#include "finals/OverallCompletion.h"

namespace hb {

// Placeholder until the overall final lands.
ConsoleUpdate completeOverallHeat(AppContext &, const HeatOutcome &)
{
    return {};
}

} // namespace hb
