#include "standings/GroupStandings.h"

namespace hb {

// Placeholder until group standings land.
Status buildGroupStandings(AppContext &)
{
    return {};
}

} // namespace hb
