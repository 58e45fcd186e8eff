#include "ui/ResultsPrinting.h"

#include "event/TrackDay.h"
#include "event/audience/AudienceView.h"
#include "event/report/DayReports.h"
#include "event/report/ProvisionalStandings.h"
#include "ui/ClubLogo.h"
#include "ui/PrintedText.h"

#include <QLocale>

namespace hb {

QString siteHeading(const SiteConfig &site)
{
    return siteHeading(site.placeLine,
        site.unitNumber.isEmpty() ? QString() : QStringLiteral("OUTPOST# ") + site.unitNumber,
        site.regionName);
}

QStringList siteLines(const SiteConfig &site)
{
    QStringList lines;
    for (const QString &line : { site.placeLine.trimmed(),
             site.unitNumber.trimmed().isEmpty() ? QString()
                                                 : QStringLiteral("OUTPOST# ") + site.unitNumber.trimmed(),
             site.regionName.trimmed() }) {
        if (!line.isEmpty())
            lines << line;
    }
    return lines;
}

PageHeading pageHeading(const TrackDay &context, QString *problem)
{
    const ClubLogo logo = readClubLogo(context.root);
    if (problem)
        *problem = logo.problem;
    return { siteLines(context.site), logo.image };
}

CertificateDesign certificateDesign(const TrackDay &context, QString *problem)
{
    const ClubLogo logo = readClubLogo(context.root);
    if (problem)
        *problem = logo.problem;
    CertificateDesign d;
    d.settings = readCertificateSettings(context.root);
    const QStringList lines = siteLines(context.site);
    d.event = context.site.placeLine.trimmed();
    d.subtitle = lines.mid(d.event.isEmpty() ? 0 : 1).join(QStringLiteral("  \u00b7  "));
    d.date = QLocale().toString(context.clock->now().date(), QLocale::LongFormat);
    d.logo = logo.image;
    return d;
}

bool groupsFinal(const TrackDay &context)
{
    return context.audienceIfMade() ? context.audienceIfMade()->groupsFinal()
                                    : groupStandingsSheetIsCurrent(context.root);
}

Report dayReport(DayDocument document, const DayResults &day)
{
    switch (document) {
    case DayDocument::Results: return resultsReport(day);
    case DayDocument::RacerSheets: return racerSheetsReport(day);
    case DayDocument::LaneSheets: return laneSheetsReport(day);
    default: return standingsReport(day.standings);
    }
}

Printable printableReport(const Report &report, const PageHeading &heading)
{
    return ReportPages(report, heading).printable();
}

} // namespace hb
