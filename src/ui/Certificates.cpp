#include "ui/Certificates.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace hb {

namespace {

QFont textFont(qreal points, bool bold = false, bool italic = false)
{
    QFont f(certificateFontFamily());
    f.setStyleHint(QFont::Serif);
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

// Draws a line centred on x at baseline-free top y; a text too wide for the
// room is set smaller until it fits. Returns the y below it.
qreal centred(QPainter &painter, const QString &text, QFont font, qreal x, qreal y, qreal room)
{
    QFontMetricsF fm(font, painter.device());
    while (fm.horizontalAdvance(text) > room && font.pointSizeF() > 6) {
        font.setPointSizeF(font.pointSizeF() * 0.92);
        fm = QFontMetricsF(font, painter.device());
    }
    painter.setFont(font);
    painter.drawText(QPointF(x - fm.horizontalAdvance(text) / 2, y + fm.ascent()), text);
    return y + fm.lineSpacing();
}

// The same, centred vertically on y too (pre-printed paper's positions).
void centredOn(QPainter &painter, const QString &text, const QFont &font, QPointF at, qreal room)
{
    const QFontMetricsF fm(font, painter.device());
    centred(painter, text, font, at.x(), at.y() - fm.height() / 2, room);
}

// Millimetres from the paper's top left corner to device units on the paint rectangle.
struct PaperMm {
    qreal mm;
    QPointF origin; // the paint rectangle's corner on the paper, in mm
    QPointF operator()(QPointF paper) const { return (paper - origin) * mm; }
};

PaperMm paperOf(QPagedPaintDevice &device)
{
    return { device.logicalDpiX() / 25.4, device.pageLayout().paintRect(QPageLayout::Millimeter).topLeft() };
}

void drawBorder(QPainter &painter, qreal w, qreal h, qreal mm)
{
    const QColor ink(40, 50, 90);
    painter.setPen(QPen(ink, 1.6 * mm));
    painter.drawRect(QRectF(1 * mm, 1 * mm, w - 2 * mm, h - 2 * mm));
    painter.setPen(QPen(ink, 0.35 * mm));
    const qreal in = 4.5 * mm;
    painter.drawRect(QRectF(in, in, w - 2 * in, h - 2 * in));
    // A small diamond in each corner between the two lines.
    for (const QPointF c :
        { QPointF(in, in), QPointF(w - in, in), QPointF(in, h - in), QPointF(w - in, h - in) }) {
        QPainterPath d;
        const qreal s = 2.2 * mm;
        d.moveTo(c + QPointF(0, -s));
        d.lineTo(c + QPointF(s, 0));
        d.lineTo(c + QPointF(0, s));
        d.lineTo(c + QPointF(-s, 0));
        d.closeSubpath();
        painter.fillPath(d, ink);
    }
}

void paintDesigned(QPainter &painter, const Award &a, const CertificateDesign &design, bool border, qreal w,
    qreal h, qreal mm)
{
    if (border)
        drawBorder(painter, w, h, mm);
    const qreal room = w - 30 * mm;
    const qreal cx = w / 2;
    qreal y = border ? 12 * mm : 4 * mm;
    if (!design.logo.isNull()) {
        QSizeF size = design.logo.size();
        size.scale(60 * mm, 24 * mm, Qt::KeepAspectRatio);
        painter.drawImage(QRectF(QPointF(cx - size.width() / 2, y), size), design.logo);
        y += size.height() + 3 * mm;
    }
    painter.setPen(QColor(40, 50, 90));
    if (!design.event.isEmpty())
        y = centred(painter, design.event, textFont(20, true), cx, y, room);
    if (!design.subtitle.isEmpty())
        y = centred(painter, design.subtitle, textFont(13), cx, y, room);
    y += 8 * mm;
    y = centred(
        painter, QStringLiteral("Certificate of Achievement"), textFont(30, false, true), cx, y, room);
    y += 5 * mm;
    painter.setPen(Qt::black);
    y = centred(painter, a.title, textFont(44, true), cx, y, room);
    y = centred(painter, a.of, textFont(22), cx, y, room);
    y += 8 * mm;
    y = centred(painter, QStringLiteral("awarded to"), textFont(13, false, true), cx, y, room);
    y += 1 * mm;
    y = centred(painter, a.name, textFont(36, true), cx, y, room);
    y += 1 * mm;
    QStringList details;
    if (!a.car.isEmpty())
        details << QStringLiteral("Car %1").arg(a.car);
    if (!a.score.isEmpty())
        details << QStringLiteral("%1 seconds").arg(a.score);
    if (!a.speed.isEmpty())
        details << QStringLiteral("%1 mph").arg(a.speed);
    centred(painter, details.join(QStringLiteral("    \u00b7    ")), textFont(15), cx, y, room);

    // The foot: the date on the left, a line to sign on the right.
    const qreal footY = h - (border ? 26 : 18) * mm;
    const qreal lineWidth = 75 * mm;
    const qreal leftX = w * 0.25;
    const qreal rightX = w * 0.75;
    painter.setPen(QPen(Qt::black, 0.3 * mm));
    painter.drawLine(QPointF(rightX - lineWidth / 2, footY), QPointF(rightX + lineWidth / 2, footY));
    painter.drawLine(QPointF(leftX - lineWidth / 2, footY), QPointF(leftX + lineWidth / 2, footY));
    const QFont small = textFont(11, false, true);
    centred(painter, design.date, textFont(13), leftX,
        footY - QFontMetricsF(textFont(13), painter.device()).lineSpacing(), lineWidth);
    centred(painter, QStringLiteral("Date"), small, leftX, footY + 1 * mm, lineWidth);
    centred(painter, QStringLiteral("Race official"), small, rightX, footY + 1 * mm, lineWidth);
}

QString fieldText(CertificateField f, const Award &a, const CertificateDesign &design)
{
    switch (f) {
    case CertificateField::Award: return a.caption();
    case CertificateField::Name: return a.name;
    case CertificateField::Car: return a.car.isEmpty() ? QString() : QStringLiteral("Car %1").arg(a.car);
    case CertificateField::Event: return design.event;
    default: return design.date;
    }
}

QFont fieldFont(CertificateField f)
{
    switch (f) {
    case CertificateField::Award: return textFont(30, true);
    case CertificateField::Name: return textFont(32, true);
    default: return textFont(16);
    }
}

void paintPrePrinted(QPainter &painter, const Award &a, const CertificateDesign &design, const PaperMm &paper)
{
    for (int f = 0; f < CertificateFieldCount; ++f) {
        const auto field = CertificateField(f);
        const QString text = fieldText(field, a, design);
        if (!text.isEmpty())
            centredOn(
                painter, text, fieldFont(field), paper(design.settings.position(field)), 200 * paper.mm);
    }
}

Printable landscape(const QString &title, std::function<int(QPagedPaintDevice &)> paint)
{
    Printable p;
    p.title = title;
    p.orient = [](QPageLayout &layout) { layout.setOrientation(QPageLayout::Landscape); };
    p.paint = std::move(paint);
    return p;
}

} // namespace

QString certificateFontFamily()
{
    return QStringLiteral("Caladea");
}

int paintCertificates(
    QPagedPaintDevice &device, const std::vector<Award> &awards, const CertificateDesign &design)
{
    if (awards.empty())
        return 0;
    QPainter painter;
    if (!painter.begin(&device))
        return 0;
    const qreal w = device.width();
    const qreal h = device.height();
    const PaperMm paper = paperOf(device);
    int page = 0;
    for (const Award &a : awards) {
        if (page++ > 0)
            device.newPage();
        painter.save();
        switch (design.settings.style) {
        case CertificateStyle::PrePrinted: paintPrePrinted(painter, a, design, paper); break;
        case CertificateStyle::Plain: paintDesigned(painter, a, design, false, w, h, paper.mm); break;
        default: paintDesigned(painter, a, design, true, w, h, paper.mm); break;
        }
        painter.restore();
    }
    painter.end();
    return page;
}

Printable printableCertificates(const std::vector<Award> &awards, const CertificateDesign &design)
{
    return landscape(QStringLiteral("Certificates"),
        [awards, design](QPagedPaintDevice &device) { return paintCertificates(device, awards, design); });
}

int paintCalibration(QPagedPaintDevice &device, const CertificateDesign &design)
{
    QPainter painter;
    if (!painter.begin(&device))
        return 0;
    const PaperMm paper = paperOf(device);
    const qreal w = device.width();
    const qreal h = device.height();
    const QFont small(QStringLiteral("DejaVu Sans"), 7);
    painter.setFont(small);
    painter.setPen(QPen(Qt::black, 0.15 * paper.mm));
    // A scale every 10 mm along the top and the left, counted from the paper's edge.
    for (int mm = int(std::ceil(paper.origin.x() / 10)) * 10; paper(QPointF(mm, 0)).x() <= w; mm += 10) {
        const qreal x = paper(QPointF(mm, 0)).x();
        painter.drawLine(QPointF(x, 0), QPointF(x, 3 * paper.mm));
        painter.drawText(QPointF(x + 0.5 * paper.mm, 6 * paper.mm), QString::number(mm));
    }
    // The left scale starts below the top one.
    for (int mm = int(std::ceil((paper.origin.y() + 10) / 10)) * 10; paper(QPointF(0, mm)).y() <= h;
         mm += 10) {
        const qreal y = paper(QPointF(0, mm)).y();
        painter.drawLine(QPointF(0, y), QPointF(3 * paper.mm, y));
        painter.drawText(QPointF(4 * paper.mm, y + 1 * paper.mm), QString::number(mm));
    }
    for (int f = 0; f < CertificateFieldCount; ++f) {
        const auto field = CertificateField(f);
        const QPointF mmAt = design.settings.position(field);
        const QPointF at = paper(mmAt);
        painter.setPen(QPen(Qt::black, 0.2 * paper.mm));
        painter.drawLine(at - QPointF(8 * paper.mm, 0), at + QPointF(8 * paper.mm, 0));
        painter.drawLine(at - QPointF(0, 4 * paper.mm), at + QPointF(0, 4 * paper.mm));
        painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 8));
        painter.drawText(at + QPointF(9 * paper.mm, -1 * paper.mm),
            QStringLiteral("%1 (%2 mm, %3 mm)").arg(fieldName(field)).arg(mmAt.x()).arg(mmAt.y()));
    }
    painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    painter.drawText(QRectF(10 * paper.mm, h - 20 * paper.mm, w - 20 * paper.mm, 18 * paper.mm),
        Qt::AlignCenter | Qt::TextWordWrap,
        QStringLiteral(
            "Calibration: hold this page over a pre-printed certificate against the light. Each cross "
            "is where that text is centred; the scales count millimetres from the paper's edges."));
    painter.end();
    return 1;
}

Printable printableCalibration(const CertificateDesign &design)
{
    return landscape(QStringLiteral("Certificate calibration"),
        [design](QPagedPaintDevice &device) { return paintCalibration(device, design); });
}

} // namespace hb
