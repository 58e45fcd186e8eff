#include "files/Version.h"

namespace hb {

QString heatboardVersion()
{
    return QStringLiteral(HEATBOARD_VERSION);
}

QString versionText()
{
    return QStringLiteral("   rev #3.10       1-21-2007");
}

} // namespace hb
