#include "ui/PrintedText.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace hb {

namespace {

QFont fixedFont(qreal points, bool bold = false)
{
    QFont f(QStringLiteral("DejaVu Sans Mono"));
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

qsizetype widestLine(const PrintedText &text)
{
    qsizetype widest = 1;
    for (const QString &line : text.lines)
        widest = std::max(widest, line.size());
    return widest;
}

// Width of one character of the fixed-width font at a size, in points.
qreal charPoints(qreal points)
{
    // The font's own advance for its size, measured large for precision.
    static const qreal perEm = [] {
        QFont f = fixedFont(10);
        f.setPixelSize(1000);
        return QFontMetricsF(f).horizontalAdvance(QLatin1Char('M')) / 1000;
    }();
    return perEm * points;
}

qreal usableWidthPoints(const QPageLayout &layout)
{
    return layout.paintRect(QPageLayout::Point).width();
}

// Expands tabs to the next multiple of eight, so the fixed columns stay fixed.
QString expandTabs(const QString &line)
{
    if (!line.contains(u'\t'))
        return line;
    QString out;
    for (QChar c : line) {
        if (c == u'\t')
            out += QString(8 - out.size() % 8, u' ');
        else
            out += c;
    }
    return out;
}

} // namespace

QString siteHeading(const QString &place, const QString &unit, const QString &region)
{
    QStringList parts;
    for (const QString &p : { place.trimmed(), unit.trimmed(), region.trimmed() })
        if (!p.isEmpty())
            parts.append(p);
    return parts.join(QStringLiteral(" - "));
}

void TextPageLayout::chooseOrientation(QPageLayout &layout, const PrintedText &text)
{
    QPageLayout portrait = layout;
    portrait.setOrientation(QPageLayout::Portrait);
    const bool fits = widestLine(text) * charPoints(ReadablePoints) <= usableWidthPoints(portrait);
    layout.setOrientation(fits ? QPageLayout::Portrait : QPageLayout::Landscape);
}

int TextPageLayout::paint(QPagedPaintDevice &device, const PrintedText &text, const QString &siteLine)
{
    QPainter painter;
    if (!painter.begin(&device))
        return 0;
    const qreal dpi = device.logicalDpiX();
    const qreal pointsToDevice = dpi / 72.0;
    const qreal width = device.width(); // the paint rectangle, in device units
    const qreal height = device.height();

    // The body's size: the largest that fits the widest line, down to the smallest.
    const qreal widthPoints = width / pointsToDevice;
    qreal points = std::clamp(
        widthPoints / (qreal(widestLine(text)) * charPoints(1)) * 0.98, SmallestPoints, LargestPoints);
    const QFont body = fixedFont(points);
    painter.setFont(body);
    const QFontMetricsF fm(body, &device);
    const qreal charWidth = fm.horizontalAdvance(QLatin1Char('M'));
    const int perLine = std::max(1, int(std::floor(width / charWidth)) - 1);
    const qreal lineHeight = fm.lineSpacing();

    // Every source line as the lines it takes on the page.
    QList<QStringList> pieces;
    for (const QString &raw : text.lines) {
        const QString line = expandTabs(raw);
        QStringList parts;
        for (qsizetype at = 0; at < line.size(); at += perLine)
            parts.append(line.mid(at, perLine));
        if (parts.isEmpty())
            parts.append(QString());
        pieces.append(parts);
    }

    const QFont headFont = fixedFont(std::min<qreal>(points, 9), true);
    const QFontMetricsF headMetrics(headFont, &device);
    const qreal headHeight = headMetrics.lineSpacing() * 2 + lineHeight;
    const int linesPerPage = std::max(1, int(std::floor((height - headHeight) / lineHeight)));

    // Pages of whole source lines; a line longer than a page is split.
    QList<QStringList> pages { {} };
    for (const QStringList &parts : pieces) {
        if (pages.last().size() + parts.size() > linesPerPage && !pages.last().isEmpty())
            pages.append(QStringList());
        for (const QString &part : parts) {
            if (pages.last().size() >= linesPerPage)
                pages.append(QStringList());
            pages.last().append(part);
        }
    }

    const int count = int(pages.size());
    for (int p = 0; p < count; ++p) {
        if (p > 0)
            device.newPage();
        painter.setFont(headFont);
        const QString pageText = QStringLiteral("Page %1 of %2").arg(p + 1).arg(count);
        const qreal pageTextWidth = headMetrics.horizontalAdvance(pageText);
        const qreal siteWidth = width - pageTextWidth - headMetrics.horizontalAdvance(QLatin1Char('M')) * 2;
        painter.drawText(
            QPointF(0, headMetrics.ascent()), headMetrics.elidedText(siteLine, Qt::ElideRight, siteWidth));
        painter.drawText(QPointF(width - pageTextWidth, headMetrics.ascent()), pageText);
        painter.drawText(QPointF(0, headMetrics.lineSpacing() + headMetrics.ascent()),
            headMetrics.elidedText(text.title, Qt::ElideMiddle, width));
        const qreal ruleY = headMetrics.lineSpacing() * 2 + lineHeight / 3;
        painter.drawLine(QPointF(0, ruleY), QPointF(width, ruleY));
        painter.setFont(body);
        qreal y = headHeight + fm.ascent();
        for (const QString &line : pages[p]) {
            painter.drawText(QPointF(0, y), line);
            y += lineHeight;
        }
    }
    painter.end();
    return count;
}

} // namespace hb
