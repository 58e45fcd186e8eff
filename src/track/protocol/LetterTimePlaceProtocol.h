#pragma once

#include "track/protocol/LineProtocol.h"

namespace hb {

// Timers that write a heat as one line of "letter=time" and a place mark,
// e.g. A=2.832! B=3.114" C=0.000 (CR LF), at 9600 8N1. 0.000 is a lane with
// no finish.
//   FastTrack: two-letter commands without terminator: RV identifies, RA
//              forces, RG reads the start switch, MG clears the lane masks
//              and MA..MF mask a lane.
//   FastTrackP: ignores every command and only sends results.
//   Champ:     (native mode) commands end with CR: v identifies, r resets, om0
//              and om<n> mask, rg asks for the result at the race's end, ra
//              forces it, rs reads the start switch; places are !"# or a..h.
class LetterTimePlaceProtocol final : public LineProtocol {
public:
    enum class Variant { FastTrack, FastTrackP, Champ };
    explicit LetterTimePlaceProtocol(Variant variant = Variant::FastTrack);

    static ResultLineForm lineForm();
};

} // namespace hb
