#include "event/SiteSignals.h"

#include "event/AppContext.h"

namespace hb {

SiteSignals &siteSignals(AppContext &context)
{
    if (!context.siteSignals)
        context.siteSignals = std::make_shared<SiteSignals>();
    return *context.siteSignals;
}

} // namespace hb
