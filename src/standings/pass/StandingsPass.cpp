#include "standings/pass/StandingsPass.h"

namespace hb {

// Placeholder until the standings pass lands.
ConsoleUpdate runStandingsPass(AppContext &)
{
    return {};
}

} // namespace hb
