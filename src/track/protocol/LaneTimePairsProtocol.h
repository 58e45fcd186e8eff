#pragma once

#include "track/protocol/LineProtocol.h"

namespace hb {

// Timers that write a heat as lane-time pairs in finish order, e.g.
// 1 3.5109 3 3.1288 2 2.9831; a lane without a finish is absent (or lane 0).
// Some write a line per finisher ("RACE", "1 1.3186", "2 1.7269", "FINISH").
// One space resets them; they have no identify, force or mask message.
//   NewBold: 1200 baud, 7 data bits, no parity, 2 stop bits.
//   Compatible: the Champ in its compatible mode and home-built timers, 9600 8N1.
class LaneTimePairsProtocol final : public LineProtocol {
public:
    enum class Variant { NewBold, Compatible };
    explicit LaneTimePairsProtocol(Variant variant = Variant::NewBold);

    static ResultLineForm lineForm(Variant variant = Variant::NewBold);
    static PortSettings newBoldSettings();
};

} // namespace hb
