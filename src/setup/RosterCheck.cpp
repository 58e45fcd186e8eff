#include "setup/RosterCheck.h"

namespace hb {

// Placeholder until the set-up subsystem lands.
bool rosterCheckPasses(int, int, int, int)
{
    return true;
}

QString rosterWarningNote()
{
    return QStringLiteral("Note: Cannot Skip a Group OR have < 3 Racers in a Group, Otherwise program will malfunction! ");
}

Result<bool> registryPassesRosterCheck(const DataRoot &)
{
    return true;
}

} // namespace hb
