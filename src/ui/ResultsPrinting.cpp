#include "ui/ResultsPrinting.h"

#include "event/ResultsLog.h"
#include "event/final/StandingsSheets.h"
#include "event/registry/HeatSchedule.h"
#include "files/ViewedFile.h"
#include "ui/Certificates.h"

#include <QFileInfo>

namespace hb {

namespace {

// A file's lines, or one line saying why there are none.
QStringList linesOf(const QString &path)
{
    const ViewedFile f = readForViewing(path);
    if (!f.problem.isEmpty())
        return f.problem.split(u'\n');
    return f.lines;
}

// A file not written yet is left out of a text of several files.
void appendFile(PrintedText &text, const QString &path)
{
    if (!QFileInfo(path).exists())
        return;
    if (!text.lines.isEmpty())
        text.lines.append(QString());
    text.lines.append(linesOf(path));
}

const QString NoAwards = QStringLiteral("No awards yet: the standings name nobody.");

} // namespace

PrintedText laneSheetsText(const DataRoot &root)
{
    PrintedText text { QStringLiteral("Lane sheets"), {} };
    appendFile(text, root.data(groupProgramme().laneSheet));
    appendFile(text, root.data(openClassProgramme().laneSheet));
    if (text.lines.isEmpty())
        text.lines.append(QStringLiteral("No lane sheets have been made yet."));
    return text;
}

PrintedText standingsText(const DataRoot &root)
{
    PrintedText text { QStringLiteral("Standings"), {} };
    for (const QString &path : standingsFiles(root))
        appendFile(text, path);
    if (text.lines.isEmpty())
        text.lines.append(QStringLiteral("No standings have been written yet."));
    return text;
}

PrintedText resultsLogText(const DataRoot &root)
{
    return { QStringLiteral("Race results"), linesOf(resultsLogPath(root)) };
}

QString siteHeading(const SiteConfig &site)
{
    return siteHeading(site.placeLine,
        site.unitNumber.isEmpty() ? QString() : QStringLiteral("OUTPOST# ") + site.unitNumber,
        site.regionName);
}

QString printCertificates(QWidget *parent, const AppContext &context)
{
    const std::vector<StandingsEntry> awards = certificateAwards(readStandings(context.root));
    if (awards.empty())
        return NoAwards;
    openPrintPreview(parent, printableCertificates(awards, context.site));
    return {};
}

QString saveCertificatesPdf(QWidget *parent, const AppContext &context)
{
    const std::vector<StandingsEntry> awards = certificateAwards(readStandings(context.root));
    if (awards.empty())
        return NoAwards;
    return savePdfAsked(parent, printableCertificates(awards, context.site));
}

} // namespace hb
