#pragma once

#include <QImage>
#include <QPen>
#include <QRectF>
#include <QString>
#include <QStringList>

class QPainter;

namespace hb {

// What heads every printed page: the site texts, the club's logo (when there
// is one) and the document's title, with "Page n of N".
struct PageHeading {
    QStringList siteLines; // the place first, then the unit and the region
    QImage logo; // null: no logo
};

// Paints that heading at the top of each page, the same on every typeset
// document, and says where the page's body may start under its rule.
class PageHead {
public:
    // width and mm in the painter's device units.
    PageHead(QPainter &painter, const PageHeading &heading, QString title, qreal width, qreal mm);

    qreal bodyTop() const { return m_bodyTop; }
    // page from 1.
    void paint(int page, int count);

private:
    QPainter &m_painter;
    const PageHeading &m_heading;
    QString m_title;
    qreal m_width;
    qreal m_mm;
    QRectF m_logo;
    qreal m_ruleY = 0;
    qreal m_bodyTop = 0;
};

} // namespace hb
