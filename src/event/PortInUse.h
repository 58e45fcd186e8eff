#pragma once

#include "event/TrackDay.h"

#include <QString>

namespace hb {

// Where the track controller's device in use was named, in words:
// "--port on the command line", "the timer settings of the Control Panel"
// or "setup.ini, the site settings".
QString portSourceWords(TrackDay::PortSource source);

// "/dev/ttyUSB0, from --port on the command line".
QString portInUseWords(const TrackDay &context);

} // namespace hb
