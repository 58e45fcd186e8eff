#pragma once

#include <QString>
#include <QStringList>

class QPagedPaintDevice;
class QPageLayout;

namespace hb {

// A text to print: a data file, the lane sheets, the standings. Each page
// gets a heading with the event's site texts, the title and "Page n of N".
struct PrintedText {
    QString title;
    QStringList lines;
};

// The print layout, the same on paper and in a PDF: a fixed-width font as
// large as 10 points, made smaller (down to 6) until the widest line fits the
// page's width; a line still too wide goes on over the next lines of the page,
// so no character is ever cut at the page's edge.
class TextPageLayout {
public:
    static constexpr qreal LargestPoints = 10;
    static constexpr qreal SmallestPoints = 6;
    // A text whose widest line does not fit a portrait page at this size is
    // laid out on a landscape one (the lane sheets are 101 characters wide).
    static constexpr qreal ReadablePoints = 9;

    // Turns the layout to landscape when the text needs it, and to portrait
    // otherwise.
    static void chooseOrientation(QPageLayout &layout, const PrintedText &text);

    // Paints every page; the device's pages are the layout's. Returns the
    // number of pages, 0 when the device could not be painted on.
    static int paint(QPagedPaintDevice &device, const PrintedText &text, const QString &siteLine);
};

// The site texts for the page headings: place, unit and region.
QString siteHeading(const QString &place, const QString &unit, const QString &region);

} // namespace hb
