#include "ui/Windows.h"

#include "ui/ControlPanel.h"
#include "ui/RaceControlWindow.h"
#include "ui/ResultsWindow.h"
#include "ui/SetupWindow.h"

namespace hb {

WindowFactories standardWindows()
{
    WindowFactories f;
    f.setup = [](TrackDay &ctx) -> ChildWindow * { return new SetupWindow(ctx); };
    f.controlPanel = [](TrackDay &ctx) -> ChildWindow * { return new ControlPanel(ctx); };
    f.raceControl = [](TrackDay &ctx) -> ChildWindow * { return new RaceControlWindow(ctx); };
    f.results = [](TrackDay &ctx) -> ChildWindow * { return new ResultsWindow(ctx); };
    return f;
}

} // namespace hb
