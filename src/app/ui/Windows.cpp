#include "app/ui/Windows.h"

namespace hb {

WindowFactories standardWindows()
{
    WindowFactories f;
    return f;
}

} // namespace hb
