#pragma once

#include "track/protocol/LineProtocol.h"

namespace hb {

// Timers that write a heat as one line of "letter=time" and a place mark,
// e.g. A=2.832! B=3.114" C=0.000 (CR LF), at 9600 8N1. 0.000 is a lane with
// no finish.
//   FastTrack: two-letter commands without terminator: RV identifies, N1
//              selects the current result format, RA forces, RG reads the
//              start switch (1 closed, 0 open, X cannot tell), MG clears the
//              lane masks and MA..MF mask a lane. In its older format only
//              the winner is marked: an unmarked time is a finish.
//   FastTrackP: ignores every command and only sends results, in the older
//              format (lines end LF CR); 0.000 or 9.999 is no finish.
//   Champ:     (native mode) commands end with CR: v identifies, r resets, om0
//              and om<n> mask, rg asks for the result at the race's end, ra
//              forces it, rs reads the start switch (0 closed, 1 open), on
//              the number of lanes; places are !"# or a..h; lanes are letters,
//              or digits on another maker's firmware.
class LetterTimePlaceProtocol final : public LineProtocol {
public:
    enum class Variant { FastTrack, FastTrackP, Champ };
    explicit LetterTimePlaceProtocol(Variant variant = Variant::FastTrack);

    static ResultLineForm lineForm(Variant variant = Variant::FastTrack);
};

} // namespace hb
