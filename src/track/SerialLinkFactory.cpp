#include "track/SerialLinkFactory.h"

#include "track/SerialControllerLink.h"

namespace hb {

std::unique_ptr<ControllerLink> makeSerialLink(const QString &device, Clock &clock)
{
    return std::make_unique<SerialControllerLink>(device, clock);
}

} // namespace hb
