/*
 * Lays a report's tables out on pages and paints them on any paged device. Typesetter first
 * measures everything and turns the tables into lists of Ops, one list per page, and only then
 * paints, because each page's header shows the total page count. Measuring and painting go through
 * the same fonts, column widths and cell options, so a height reserved in the first step fits the
 * text drawn in the second. ReportPages owns the report, runs the two steps and keeps where each
 * heading and row landed.
 */
#include "ui/ReportPages.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextOption>

#include <algorithm>
#include <map>
#include <memory>

namespace hb {

namespace {

// Type sizes are in points and the paddings and gap in millimetres, so the layout keeps its
// physical size whatever the device's resolution.
constexpr qreal BodyPoints = 9.5;
constexpr qreal NotePoints = 8.5;
constexpr qreal TitlePoints = 12.5;
constexpr qreal PadXMm = 1.4;
constexpr qreal PadYMm = 0.9;
constexpr qreal TableGapMm = 6;

QFont sans(qreal points, bool bold = false, bool italic = false)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

// Used both to measure a cell and to draw it. If the two differed in wrapping, a row's text could
// need more lines than its height allows.
QTextOption cellOption(bool number)
{
    QTextOption o(Qt::AlignVCenter | (number ? Qt::AlignRight : Qt::AlignLeft));
    o.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return o;
}

// One thing painted on a page.
struct Op {
    // The row is -1 for a heading, and continued marks a title or heading repeated on a later
    // page. The y is filled in when the Op is placed.
    enum Kind { Title, Heading, Row, Empty } kind;
    int table = 0;
    int row = 0;
    qreal y = 0;
    qreal height = 0;
    bool continued = false;
};

// Works in device units on a painter that has already begun, since fonts are measured against its
// device. It keeps references to the painter and the report, so both must outlive it, and
// paginate() must run before its Ops can be painted.
class Typesetter {
public:
    Typesetter(QPainter &painter, QPagedPaintDevice &device, const Report &report, const PageHeading &heading)
        : m_painter(painter)
        , m_report(report)
        , m_mm(device.logicalDpiY() / 25.4)
        , m_width(device.width())
        , m_height(device.height())
        , m_head(painter, heading, report.title, m_width, m_mm)
        , m_bodyTop(m_head.bodyTop())
    {
    }

    // Decides what stands where without drawing anything. There is at least one page, so a report
    // with no tables still gets a header.
    std::vector<std::vector<Op>> paginate()
    {
        std::vector<std::vector<Op>> pages(1);
        qreal y = m_bodyTop;
        const qreal bottom = m_height;
        const qreal bodyHeight = bottom - m_bodyTop;
        auto newPage = [&] {
            pages.emplace_back();
            y = m_bodyTop;
        };
        // Sets the Op at the current height and moves down by its own; the y given by the caller
        // is overwritten.
        auto place = [&](Op op) {
            op.y = y;
            y += op.height;
            pages.back().push_back(op);
        };
        for (int t = 0; t < int(m_report.tables.size()); ++t) {
            const ReportTable &table = m_report.tables[size_t(t)];
            const qreal titleFirst = titleHeight(table, false);
            const qreal titleNext = titleHeight(table, true);
            const qreal head = headingHeight(table);
            // The rows in units that stay together: a block's rows, or one row.
            std::vector<std::pair<int, int>> units; // first row, row count
            std::vector<qreal> unitHeights;
            std::vector<qreal> rowHeights;
            for (int r = 0; r < int(table.rows.size()); ++r) {
                // The limit is the room under a repeated title and heading, so a single row fits
                // on a continuation page. With a body of 1000, a title of 60 and a heading of 40,
                // a row gets at most 900.
                rowHeights.push_back(rowHeight(table, r, bodyHeight - titleNext - head));
                const int block = table.rows[size_t(r)].block;
                // Only neighbouring rows with the same block number are joined, and 0 means no
                // block. Blocks 0, 0, 3, 3, 0 give the units (0,1), (1,1), (2,2) and (4,1).
                if (block != 0 && !units.empty() && table.rows[size_t(units.back().first)].block == block) {
                    ++units.back().second;
                    unitHeights.back() += rowHeights.back();
                } else {
                    units.push_back({ r, 1 });
                    unitHeights.push_back(rowHeights.back());
                }
            }
            const qreal emptyHeight
                = table.rows.empty() ? lineHeight(sans(BodyPoints, false, true)) + 2 * padY() : 0;
            qreal whole = titleFirst + head + emptyHeight;
            for (qreal h : unitHeights)
                whole += h;
            const qreal first = unitHeights.empty() ? emptyHeight : unitHeights.front();
            const bool startsPage = y <= m_bodyTop;
            // A table moves to a new page if it should stay whole and would fit on one, or if its
            // title, heading and first unit don't fit here. With the bottom at 1000 and y at 700,
            // a table 400 high moves when keepTogether is set; otherwise it starts here as long as
            // those first parts need no more than 300. A table already at the top stays, or a
            // blank page would come before it.
            if (!startsPage
                && ((table.keepTogether && whole <= bodyHeight && y + whole > bottom)
                    || y + titleFirst + head + first > bottom))
                newPage();
            place({ Op::Title, t, 0, 0, titleFirst, false });
            place({ Op::Heading, t, -1, 0, head, false });
            if (table.rows.empty())
                place({ Op::Empty, t, 0, 0, emptyHeight, false });
            for (size_t u = 0; u < units.size(); ++u) {
                // The second test leaves a unit that stands right under the repeated title and
                // heading where it is, as another page would give it no more room. The 0.5 absorbs
                // rounding in the sums.
                if (y + unitHeights[u] > bottom && y > m_bodyTop + titleNext + head + 0.5) {
                    newPage();
                    place({ Op::Title, t, 0, 0, titleNext, true });
                    place({ Op::Heading, t, -1, 0, head, true });
                }
                for (int r = units[u].first; r < units[u].first + units[u].second; ++r)
                    place({ Op::Row, t, r, 0, rowHeights[size_t(r)], false });
            }
            // The gap may carry y past the bottom. No page is opened for that here, so the report
            // doesn't end on a blank one; the next table's own test opens it.
            y += TableGapMm * m_mm;
        }
        return pages;
    }

    // Pages are counted from 0 here and from 1 in the printed header.
    void paintHeader(int page, int count) { m_head.paint(page + 1, count); }

    // Draws one Op and, for headings and rows, adds its rectangle to placed. The save and restore
    // keep one Op's font, pen and clip from reaching the next.
    void paintOp(const Op &op, int page, std::vector<PlacedRow> &placed)
    {
        const ReportTable &table = m_report.tables[size_t(op.table)];
        QPainter &p = m_painter;
        p.save();
        switch (op.kind) {
        case Op::Title: {
            const QFont font = sans(TitlePoints, true);
            const QFontMetricsF fm(font, p.device());
            p.setFont(font);
            const QString title = op.continued ? table.title + QStringLiteral(" (continued)") : table.title;
            // Drawing at a point takes the baseline, hence the ascent. The title is cut with an
            // ellipsis to stay on the one line titleHeight() counts for it.
            p.drawText(QPointF(0, op.y + fm.ascent()), fm.elidedText(title, Qt::ElideRight, m_width));
            if (!op.continued && !table.note.isEmpty()) {
                p.setFont(sans(NotePoints, false, true));
                QTextOption o(Qt::AlignLeft | Qt::AlignTop);
                o.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
                p.drawText(QRectF(0, op.y + fm.lineSpacing(), m_width, op.height), table.note, o);
            }
            break;
        }
        case Op::Heading: {
            p.fillRect(QRectF(0, op.y, m_width, op.height), QColor(225, 225, 225));
            p.setFont(sans(BodyPoints, true));
            paintCells(table, table.headings(), op.y, op.height);
            p.setPen(QPen(Qt::black, 0.25 * m_mm));
            p.drawLine(QPointF(0, op.y + op.height), QPointF(m_width, op.y + op.height));
            placed.push_back({ op.table, -1, page, QRectF(0, op.y, m_width, op.height) });
            break;
        }
        case Op::Row: {
            const ReportRow &row = table.rows[size_t(op.row)];
            // Rows of a block share one shade, taken from the block's number, while other rows
            // alternate by position. All rows of block 3 are grey; a row without a block at index
            // 4 is white.
            const int shade = row.block != 0 ? row.block : op.row;
            if (shade % 2 == 1)
                p.fillRect(QRectF(0, op.y, m_width, op.height), QColor(244, 244, 244));
            p.setFont(sans(BodyPoints, row.strong));
            // A row whose height was cut by rowHeight() would otherwise write over what lies below
            // it. The clip ends before the rule is drawn, because the rule sits on the row's edge.
            p.setClipRect(QRectF(0, op.y, m_width, op.height));
            paintCells(table, row.cells, op.y, op.height);
            p.setClipping(false);
            // A darker rule closes a block or a single row, and a lighter one separates rows
            // within a block.
            const bool lastOfBlock = row.block == 0 || size_t(op.row) + 1 >= table.rows.size()
                || table.rows[size_t(op.row) + 1].block != row.block;
            p.setPen(QPen(lastOfBlock ? QColor(120, 120, 120) : QColor(205, 205, 205), 0.12 * m_mm));
            p.drawLine(QPointF(0, op.y + op.height), QPointF(m_width, op.y + op.height));
            placed.push_back({ op.table, op.row, page, QRectF(0, op.y, m_width, op.height) });
            break;
        }
        case Op::Empty: {
            p.setFont(sans(BodyPoints, false, true));
            p.drawText(QRectF(padX(), op.y, m_width - 2 * padX(), op.height),
                Qt::AlignLeft | Qt::AlignVCenter, table.empty);
            break;
        }
        }
        p.restore();
    }

private:
    qreal padX() const { return PadXMm * m_mm; }
    qreal padY() const { return PadYMm * m_mm; }

    qreal lineHeight(const QFont &font) const
    {
        return QFontMetricsF(font, m_painter.device()).lineSpacing();
    }

    // The columns' x and width (inside their padding). A number column is as
    // wide as its widest cell; the text columns share the rest by their
    // shares, each at least as wide as its longest word where the page allows.
    const std::vector<QRectF> &columns(const ReportTable &table) const
    {
        // Widths depend on every row of the table, so they are worked out once and kept under the
        // table's address. The report must therefore not change while the Typesetter lives.
        // References handed out stay valid, as a std::map doesn't move its entries.
        const auto cached = m_columns.find(&table);
        if (cached != m_columns.end())
            return cached->second;
        const size_t n = table.columns.size();
        std::vector<qreal> least(n, 0);
        // Headings and strong rows are bold, so all cells are measured in bold to leave room for
        // them.
        const QFontMetricsF bold(sans(BodyPoints, true), m_painter.device());
        auto widen = [&](size_t c, const QString &cell) {
            for (const QString &word : cell.split(u' ', Qt::SkipEmptyParts))
                least[c] = std::max(least[c], bold.horizontalAdvance(word));
            if (table.columns[c].number)
                least[c] = std::max(least[c], bold.horizontalAdvance(cell));
        };
        for (size_t c = 0; c < n; ++c) {
            widen(c, table.columns[c].heading);
            // A row with fewer cells than columns gives empty strings for the rest.
            for (const ReportRow &r : table.rows)
                widen(c, r.cells.value(qsizetype(c)));
            // Numbers get a little air, so two columns of them never read as one.
            least[c] += 2 * padX() + (table.columns[c].number ? 2.5 * m_mm : 1);
        }
        std::vector<qreal> widths(n, 0);
        qreal room = m_width;
        int shares = 0;
        for (size_t c = 0; c < n; ++c) {
            if (table.columns[c].number) {
                widths[c] = least[c];
                room -= least[c];
            } else {
                shares += std::max(1, table.columns[c].share);
            }
        }
        // Text columns narrower than their longest word take that width first.
        bool settled = false;
        // Each column fixed at its least width leaves less for the others, so the shares are
        // tested again until a pass fixes none. With room 100, shares 1, 1, 2 and least widths 40,
        // 10, 10, the first column's fair 25 is too little and it takes 40. The remaining 60 over
        // 3 shares gives the others 20 and 40.
        while (!settled && shares > 0) {
            settled = true;
            for (size_t c = 0; c < n; ++c) {
                // A width of 0 means not yet decided; a least width can't be 0, since it includes
                // the padding.
                if (table.columns[c].number || widths[c] > 0)
                    continue;
                const qreal fair = room * std::max(1, table.columns[c].share) / shares;
                if (fair < least[c]) {
                    widths[c] = least[c];
                    room -= least[c];
                    shares -= std::max(1, table.columns[c].share);
                    settled = false;
                }
            }
        }
        for (size_t c = 0; c < n; ++c) {
            if (widths[c] == 0)
                widths[c] = shares > 0
                    ? std::max<qreal>(room, 0) * std::max(1, table.columns[c].share) / shares
                    : 0;
        }
        // Too wide for the page after all: every column narrowed alike; cells then wrap anywhere.
        qreal total = 0;
        for (qreal w : widths)
            total += w;
        // Columns totalling 125 on a page 100 wide are scaled by 0.8.
        const qreal scale = total > m_width ? m_width / total : 1.0;
        std::vector<QRectF> out;
        qreal x = 0;
        for (size_t c = 0; c < n; ++c) {
            const qreal w = widths[c] * scale;
            // Only x and width are used from these rectangles; the width stays at 1 or more
            // however narrow the column gets.
            out.push_back(QRectF(x + padX(), 0, std::max<qreal>(w - 2 * padX(), 1), 0));
            x += w;
        }
        return m_columns.emplace(&table, std::move(out)).first->second;
    }

    // The tallest wrapped cell sets the height, with one line as the minimum so that a row of
    // empty cells still shows. The 1e6 leaves the height open while the column's width forces the
    // wrapping.
    qreal cellsHeight(const ReportTable &table, const QStringList &cells, const QFont &font) const
    {
        m_painter.save();
        m_painter.setFont(font);
        const std::vector<QRectF> &cols = columns(table);
        qreal tallest = lineHeight(font);
        for (size_t c = 0; c < cols.size(); ++c) {
            const QRectF r = m_painter.boundingRect(QRectF(0, 0, cols[c].width(), 1e6),
                cells.value(qsizetype(c)), cellOption(table.columns[c].number));
            tallest = std::max(tallest, r.height());
        }
        m_painter.restore();
        return tallest + 2 * padY();
    }

    // A row taller than a page (never in practice) is cut at the page's foot.
    qreal rowHeight(const ReportTable &table, int r, qreal room) const
    {
        const ReportRow &row = table.rows[size_t(r)];
        return std::min(cellsHeight(table, row.cells, sans(BodyPoints, row.strong)), room);
    }

    qreal headingHeight(const ReportTable &table) const
    {
        return cellsHeight(table, table.headings(), sans(BodyPoints, true));
    }

    // Must agree with what paintOp() draws for a title: one line, a little space, and the wrapped
    // note only where the table begins.
    qreal titleHeight(const ReportTable &table, bool continued) const
    {
        qreal h = lineHeight(sans(TitlePoints, true)) + 1.2 * m_mm;
        if (!continued && !table.note.isEmpty()) {
            m_painter.save();
            m_painter.setFont(sans(NotePoints, false, true));
            QTextOption o(Qt::AlignLeft | Qt::AlignTop);
            o.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
            h += m_painter.boundingRect(QRectF(0, 0, m_width, 1e6), table.note, o).height();
            m_painter.restore();
        }
        return h;
    }

    // Takes off the padding that cellsHeight() added, so the text gets the same width and height
    // it was measured with.
    void paintCells(const ReportTable &table, const QStringList &cells, qreal y, qreal height)
    {
        const std::vector<QRectF> &cols = columns(table);
        for (size_t c = 0; c < cols.size(); ++c) {
            const QRectF r(cols[c].x(), y + padY(), cols[c].width(), height - 2 * padY());
            m_painter.drawText(r, cells.value(qsizetype(c)), cellOption(table.columns[c].number));
        }
    }

    QPainter &m_painter;
    const Report &m_report;
    // Device units per millimetre, for example 10 at 254 dpi. Members are initialised in the order
    // declared here, and m_head needs this and m_width, while m_bodyTop needs m_head.
    qreal m_mm;
    qreal m_width;
    qreal m_height;
    PageHead m_head;
    qreal m_bodyTop = 0;
    mutable std::map<const ReportTable *, std::vector<QRectF>> m_columns;
};

} // namespace

ReportPages::ReportPages(Report report, PageHeading heading)
    : m_report(std::move(report))
    , m_heading(std::move(heading))
{
}

// Returns the number of pages, or 0 if the device can't be painted on. The placed rows describe
// the latest call only, and are already cleared when it fails.
int ReportPages::paint(QPagedPaintDevice &device)
{
    m_placed.clear();
    QPainter painter;
    if (!painter.begin(&device))
        return 0;
    Typesetter setter(painter, device, m_report, m_heading);
    const std::vector<std::vector<Op>> pages = setter.paginate();
    const int count = int(pages.size());
    for (int p = 0; p < count; ++p) {
        // The painter's begin() already provides the first page, so a new one is asked for only
        // between pages.
        if (p > 0)
            device.newPage();
        setter.paintHeader(p, count);
        for (const Op &op : pages[size_t(p)])
            setter.paintOp(op, p, m_placed);
    }
    painter.end();
    return count;
}

// The paint function shares ownership of a copy, so it can run after this object is gone. The rows
// it places are recorded in that copy, not here.
Printable ReportPages::printable() const
{
    auto pages = std::make_shared<ReportPages>(*this);
    Printable p;
    p.title = m_report.title;
    const bool landscape = m_report.landscape;
    p.orient = [landscape](QPageLayout &layout) {
        layout.setOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    };
    p.paint = [pages](QPagedPaintDevice &device) { return pages->paint(device); };
    return p;
}

} // namespace hb
