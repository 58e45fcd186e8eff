#include "standings/GroupRecalc.h"

namespace hb {

// Placeholder until group scoring lands.
ConsoleUpdate recalcGroups(AppContext &)
{
    return {};
}

} // namespace hb
