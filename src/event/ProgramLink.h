#pragma once

#include "event/AppContext.h"
#include "track/LinkKeeper.h"

namespace hb {

// The running program's one link to the track controller, on the context's
// serial port and clock: Race Control and the Control Panel borrow it from
// here, one at a time. Made on first use; the port opens on the first loan's
// first send.
LinkKeeper &linkKeeper(AppContext &context);

} // namespace hb
