/*
 * Draws the band at the top of a page: logo and site lines on the left, page number over title on
 * the right, a rule beneath. The constructor fixes the logo's box and the heights once from font
 * metrics, so the rule and the body's start are the same on every page; paint() then only places
 * text within them. Both work from the painter's origin, in device units.
 */
#include "ui/PageHead.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace hb {

namespace {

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

} // namespace

PageHead::PageHead(QPainter &painter, const PageHeading &heading, QString title, qreal width, qreal mm)
    : m_painter(painter)
    , m_heading(heading)
    , m_title(std::move(title))
    , m_width(width)
    , m_mm(mm)
{
    // Measured on the painter's own device, so point sizes become the same units as width and mm.
    const auto spacing = [&](const QFont &f) { return QFontMetricsF(f, painter.device()).lineSpacing(); };
    // The taller of the two columns counts, each being two lines, even when the site lines are
    // missing.
    const qreal text = std::max(spacing(sans(SitePoints, true)) + spacing(sans(SiteSubPoints)),
        spacing(sans(SiteSubPoints)) + spacing(sans(TitlePoints, true)));
    if (!heading.logo.isNull()) {
        QSizeF size = heading.logo.size();
        // Fits the logo inside 40 by 16 mm without distortion: an 800 x 200 image becomes 40 x 10
        // mm. Without a logo the box stays empty and adds no height.
        size.scale(LogoWidthMm * mm, LogoHeightMm * mm, Qt::KeepAspectRatio);
        m_logo = QRectF(QPointF(0, 0), size);
    }
    m_ruleY = std::max(text, m_logo.height()) + 1.5 * mm;
    m_bodyTop = m_ruleY + 4 * mm;
}

void PageHead::paint(int page, int count)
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
    const qreal rightWidth = std::max(pageMetrics.horizontalAdvance(pageText),
        std::min(titleMetrics.horizontalAdvance(m_title), m_width / 2));
    // With a 180 mm width, a 40 mm logo and a long title, 180 - 44 - 90 - 6 leaves 40, so the
    // quarter-width floor of 45 applies.
    const qreal siteWidth = std::max(m_width - x - rightWidth - 6 * m_mm, m_width / 4);
    qreal y = 0;
    if (!m_heading.siteLines.isEmpty()) {
        const QFont siteFont = sans(SitePoints, true);
        const QFontMetricsF siteMetrics(siteFont, p.device());
        p.setFont(siteFont);
        // drawText takes the baseline, hence the added ascent.
        p.drawText(QPointF(x, y + siteMetrics.ascent()),
            siteMetrics.elidedText(m_heading.siteLines.front(), Qt::ElideRight, siteWidth));
        y += siteMetrics.lineSpacing();
    }
    const QString rest = m_heading.siteLines.mid(1).join(QStringLiteral("  \u00b7  "));
    p.setFont(pageFont);
    if (!rest.isEmpty())
        p.drawText(
            QPointF(x, y + pageMetrics.ascent()), pageMetrics.elidedText(rest, Qt::ElideRight, siteWidth));
    p.drawText(QPointF(m_width - pageMetrics.horizontalAdvance(pageText), pageMetrics.ascent()), pageText);
    p.setFont(titleFont);
    const QString title = titleMetrics.elidedText(m_title, Qt::ElideMiddle, m_width / 2);
    // Right-aligned by the shortened title's width, not the full one's.
    p.drawText(QPointF(m_width - titleMetrics.horizontalAdvance(title),
                   pageMetrics.lineSpacing() + titleMetrics.ascent()),
        title);
    p.setPen(QPen(Qt::black, 0.35 * m_mm));
    p.drawLine(QPointF(0, m_ruleY), QPointF(m_width, m_ruleY));
    p.restore();
}

} // namespace hb
