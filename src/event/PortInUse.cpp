#include "event/PortInUse.h"

namespace hb {

QString portSourceWords(TrackDay::PortSource source)
{
    switch (source) {
    case TrackDay::PortSource::CommandLine: return QStringLiteral("--port on the command line");
    case TrackDay::PortSource::TimerSettings:
        return QStringLiteral("the timer settings of the Control Panel");
    case TrackDay::PortSource::SiteSettings: break;
    }
    return QStringLiteral("setup.ini, the site settings");
}

QString portInUseWords(const TrackDay &context)
{
    return QStringLiteral("%1, from %2").arg(context.serialPort, portSourceWords(context.serialPortSource));
}

} // namespace hb
