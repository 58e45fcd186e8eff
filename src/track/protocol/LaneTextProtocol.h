#pragma once

#include "track/protocol/LineProtocol.h"

namespace hb {

// Timers that write a line per lane such as "Lane 2  2.345" or
// "Lane 5  2.345  Winner", with a word such as DNF or "Failed to finish"
// after the time of a lane without a finish, at 9600 8N1.
//   Judge: lines end with CR; "*" answers with its lanes and forces the
//          results; "Race Over" ends a heat.
//   Timestopper: sends READY; "r" resets.
class LaneTextProtocol final : public LineProtocol {
public:
    enum class Variant { Judge, Timestopper };
    explicit LaneTextProtocol(Variant variant = Variant::Judge);

    static ResultLineForm lineForm();
};

} // namespace hb
