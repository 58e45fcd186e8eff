#include "event/ProgramLink.h"

#include "event/AudienceView.h"
#include "track/SerialLinkFactory.h"

namespace hb {

LinkKeeper &linkKeeper(AppContext &context)
{
    // Kept with the program's audience model, which lives as long as the context.
    AudienceView &view = audienceView(context);
    if (auto *keeper = view.findChild<LinkKeeper *>(QString(), Qt::FindDirectChildrenOnly))
        return *keeper;
    return *new LinkKeeper([&context] { return makeSerialLink(context.serialPort, *context.clock); }, &view);
}

} // namespace hb
