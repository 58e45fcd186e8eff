#include "event/export/CsvTable.h"

namespace hb {

namespace {
// What a spreadsheet may take for the start of a formula (OWASP's CSV
// injection list): = + - @, a tab or a carriage return first, or = + - @ after
// leading blanks, which some spreadsheets skip.
bool startsAFormula(const QString &cell)
{
    if (cell.isEmpty())
        return false;
    if (cell.front() == u'\t' || cell.front() == u'\r')
        return true;
    qsizetype i = 0;
    while (i < cell.size() && cell[i] == u' ')
        ++i;
    return i < cell.size() && QStringLiteral("=+-@").contains(cell[i]);
}
} // namespace

QString csvCell(const QString &value)
{
    QString cell = value;
    if (startsAFormula(cell))
        cell.prepend(u'\'');
    if (cell.contains(u',') || cell.contains(u'"') || cell.contains(u'\n') || cell.contains(u'\r')) {
        cell.replace(QStringLiteral("\""), QStringLiteral("\"\""));
        cell = u'"' + cell + u'"';
    }
    return cell;
}

QByteArray composeCsv(const CsvTable &table)
{
    QString text;
    auto row = [&text](const QStringList &cells) {
        QStringList written;
        written.reserve(cells.size());
        for (const QString &c : cells)
            written.append(csvCell(c));
        text += written.join(u',') + QStringLiteral("\r\n");
    };
    row(table.header);
    for (const QStringList &r : table.rows)
        row(r);
    return text.toUtf8();
}

Result<QList<QStringList>> parseCsv(const QByteArray &bytes)
{
    const QString text = QString::fromUtf8(bytes);
    QList<QStringList> rows;
    QStringList row;
    QString cell;
    bool quoted = false;
    bool cellStarted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == u'"') {
                if (i + 1 < text.size() && text[i + 1] == u'"') {
                    cell += u'"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                cell += c;
            }
            continue;
        }
        if (c == u'"' && cell.isEmpty()) {
            quoted = true;
            cellStarted = true;
        } else if (c == u',') {
            row.append(cell);
            cell.clear();
            cellStarted = true;
        } else if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            row.append(cell);
            rows.append(row);
            row.clear();
            cell.clear();
            cellStarted = false;
        } else {
            cell += c;
            cellStarted = true;
        }
    }
    if (quoted)
        return Error { QString(), QStringLiteral("a quoted cell is not closed") };
    if (cellStarted || !cell.isEmpty() || !row.isEmpty()) {
        row.append(cell);
        rows.append(row);
    }
    return rows;
}

} // namespace hb
