#include "files/Version.h"

namespace hb {

QString heatboardVersion()
{
    return QStringLiteral(HEATBOARD_VERSION);
}

} // namespace hb
