#include "event/registry/RosterCheck.h"

#include "event/registry/Registry.h"

namespace hb {

bool rosterCheckPasses(int g1, int g2, int g3, int g4)
{
    auto few = [](int g) { return g == 1 || g == 2; };
    const bool fails = g1 < 3 // Group 1 too small
        || (g1 > 2 && g2 < 3 && (g3 > 2 || g4 > 2)) // Group 2 skipped
        || (g1 > 2 && g2 > 2 && g3 < 3 && g4 > 2) // Group 3 skipped
        || few(g2) || few(g3) || few(g4); // a group of one or two
    return !fails;
}

QString rosterWarningNote()
{
    return QStringLiteral(
        "Note: Cannot Skip a Group OR have < 3 Racers in a Group, Otherwise program will malfunction! ");
}

Result<bool> registryPassesRosterCheck(const DataRoot &root)
{
    Result<RegistryRead> read = readRegistry(registryPath(root));
    if (!read)
        return read.error();
    int g[4] = { 0, 0, 0, 0 };
    for (const RegistryEntry &e : read->entries) {
        if (e.groupCode >= 1 && e.groupCode <= 4)
            ++g[e.groupCode - 1];
    }
    return rosterCheckPasses(g[0], g[1], g[2], g[3]);
}

} // namespace hb
