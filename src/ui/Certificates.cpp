#include "ui/Certificates.h"

#include "files/SiteConfig.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>

namespace hb {

std::vector<StandingsEntry> certificateAwards(const std::vector<StandingsEntry> &standings)
{
    std::vector<StandingsEntry> awards;
    for (const StandingsEntry &e : standings)
        if (e.taken())
            awards.push_back(e);
    return awards;
}

QString awardTitle(const StandingsEntry &award)
{
    return award.award + QStringLiteral(" - ") + award.section;
}

namespace {

QFont textFont(qreal points, bool bold = false, bool italic = false)
{
    QFont f(QStringLiteral("DejaVu Serif"));
    f.setStyleHint(QFont::Serif);
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

// Draws a line centred at y; a text too wide for the page is set smaller until it fits.
qreal centred(QPainter &painter, QPagedPaintDevice &device, const QString &text, QFont font, qreal y)
{
    const qreal width = device.width();
    QFontMetricsF fm(font, &device);
    while (fm.horizontalAdvance(text) > width * 0.95 && font.pointSizeF() > 6) {
        font.setPointSizeF(font.pointSizeF() * 0.9);
        fm = QFontMetricsF(font, &device);
    }
    painter.setFont(font);
    const qreal x = (width - fm.horizontalAdvance(text)) / 2;
    painter.drawText(QPointF(x, y + fm.ascent()), text);
    return y + fm.lineSpacing();
}

} // namespace

int paintCertificates(
    QPagedPaintDevice &device, const std::vector<StandingsEntry> &awards, const SiteConfig &site)
{
    if (awards.empty())
        return 0;
    QPainter painter;
    if (!painter.begin(&device))
        return 0;
    const qreal w = device.width();
    const qreal h = device.height();
    const qreal inset = w / 40;
    int page = 0;
    for (const StandingsEntry &a : awards) {
        if (page++ > 0)
            device.newPage();
        painter.setPen(QPen(Qt::black, inset / 6));
        painter.drawRect(QRectF(inset, inset, w - 2 * inset, h - 2 * inset));
        painter.setPen(QPen(Qt::black, inset / 20));
        painter.drawRect(QRectF(inset * 1.6, inset * 1.6, w - 3.2 * inset, h - 3.2 * inset));

        qreal y = h * 0.13;
        y = centred(painter, device, site.placeLine, textFont(18, true), y);
        const QString unit = site.unitNumber.trimmed().isEmpty()
            ? site.regionName
            : QStringLiteral("OUTPOST# %1 - %2").arg(site.unitNumber.trimmed(), site.regionName);
        y = centred(painter, device, unit, textFont(14), y);
        y += h * 0.05;
        y = centred(
            painter, device, QStringLiteral("Certificate of Achievement"), textFont(30, true, true), y);
        y += h * 0.05;
        y = centred(painter, device, QStringLiteral("awarded to"), textFont(14, false, true), y);
        y += h * 0.02;
        y = centred(painter, device, a.name, textFont(36, true), y);
        if (!a.car.isEmpty())
            y = centred(painter, device, QStringLiteral("Car %1").arg(a.car), textFont(16), y);
        y += h * 0.06;
        y = centred(painter, device, awardTitle(a), textFont(24, true), y);
        y = centred(painter, device, QStringLiteral("Score %1 seconds    %2 mph").arg(a.seconds, a.mph),
            textFont(16), y);
    }
    painter.end();
    return page;
}

Printable printableCertificates(const std::vector<StandingsEntry> &awards, const SiteConfig &site)
{
    Printable p;
    p.title = QStringLiteral("Certificates");
    p.orient = [](QPageLayout &layout) { layout.setOrientation(QPageLayout::Landscape); };
    p.paint = [awards, site](QPagedPaintDevice &device) { return paintCertificates(device, awards, site); };
    return p;
}

} // namespace hb
