#pragma once

#include "event/console/ConsoleProblems.h"
#include "event/console/LinkReadiness.h"
#include "event/stats/TrackWatch.h"
#include "track/protocol/TimerOnLine.h"

namespace hb {

// What Race Control keeps beside its console while it is open, made fresh
// with each console by the track day and gone with it: the timer on the
// line, the problems shown, whether the status line may say ready, and the
// lane warnings said so far.
struct ConsoleDesk {
    TimerOnLine timer;
    ConsoleProblems problems;
    LinkReadiness readiness;
    TrackWatch trackWatch;
};

} // namespace hb
