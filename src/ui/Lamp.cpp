#include "ui/Lamp.h"

#include <QPainter>

#include <algorithm>

namespace hb {

Lamp::Lamp(const QColor &color, QWidget *parent)
    : QWidget(parent)
    , m_color(color)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

Lamp::Lamp(const QString &objectName, const QString &accessibleName, const QColor &color, QWidget *parent)
    : Lamp(color, parent)
{
    setObjectName(objectName);
    setAccessibleName(accessibleName);
}

void Lamp::setColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    update();
}

QSize Lamp::sizeHint() const
{
    return { 28, 28 };
}

QSize Lamp::minimumSizeHint() const
{
    return { 12, 12 };
}

void Lamp::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A mid-grey rim keeps a dark unlit lamp visible on a black housing.
    const double rim = std::max(1.5, qMin(width(), height()) / 16.0);
    p.setPen(QPen(QColor(128, 128, 128), rim));
    p.setBrush(m_color);
    const double side = qMin(width(), height()) - rim - 1;
    p.drawEllipse(QRectF((width() - side) / 2.0, (height() - side) / 2.0, side, side));
}

} // namespace hb
