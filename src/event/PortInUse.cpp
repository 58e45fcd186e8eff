#include "event/PortInUse.h"

namespace hb {

QString portSourceWords(AppContext::PortSource source)
{
    switch (source) {
    case AppContext::PortSource::CommandLine: return QStringLiteral("--port on the command line");
    case AppContext::PortSource::TimerSettings:
        return QStringLiteral("the timer settings of the Control Panel");
    case AppContext::PortSource::SiteSettings: break;
    }
    return QStringLiteral("setup.ini, the site settings");
}

QString portInUseWords(const AppContext &context)
{
    return QStringLiteral("%1, from %2").arg(context.serialPort, portSourceWords(context.serialPortSource));
}

} // namespace hb
