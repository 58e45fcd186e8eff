#include "ui/TrackPrint.h"

#include "ui/TrackCharts.h"

#include <QChart>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextLayout>

#include <functional>
#include <memory>

namespace hb {

namespace {

const QString Title = QStringLiteral("Is the track fair?");

QFont pageFont(qreal points, bool bold = false)
{
    QFont f = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// The report's lines broken to the page's width, as laid out text lines.
QStringList wrapped(const QStringList &lines, const QFontMetricsF &fm, qreal width)
{
    QStringList out;
    for (const QString &line : lines) {
        if (line.isEmpty()) {
            out << QString();
            continue;
        }
        QString rest = line;
        const QString indent = line.startsWith(QLatin1String("    ")) ? QStringLiteral("    ") : QString();
        while (!rest.isEmpty()) {
            if (fm.horizontalAdvance(rest) <= width) {
                out << rest;
                break;
            }
            qsizetype cut = rest.size();
            while (cut > 1 && fm.horizontalAdvance(rest.left(cut)) > width)
                --cut;
            const qsizetype space = rest.lastIndexOf(u' ', cut);
            if (space > indent.size())
                cut = space;
            out << rest.left(cut);
            rest = indent + rest.mid(cut).trimmed();
            if (rest == indent)
                break;
        }
    }
    return out;
}

} // namespace

Printable trackPrintable(const TrackFigures &figures, const QString &siteLine)
{
    Printable p;
    p.title = QStringLiteral("Track");
    p.orient = [](QPageLayout &layout) { layout.setOrientation(QPageLayout::Landscape); };
    p.paint = [figures, siteLine](QPagedPaintDevice &device) {
        QPainter painter;
        if (!painter.begin(&device))
            return 0;
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal width = device.width();
        const qreal height = device.height();
        const QFont head = pageFont(9, true);
        const QFont body = pageFont(10);
        const QFontMetricsF headMetrics(head, &device);
        const QFontMetricsF bodyMetrics(body, &device);
        const qreal top = headMetrics.lineSpacing() * 3;
        const int perPage = std::max(1, int((height - top) / bodyMetrics.lineSpacing()));

        QStringList lines = figures.lines;
        if (!figures.problems.isEmpty())
            lines << QString() << figures.problems;
        const QStringList text = wrapped(lines, bodyMetrics, width);
        const int textPages = std::max(1, int((text.size() + perPage - 1) / perPage));
        const std::function<QChart *()> charts[] = {
            [&] { return contrastChart(figures.report); },
            [&] { return residualChart(figures.residuals); },
            [&] { return marginChart(figures.margins); },
        };
        const int pages = textPages + int(std::size(charts));

        int page = 0;
        const auto heading = [&] {
            if (page > 0)
                device.newPage();
            ++page;
            painter.setFont(head);
            const QString pageText = QStringLiteral("Page %1 of %2").arg(page).arg(pages);
            const qreal pageWidth = headMetrics.horizontalAdvance(pageText);
            painter.drawText(QPointF(0, headMetrics.ascent()),
                headMetrics.elidedText(siteLine, Qt::ElideRight, width - pageWidth * 1.5));
            painter.drawText(QPointF(width - pageWidth, headMetrics.ascent()), pageText);
            painter.drawText(QPointF(0, headMetrics.lineSpacing() + headMetrics.ascent()), Title);
            const qreal rule = headMetrics.lineSpacing() * 2.3;
            painter.drawLine(QPointF(0, rule), QPointF(width, rule));
        };
        for (int t = 0; t < textPages; ++t) {
            heading();
            painter.setFont(body);
            qreal y = top + bodyMetrics.ascent();
            for (int i = t * perPage; i < std::min(int(text.size()), (t + 1) * perPage); ++i) {
                painter.drawText(QPointF(0, y), text[i]);
                y += bodyMetrics.lineSpacing();
            }
        }
        for (const auto &make : charts) {
            heading();
            const std::unique_ptr<QChart> chart(make());
            // Charts lay out in points; drawn at the page's size in points and scaled onto it.
            const qreal scale = device.logicalDpiX() / 96.0;
            const QRectF area(0, top, width, height - top);
            painter.save();
            painter.translate(area.topLeft());
            painter.scale(scale, scale);
            paintChart(chart.get(), painter, QRectF(QPointF(0, 0), area.size() / scale));
            painter.restore();
        }
        return pages;
    };
    return p;
}

} // namespace hb
