// heatboard-pagepictures DAY OUT: DAY is a raced day's data folder (such as
// tests/data/day/end); OUT gets a picture (PNG) of a page of each printed
// document, through a PDF and pdftoppm (poppler-utils), as the manual shows
// them. scripts/page-pictures.sh puts them into docs/.

#include "event/TrackDay.h"
#include "event/audience/AudienceView.h"
#include "event/day/RacingDay.h"
#include "event/record/DayStand.h"
#include "event/report/Awards.h"
#include "event/report/DayResults.h"
#include "files/DataFiles.h"
#include "ui/Certificates.h"
#include "ui/Printable.h"
#include "ui/RacerSheetWindow.h"
#include "ui/ResultsPrinting.h"
#include "ui/StandingsWindow.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTabWidget>
#include <QTemporaryDir>

#include <cstdio>

using namespace hb;

namespace {

// Copies the files below one folder to the same relative places below another. It stops at the
// first file that cannot be copied, and a folder with no files also gives false, so a mistyped DAY
// ends the run. Empty folders and hidden files are not carried over.
bool copyTree(const QString &relativeFrom, const QString &to)
{
    const QString from = QDir(relativeFrom).absolutePath();
    int copied = 0;
    for (QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories); it.hasNext(); ++copied) {
        const QString path = it.next();
        // The path relative to the source is kept: "a/b.txt" below it lands as "a/b.txt" below the
        // target, whose folder is made first because QFile::copy does not create one.
        const QString target = QDir(to).filePath(QDir(from).relativeFilePath(path));
        QDir().mkpath(QFileInfo(target).path());
        if (!QFile::copy(path, target))
            return false;
    }
    return copied > 0;
}

// A logo of the sample club: a blue shield with the track's three lanes.
QImage sampleLogo()
{
    QImage logo(600, 600, QImage::Format_ARGB32);
    logo.fill(Qt::transparent);
    QPainter p(&logo);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(40, 60, 120));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(20, 20, 560, 560));
    p.setPen(QPen(Qt::white, 28));
    // The lines fan out downwards: lane 0 runs from x 200 to 150, lane 1 stays at 300 and lane 2
    // runs from 400 to 450.
    for (int l = 0; l < 3; ++l)
        p.drawLine(QPointF(200 + l * 100, 140), QPointF(150 + l * 150, 460));
    return logo;
}

bool picture(const QString &pdf, const QString &png, int page)
{
    QProcess p;
    // pdftoppm adds ".png" itself, so the ending comes off here; with -singlefile it adds no page
    // number either.
    const QString base = png.chopped(4);
    p.start(QStringLiteral("pdftoppm"),
        { QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-f"),
            QString::number(page), QStringLiteral("-l"), QString::number(page), QStringLiteral("-singlefile"),
            pdf, base });
    // False as well when the program cannot be started or takes longer than a minute.
    return p.waitForFinished(60000) && p.exitCode() == 0;
}

} // namespace

int main(int argc, char **argv)
{
    // The platform is chosen while QApplication is constructed, so this has to come first. A
    // platform set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: heatboard-pagepictures DAY-DATA-FOLDER OUT-FOLDER\n");
        return 2;
    }
    // The work is done on a copy, because the sample logo is written among the day's data below.
    QTemporaryDir scratch;
    if (!copyTree(args[1], QDir(scratch.path()).filePath(QStringLiteral("data"))))
        return 1;
    TrackDay context;
    context.root = DataRoot(scratch.path());
    context.site = readSiteConfig(context.root.data(files::siteSettings));
    context.racingDay().takeDayFacts();
    sampleLogo().save(context.root.data(files::clubLogo), "PNG");
    QDir().mkpath(args[2]);
    const DayResults day = readDayResults(context.work(), true);
    const PageHeading heading = pageHeading(context);

    struct Out {
        const char *name;
        Printable pages;
        int page;
    };
    // The three designs differ only in their style; the calibration sheet shares the pre-printed
    // one.
    CertificateDesign classic = certificateDesign(context);
    CertificateDesign plain = classic;
    plain.settings.style = CertificateStyle::Plain;
    CertificateDesign prePrinted = classic;
    prePrinted.settings.style = CertificateStyle::PrePrinted;
    const std::vector<Award> awards = dayAwards(day.standings);
    // Each name serves both the PDF and the picture. Pages count from 1, so the plain certificates
    // must run to at least 16 pages for theirs.
    const Out outs[] = {
        { "print-standings", printableReport(dayReport(DayDocument::Standings, day), heading), 1 },
        { "print-results", printableReport(dayReport(DayDocument::Results, day), heading), 1 },
        { "print-racer-sheets", printableReport(dayReport(DayDocument::RacerSheets, day), heading), 1 },
        { "print-lane-sheets", printableReport(dayReport(DayDocument::LaneSheets, day), heading), 1 },
        { "certificate-classic", printableCertificates(awards, classic), 1 },
        { "certificate-plain", printableCertificates(awards, plain), 16 },
        { "certificate-preprinted", printableCertificates(awards, prePrinted), 1 },
        { "certificate-calibration", printableCalibration(prePrinted), 1 },
    };
    int failures = 0;
    for (const Out &o : outs) {
        const QString pdf = QDir(scratch.path()).filePath(QLatin1String(o.name) + QStringLiteral(".pdf"));
        const QString png = QDir(args[2]).filePath(QLatin1String(o.name) + QStringLiteral(".png"));
        // A PDF that was not written is not handed to pdftoppm. A failure is counted and the other
        // documents still get their turn.
        if (!writePdf(pdf, o.pages).ok() || !picture(pdf, png, o.page)) {
            std::fprintf(stderr, "pagepictures: %s failed\n", o.name);
            ++failures;
        }
    }
    // The standings window on the same day, and the sheet of its first racer.
    QApplication::setStyle(QStringLiteral("Fusion"));
    AudienceView &view = context.audience();
    StandingsWindow standings(view);
    // The lambda holds a reference to day, which is declared before the window and so outlives it.
    // A racer unknown to the day gives an empty result.
    standings.setRacerSource([&day](const QString &entrant) -> std::optional<RacerDay> {
        if (const RacerDay *r = day.racer(entrant))
            return *r;
        return std::nullopt;
    });
    standings.setPrintHandler([](const Report &, QWidget *) {});
    standings.resize(760, 420);
    standings.show();
    // Lets the shown window handle its pending events, such as layout, before it is grabbed.
    QApplication::processEvents();
    if (!standings.grab().save(QDir(args[2]).filePath(QStringLiteral("standings-window.png"))))
        ++failures;
    RacerSheetWindow sheet;
    // On a day without this entrant the sheet is still pictured, with no racer set, and that does
    // not count as a failure.
    if (const RacerDay *r = day.racer(QStringLiteral("AMY - 11")))
        sheet.setRacer(*r);
    sheet.resize(620, 400);
    sheet.show();
    QApplication::processEvents();
    if (!sheet.grab().save(QDir(args[2]).filePath(QStringLiteral("racer-sheet.png"))))
        ++failures;
    return failures == 0 ? 0 : 1;
}
