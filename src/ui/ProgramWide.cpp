#include "ui/ProgramWide.h"

#include "event/TrackDay.h"
#include "event/day/SiteSignals.h"
#include "ui/FileChoice.h"
#include "ui/FileViewer.h"
#include "ui/ResultsPrinting.h"

namespace hb {

void useProgramWide(TrackDay &day, QObject &owner)
{
    FileChoice::useDataRoot(day.root);
    FileViewer::setPageHeading(siteHeading(day.site));
    QObject::connect(&siteSignals(day), &SiteSignals::siteTextsChanged, &owner,
        [&day] { FileViewer::setPageHeading(siteHeading(day.site)); });
}

} // namespace hb
