#include "track/protocol/TrackProtocols.h"

#include "track/protocol/DefaultControllerProtocol.h"
#include "track/protocol/LaneTextProtocol.h"
#include "track/protocol/LaneTimePairsProtocol.h"
#include "track/protocol/LetterTimePlaceProtocol.h"

namespace hb {

QStringList knownTimers()
{
    return { QStringLiteral("controller"), QStringLiteral("fasttrack"), QStringLiteral("fasttrackp"),
        QStringLiteral("champ"), QStringLiteral("newbold"), QStringLiteral("compatible"),
        QStringLiteral("judge"), QStringLiteral("timestopper") };
}

std::unique_ptr<TrackProtocol> makeProtocol(const QString &name)
{
    using L = LetterTimePlaceProtocol::Variant;
    if (name == QLatin1String("controller"))
        return std::make_unique<DefaultControllerProtocol>();
    if (name == QLatin1String("fasttrack"))
        return std::make_unique<LetterTimePlaceProtocol>(L::FastTrack);
    if (name == QLatin1String("fasttrackp"))
        return std::make_unique<LetterTimePlaceProtocol>(L::FastTrackP);
    if (name == QLatin1String("champ"))
        return std::make_unique<LetterTimePlaceProtocol>(L::Champ);
    if (name == QLatin1String("newbold"))
        return std::make_unique<LaneTimePairsProtocol>(LaneTimePairsProtocol::Variant::NewBold);
    if (name == QLatin1String("compatible"))
        return std::make_unique<LaneTimePairsProtocol>(LaneTimePairsProtocol::Variant::Compatible);
    if (name == QLatin1String("judge"))
        return std::make_unique<LaneTextProtocol>(LaneTextProtocol::Variant::Judge);
    if (name == QLatin1String("timestopper"))
        return std::make_unique<LaneTextProtocol>(LaneTextProtocol::Variant::Timestopper);
    return nullptr;
}

} // namespace hb
