#pragma once

#include "event/TrackDay.h"
#include "event/report/DayResults.h"
#include "ui/Certificates.h"
#include "ui/Printable.h"
#include "ui/ReportPages.h"

#include <QString>
#include <QStringList>

namespace hb {

// The site texts for a one-line page heading: place, unit and region.
QString siteHeading(const SiteConfig &site);
// The same, a line each: the place first.
QStringList siteLines(const SiteConfig &site);

// What heads each printed page: the site texts and the club logo. An
// unreadable logo is named in *problem and the pages print without it.
PageHeading pageHeading(const TrackDay &context, QString *problem = nullptr);

// What the certificates carry besides their awards: the style and positions
// set on the Print and Export window, the site texts, the date and the logo.
CertificateDesign certificateDesign(const TrackDay &context, QString *problem = nullptr);

// Whether the standings pass has run on the Groups 1-4 results as they stand:
// as the standings window knows it, else as the files say.
bool groupsFinal(const TrackDay &context);

// The day's reports, typeset.
enum class DayDocument { Standings, Results, RacerSheets, LaneSheets };
Report dayReport(DayDocument document, const DayResults &day);
Printable printableReport(const Report &report, const PageHeading &heading);

} // namespace hb
