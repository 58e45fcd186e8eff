#pragma once

#include "track/protocol/LineProtocol.h"

#include <memory>

namespace hb {

// A timer a club describes itself in a settings file (QSettings INI), so
// another timer needs no new build:
//
//   [line]      baud=9600  dataBits=8  parity=none|even|odd  stopBits=1|2
//   [commands]  terminator=none|cr|lf|crlf  identify=RV  reset=  start=  force=RA
//               resultRequest=  gate=RG  gateOpenReply=1  clearMasks=MG
//               mask=M%1  maskLane=letter|digit     (<space> stands for a space)
//               gapMs=110 (between two commands, at least 100)
//   [result]    entry=lane,=,time,place    the fields of one lane in order:
//                 lane, time, place, remark (the rest of the line); any other
//                 item is a separator, in parentheses when optional ("(-)"),
//                 comma and space spelled so; a literal in single quotes is
//                 taken as written ('Lane', ',')
//               lane=letter|digit  place=none|marks|letters|marksorletters|digits
//               lines=heat|lane|either|separate (separate: the lane on one
//                 line, its time on the next)  endOfHeat=Race Over
//               startOfHeat=Go  order=times|finish  timeScale=1/10000 (a whole
//                 number of ten-thousandths)  noFinishWords=DNF,Failed
// A value with commas is read whole ("endOfHeat=Race Over, done").
class CustomProfileProtocol final : public LineProtocol {
public:
    // The profile in file, or null with the reason in error.
    static std::unique_ptr<CustomProfileProtocol> fromFile(const QString &file, QString *error);

private:
    CustomProfileProtocol(QString title, PortSettings settings, TimerCommands commands, ResultLineForm form);
};

} // namespace hb
