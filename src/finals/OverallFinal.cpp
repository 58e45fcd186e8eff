#include "finals/OverallFinal.h"

namespace hb {

// Placeholder until the overall final lands.
ConsoleUpdate buildOverallFinal(AppContext &)
{
    return {};
}

} // namespace hb
