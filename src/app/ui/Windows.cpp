#include "app/ui/Windows.h"

#include "setup/ui/SetupWindow.h"

namespace hb {

WindowFactories standardWindows()
{
    WindowFactories f;
    f.setup = [](AppContext &ctx) -> ChildWindow * { return new SetupWindow(ctx); };
    return f;
}

} // namespace hb
