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
//   [result]    entry=lane,=,time,place    the fields of one lane in order:
//                 lane, time, place, remark (the rest of the line); any other
//                 item is a separator, in parentheses when optional ("(-)"),
//                 comma and space spelled so
//               lane=letter|digit  place=none|marks|letters|marksorletters|digits
//               lines=heat|lane  endOfHeat=Race Over  order=times|finish
//               noFinishWords=DNF,Failed
class CustomProfileProtocol final : public LineProtocol {
public:
    // The profile in file, or null with the reason in error.
    static std::unique_ptr<CustomProfileProtocol> fromFile(const QString &file, QString *error);

private:
    CustomProfileProtocol(QString title, PortSettings settings, TimerCommands commands, ResultLineForm form);
};

} // namespace hb
