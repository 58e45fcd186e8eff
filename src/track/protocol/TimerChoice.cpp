#include "track/protocol/TimerChoice.h"

#include "track/protocol/CustomProfileProtocol.h"
#include "track/protocol/DefaultControllerProtocol.h"
#include "track/protocol/TrackProtocols.h"

namespace hb {

std::unique_ptr<TrackProtocol> protocolFor(
    const TimerSettings &settings, const QString &profileFile, QString *error)
{
    if (settings.timer == QLatin1String("custom")) {
        QString why;
        if (auto custom = CustomProfileProtocol::fromFile(profileFile, &why))
            return custom;
        // Never the track controller in its place: its "1".."3" would be read
        // from whatever the timer sends.
        if (error)
            *error = why
                + QStringLiteral(". No heat can be raced until the profile is mended or another "
                                 "timer is chosen on the Control Panel.");
        return nullptr;
    }
    if (auto known = makeProtocol(settings.timer))
        return known;
    if (error)
        *error = QStringLiteral(
            "The timer \"%1\" is not one Heatboard knows; the track controller is used instead.")
                     .arg(settings.timer);
    return std::make_unique<DefaultControllerProtocol>();
}

} // namespace hb
