/*
 * Paints a centred text by placing ready-made character images side by side. paintEvent() measures
 * the text through glyph(), which draws a character on first use and keeps it, then places the
 * same images in a second pass. changeEvent() and a new pixel ratio empty the store, since its key
 * holds neither font nor ratio.
 */
#include "ui/LaneTimeBox.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

#include <cmath>

namespace hb {

namespace {
// As a line edit places its text: 2 pixels in from the sides, 1 from the top.
constexpr int HorizontalMargin = 2;
} // namespace

LaneTimeBox::LaneTimeBox(QWidget *parent)
    : QLineEdit(parent)
{
}

void LaneTimeBox::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange
        || event->type() == QEvent::StyleChange)
        m_glyphs.clear();
    QLineEdit::changeEvent(event);
}

const LaneTimeBox::Glyph &LaneTimeBox::glyph(QChar c, const QColor &ink)
{
    // The character fills the upper 32 bits and the ink's ARGB value the lower: "3" (0x33) in
    // opaque black gives 0x33FF000000.
    const quint64 key = (quint64(c.unicode()) << 32) | ink.rgba();
    if (auto it = m_glyphs.constFind(key); it != m_glyphs.cend())
        return *it;
    const QFontMetricsF fm(font());
    Glyph g;
    g.advance = int(std::lround(fm.horizontalAdvance(c)));
    // The image is a line height wider than the advance, so strokes reaching past it are not cut
    // off. Its transparent ground lets neighbours overlap without erasing each other.
    const QSize size(
        qMax(1, int(std::ceil(fm.horizontalAdvance(c) + fm.height()))), qMax(1, int(std::ceil(fm.height()))));
    g.image = QImage(size * m_ratio, QImage::Format_ARGB32_Premultiplied);
    g.image.setDevicePixelRatio(m_ratio);
    g.image.fill(Qt::transparent);
    QPainter p(&g.image);
    p.setFont(font());
    p.setPen(ink);
    p.drawText(QPointF(0, fm.ascent()), QString(c));
    // The reference points into the hash, and a later insert can make it invalid, so use it before
    // asking for another new glyph.
    return *m_glyphs.insert(key, g);
}

void LaneTimeBox::paintEvent(QPaintEvent *event)
{
    const QString shown = text();
    if (shown.isEmpty() || hasFocus() || hasSelectedText() || echoMode() != Normal
        || (alignment() & Qt::AlignHorizontal_Mask) != Qt::AlignHCenter) {
        QLineEdit::paintEvent(event);
        return;
    }
    // Has to run before any glyph() call: m_ratio starts at 0, which would give an image of no
    // size.
    if (m_ratio != devicePixelRatioF()) {
        m_glyphs.clear();
        m_ratio = devicePixelRatioF();
    }
    QPainter p(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &p, this);
    const QRect r
        = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this).marginsRemoved(textMargins());
    p.setClipRect(r);
    const QFontMetrics fm = fontMetrics();
    const QColor ink = palette().color(QPalette::Text);
    int width = 0;
    for (QChar c : shown)
        width += glyph(c, ink).advance;
    const int lineWidth = r.width() - 2 * HorizontalMargin;
    // With r 200 wide and a text of 120, lineWidth is 196 and the text starts 2 + 38 = 40 pixels
    // in.
    int x = r.x() + HorizontalMargin + (lineWidth - width) / 2;
    const int y = r.y() + (r.height() - fm.height() + 1) / 2;
    for (QChar c : shown) {
        const Glyph &g = glyph(c, ink);
        p.drawImage(QPoint(x, y), g.image);
        x += g.advance;
    }
}

} // namespace hb
