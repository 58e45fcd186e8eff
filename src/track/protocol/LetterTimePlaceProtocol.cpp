#include "track/protocol/LetterTimePlaceProtocol.h"

namespace hb {

namespace {
TimerCommands commandsOf(LetterTimePlaceProtocol::Variant v)
{
    TimerCommands c;
    switch (v) {
    case LetterTimePlaceProtocol::Variant::FastTrack:
        c.identify = "RV";
        c.force = "RA";
        c.gate = "RG";
        // Closed while the cars wait; "X" when the unit cannot tell.
        c.gateClosedReply = "1";
        c.gateOpenReply = "0";
        // Left in the older result format a K or Q marks only its winner; N1
        // selects the current one (both are read).
        c.formatCommand = "N1";
        c.modelsTakingFormat = { "K", "Q" };
        c.clearMasks = "MG";
        c.mask = "M%1";
        c.lanes = 6; // MA..MF
        break;
    case LetterTimePlaceProtocol::Variant::FastTrackP: break;
    case LetterTimePlaceProtocol::Variant::Champ:
        c.terminator = "\r";
        c.identify = "v";
        c.reset = "r";
        c.clearMasks = "om0";
        c.mask = "om%1";
        c.maskByLetter = false;
        c.resultRequest = "rg";
        c.force = "ra";
        c.gate = "rs";
        c.gateClosedReply = "0";
        c.gateOpenReply = "1";
        c.laneCount = "on";
        break;
    }
    return c;
}

QString variantKey(LetterTimePlaceProtocol::Variant v)
{
    switch (v) {
    case LetterTimePlaceProtocol::Variant::FastTrack: return QStringLiteral("fasttrack");
    case LetterTimePlaceProtocol::Variant::FastTrackP: return QStringLiteral("fasttrackp");
    case LetterTimePlaceProtocol::Variant::Champ: return QStringLiteral("champ");
    }
    return {};
}

QString titleOf(LetterTimePlaceProtocol::Variant v)
{
    switch (v) {
    case LetterTimePlaceProtocol::Variant::FastTrack: return QStringLiteral("Fast Track K or Q series");
    case LetterTimePlaceProtocol::Variant::FastTrackP:
        return QStringLiteral("Fast Track P series (sends only)");
    case LetterTimePlaceProtocol::Variant::Champ: return QStringLiteral("Champ or SmartLine (native mode)");
    }
    return {};
}
} // namespace

ResultLineForm LetterTimePlaceProtocol::lineForm(Variant variant)
{
    using F = ResultLineForm::Field;
    ResultLineForm f;
    f.entry = { { F::Lane, {} }, { F::Literal, "=" }, { F::Time, {} }, { F::Place, {} } };
    // A Champ of another firmware writes its lanes as digits ("1=2.9108#").
    f.laneForm = variant == Variant::Champ ? ResultLineForm::LaneForm::LetterOrDigit
                                           : ResultLineForm::LaneForm::Letter;
    f.placeForm = ResultLineForm::PlaceForm::MarksOrLowerLetters;
    return f;
}

LetterTimePlaceProtocol::LetterTimePlaceProtocol(Variant variant)
    : LineProtocol(QStringLiteral("letters"), variantKey(variant), titleOf(variant), PortSettings {},
        commandsOf(variant), lineForm(variant))
{
}

} // namespace hb
