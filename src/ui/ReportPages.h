#pragma once

#include "event/report/ReportTable.h"
#include "ui/PageHead.h"
#include "ui/Printable.h"

#include <QImage>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <vector>

class QPagedPaintDevice;

namespace hb {

// Where the layout put a row: its table, its row (-1 for the column headings),
// its page (from 0) and its rectangle on that page, in device units.
struct PlacedRow {
    int table = 0;
    int row = 0;
    int page = 0;
    QRectF rect;
};

// Typeset tables, the same on the printer, in the preview and in a PDF: a
// table's title and its column headings on every page it runs over, each row
// whole on one page (a row's cells wrap inside their columns; a heat's lanes
// and a table marked keepTogether stay on one page where they fit).
class ReportPages {
public:
    ReportPages(Report report, PageHeading heading);

    // Paints every page; returns how many, 0 when the device could not be painted on.
    int paint(QPagedPaintDevice &device);
    // Where the last paint put each row.
    const std::vector<PlacedRow> &placed() const { return m_placed; }

    Printable printable() const;

private:
    Report m_report;
    PageHeading m_heading;
    std::vector<PlacedRow> m_placed;
};

} // namespace hb
