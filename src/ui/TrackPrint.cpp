/*
 * Packs the Track report into a Printable whose paint function draws it on the paged device it is
 * given. The text is wrapped and counted first, because each page's heading states the total; then
 * come the text pages and a page for each chart. The function returns the number of pages, or 0
 * when the painter cannot start on the device.
 */
#include "ui/TrackPrint.h"

#include "ui/PageHead.h"
#include "ui/TrackCharts.h"

#include <QChart>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>

#include <functional>
#include <memory>

namespace hb {

namespace {

const QString Title = QStringLiteral("Is the track fair?");

// The typeset reports' sizes, so the pages sit with them.
constexpr qreal BodyPoints = 9.5;

QFont sans(qreal points, bool bold = false)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// The report's lines broken at blanks to the page's width (a continued line keeps its indent).
QStringList wrapped(const QStringList &lines, const QFontMetricsF &fm, qreal width)
{
    QStringList out;
    for (const QString &line : lines) {
        const QString indent = line.startsWith(QLatin1String("    ")) ? QStringLiteral("    ") : QString();
        QString rest = line;
        do {
            if (fm.horizontalAdvance(rest) <= width) {
                out << rest;
                break;
            }
            qsizetype cut = rest.size();
            while (cut > 1 && fm.horizontalAdvance(rest.left(cut)) > width)
                --cut;
            // The search starts at cut itself, so a blank just past the fitting text counts. In
            // "alpha beta gamma" with 12 characters fitting, the blank at 10 is found: "alpha
            // beta" goes out and "gamma" stays. A blank inside the indent is passed over, since
            // cutting there would put out only blanks; a word too long for the line is cut between
            // letters.
            const qsizetype space = rest.lastIndexOf(u' ', cut);
            if (space > indent.size())
                cut = space;
            out << rest.left(cut);
            rest = indent + rest.mid(cut).trimmed();
        } while (rest.size() > indent.size());
    }
    return out;
}

} // namespace

Printable trackPrintable(const TrackFigures &figures, const PageHeading &heading)
{
    Printable p;
    p.title = QStringLiteral("Track");
    p.orient = [](QPageLayout &layout) { layout.setOrientation(QPageLayout::Landscape); };
    // Copies are captured, so the pages can be painted after the caller's figures have changed or
    // gone.
    p.paint = [figures, heading](QPagedPaintDevice &device) {
        QPainter painter;
        if (!painter.begin(&device))
            return 0;
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal width = device.width();
        const qreal height = device.height();
        const qreal mm = device.logicalDpiX() / 25.4;
        PageHead head(painter, heading, Title, width, mm);
        const QFont body = sans(BodyPoints);
        const QFontMetricsF bodyMetrics(body, &device);
        const qreal top = head.bodyTop();
        const int perPage = std::max(1, int((height - top) / bodyMetrics.lineSpacing()));

        // The verdict, up to the first empty line, in bold.
        QStringList lines = figures.lines;
        if (!figures.problems.isEmpty())
            lines << QString() << QStringLiteral("Could not be read:") << figures.problems;
        // indexOf gives -1 when no line is empty; that becomes 0, and nothing is bold.
        const qsizetype verdictEnd = std::max<qsizetype>(0, lines.indexOf(QString()));
        const QFont bold = sans(BodyPoints, true);
        QStringList text = wrapped(lines.mid(0, verdictEnd), QFontMetricsF(bold, &device), width);
        // Counted after wrapping, so that a line's index alone tells its font when it is drawn.
        const qsizetype boldLines = text.size();
        text << wrapped(lines.mid(verdictEnd), bodyMetrics, width);
        // Rounded up: 45 lines at 40 a page give 84 / 40 = 2 pages.
        const int textPages = std::max(1, int((text.size() + perPage - 1) / perPage));
        const std::function<QChart *()> charts[] = {
            [&] { return contrastChart(figures.report); },
            [&] { return residualChart(figures.residuals); },
            [&] { return marginChart(figures.margins); },
        };
        const int pages = textPages + int(std::size(charts));

        int page = 0;
        const auto nextPage = [&] {
            // The device starts on its first page, so a new one is asked for only from the second
            // on.
            if (page > 0)
                device.newPage();
            ++page;
            head.paint(page, pages);
        };
        for (int t = 0; t < textPages; ++t) {
            nextPage();
            qreal y = top + bodyMetrics.ascent();
            for (int i = t * perPage; i < std::min(int(text.size()), (t + 1) * perPage); ++i) {
                painter.setFont(i < boldLines ? bold : body);
                painter.drawText(QPointF(0, y), text[i]);
                y += bodyMetrics.lineSpacing();
            }
        }
        for (const auto &make : charts) {
            nextPage();
            const std::unique_ptr<QChart> chart(make());
            // Charts lay out in screen pixels: drawn at the page's size in those and scaled onto it.
            const qreal scale = device.logicalDpiX() / 96.0;
            const QRectF area(0, top, width, height - top);
            // Without save and restore, the shift and scale would carry over to the next page's
            // heading.
            painter.save();
            painter.translate(area.topLeft());
            painter.scale(scale, scale);
            // At 1200 dpi the scale is 12.5, so an area 12500 units wide is laid out 1000 wide and
            // drawn 12.5 times larger.
            paintChart(chart.get(), painter, QRectF(QPointF(0, 0), area.size() / scale));
            painter.restore();
        }
        return pages;
    };
    return p;
}

} // namespace hb
