#include "ui/TrackPrint.h"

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
constexpr qreal TitlePoints = 12.5;
constexpr qreal SitePoints = 13;
constexpr qreal SiteSubPoints = 9;
constexpr qreal LogoHeightMm = 16;
constexpr qreal LogoWidthMm = 40;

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
            const qsizetype space = rest.lastIndexOf(u' ', cut);
            if (space > indent.size())
                cut = space;
            out << rest.left(cut);
            rest = indent + rest.mid(cut).trimmed();
        } while (rest.size() > indent.size());
    }
    return out;
}

// Paints the heading of each page as the typeset reports do.
class PageHead {
public:
    PageHead(QPainter &painter, const PageHeading &heading, qreal width, qreal mm)
        : m_painter(painter)
        , m_heading(heading)
        , m_width(width)
        , m_mm(mm)
    {
        const auto spacing = [&](const QFont &f) { return QFontMetricsF(f, painter.device()).lineSpacing(); };
        const qreal text = std::max(spacing(sans(SitePoints, true)) + spacing(sans(SiteSubPoints)),
            spacing(sans(SiteSubPoints)) + spacing(sans(TitlePoints, true)));
        if (!heading.logo.isNull()) {
            QSizeF size = heading.logo.size();
            size.scale(LogoWidthMm * mm, LogoHeightMm * mm, Qt::KeepAspectRatio);
            m_logo = QRectF(QPointF(0, 0), size);
        }
        m_ruleY = std::max(text, m_logo.height()) + 1.5 * mm;
        m_bodyTop = m_ruleY + 4 * mm;
        m_rulePen = QPen(Qt::black, 0.35 * mm);
    }
    qreal bodyTop() const { return m_bodyTop; }

    void paint(int page, int count)
    {
        QPainter &p = m_painter;
        p.save();
        qreal x = 0;
        if (!m_logo.isEmpty()) {
            p.drawImage(m_logo, m_heading.logo);
            x = m_logo.right() + 4 * m_mm;
        }
        const QString pageText = QStringLiteral("Page %1 of %2").arg(page).arg(count);
        const QFont pageFont = sans(SiteSubPoints);
        const QFont titleFont = sans(TitlePoints, true);
        const QFontMetricsF pageMetrics(pageFont, p.device());
        const QFontMetricsF titleMetrics(titleFont, p.device());
        const qreal rightWidth
            = std::max(pageMetrics.horizontalAdvance(pageText), titleMetrics.horizontalAdvance(Title));
        const qreal siteWidth = std::max(m_width - x - rightWidth - 6 * m_mm, m_width / 4);
        qreal y = 0;
        if (!m_heading.siteLines.isEmpty()) {
            const QFont siteFont = sans(SitePoints, true);
            const QFontMetricsF siteMetrics(siteFont, p.device());
            p.setFont(siteFont);
            p.drawText(QPointF(x, y + siteMetrics.ascent()),
                siteMetrics.elidedText(m_heading.siteLines.front(), Qt::ElideRight, siteWidth));
            y += siteMetrics.lineSpacing();
        }
        const QString rest = m_heading.siteLines.mid(1).join(QStringLiteral("  \u00b7  "));
        if (!rest.isEmpty()) {
            p.setFont(pageFont);
            p.drawText(QPointF(x, y + pageMetrics.ascent()),
                pageMetrics.elidedText(rest, Qt::ElideRight, siteWidth));
        }
        p.setFont(pageFont);
        p.drawText(
            QPointF(m_width - pageMetrics.horizontalAdvance(pageText), pageMetrics.ascent()), pageText);
        p.setFont(titleFont);
        p.drawText(QPointF(m_width - titleMetrics.horizontalAdvance(Title),
                       pageMetrics.lineSpacing() + titleMetrics.ascent()),
            Title);
        p.setPen(m_rulePen);
        p.drawLine(QPointF(0, m_ruleY), QPointF(m_width, m_ruleY));
        p.restore();
    }

private:
    QPainter &m_painter;
    const PageHeading &m_heading;
    qreal m_width;
    qreal m_mm;
    QRectF m_logo;
    qreal m_ruleY = 0;
    qreal m_bodyTop = 0;
    QPen m_rulePen;
};

} // namespace

Printable trackPrintable(const TrackFigures &figures, const PageHeading &heading)
{
    Printable p;
    p.title = QStringLiteral("Track");
    p.orient = [](QPageLayout &layout) { layout.setOrientation(QPageLayout::Landscape); };
    p.paint = [figures, heading](QPagedPaintDevice &device) {
        QPainter painter;
        if (!painter.begin(&device))
            return 0;
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal width = device.width();
        const qreal height = device.height();
        const qreal mm = device.logicalDpiX() / 25.4;
        PageHead head(painter, heading, width, mm);
        const QFont body = sans(BodyPoints);
        const QFontMetricsF bodyMetrics(body, &device);
        const qreal top = head.bodyTop();
        const int perPage = std::max(1, int((height - top) / bodyMetrics.lineSpacing()));

        // The verdict, up to the first empty line, in bold.
        QStringList lines = figures.lines;
        if (!figures.problems.isEmpty())
            lines << QString() << QStringLiteral("Could not be read:") << figures.problems;
        const qsizetype verdictEnd = std::max<qsizetype>(0, lines.indexOf(QString()));
        const QFont bold = sans(BodyPoints, true);
        QStringList text = wrapped(lines.mid(0, verdictEnd), QFontMetricsF(bold, &device), width);
        const qsizetype boldLines = text.size();
        text << wrapped(lines.mid(verdictEnd), bodyMetrics, width);
        const int textPages = std::max(1, int((text.size() + perPage - 1) / perPage));
        const std::function<QChart *()> charts[] = {
            [&] { return contrastChart(figures.report); },
            [&] { return residualChart(figures.residuals); },
            [&] { return marginChart(figures.margins); },
        };
        const int pages = textPages + int(std::size(charts));

        int page = 0;
        const auto nextPage = [&] {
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
