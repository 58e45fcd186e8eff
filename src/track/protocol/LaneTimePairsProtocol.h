#pragma once

#include "track/protocol/LineProtocol.h"

namespace hb {

// Timers that write a heat as lane-time pairs in finish order, e.g.
// 1 3.5109 3 3.1288 2 2.9831; a lane without a finish is absent (or lane 0).
// One space resets them; they have no identify, force or mask message.
//   NewBold: 1200 baud, 7 data bits, no parity, 2 stop bits.
//   Compatible: the Champ in its compatible mode and home-built timers, 9600 8N1.
class LaneTimePairsProtocol final : public LineProtocol {
public:
    enum class Variant { NewBold, Compatible };
    explicit LaneTimePairsProtocol(Variant variant = Variant::NewBold);

    static ResultLineForm lineForm();
    static PortSettings newBoldSettings();
};

} // namespace hb
