#include "event/export/XlsxWorkbook.h"

#include "files/AtomicFile.h"
#include "files/FileError.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <algorithm>

namespace hb {

namespace {

constexpr int SheetNameLength = 31;

QString sheetName(const QString &wanted, QSet<QString> &taken)
{
    QString name = wanted;
    static const QRegularExpression invalid(QStringLiteral("[\\[\\]:*?/\\\\]"));
    name.replace(invalid, QStringLiteral(" "));
    name = name.trimmed().left(SheetNameLength);
    if (name.isEmpty())
        name = QStringLiteral("Sheet");
    QString unique = name;
    for (int n = 2; taken.contains(unique.toLower()); ++n) {
        const QString suffix = QStringLiteral(" (%1)").arg(n);
        unique = name.left(SheetNameLength - suffix.size()) + suffix;
    }
    taken.insert(unique.toLower());
    return unique;
}

// A cell that is wholly a decimal number: "2.50", "12", "-3". One with a
// leading zero ("007", a car number as typed) stays text, so it reads as typed.
bool isNumber(const QString &cell, double *value)
{
    static const QRegularExpression number(QStringLiteral("^-?(0|[1-9]\\d*)(\\.\\d+)?$"));
    if (!number.match(cell.trimmed()).hasMatch())
        return false;
    *value = cell.trimmed().toDouble();
    return true;
}

} // namespace

WorkbookSheet sheetOf(const QString &name, const CsvTable &table)
{
    return { name, table.header, table.rows, table.numberColumns };
}

WorkbookSheet sheetOf(const ReportTable &table)
{
    WorkbookSheet sheet { table.title, table.headings(), {}, {} };
    for (qsizetype c = 0; c < qsizetype(table.columns.size()); ++c) {
        if (table.columns[size_t(c)].number)
            sheet.numberColumns << c;
    }
    for (const ReportRow &r : table.rows)
        sheet.rows << r.cells;
    return sheet;
}

Status writeWorkbook(const QString &path, const std::vector<WorkbookSheet> &sheets)
{
    const QString shown = QDir::toNativeSeparators(path);
    QTemporaryDir scratch;
    if (!scratch.isValid())
        return Error { shown, QStringLiteral("no room for the workbook in the temporary folder") };
    const QByteArray scratchPath = QFile::encodeName(scratch.filePath(QStringLiteral("workbook.xlsx")));
    lxw_workbook *book = workbook_new(scratchPath.constData());
    if (!book)
        return Error { shown, QStringLiteral("the workbook could not be started") };
    lxw_format *bold = workbook_add_format(book);
    format_set_bold(bold);
    QSet<QString> taken;
    for (const WorkbookSheet &s : sheets) {
        const QByteArray name = sheetName(s.name, taken).toUtf8();
        lxw_worksheet *sheet = workbook_add_worksheet(book, name.constData());
        if (!sheet)
            continue;
        for (qsizetype c = 0; c < s.header.size(); ++c)
            worksheet_write_string(sheet, 0, lxw_col_t(c), s.header[c].toUtf8().constData(), bold);
        for (qsizetype r = 0; r < s.rows.size(); ++r) {
            const QStringList &cells = s.rows[r];
            for (qsizetype c = 0; c < cells.size(); ++c) {
                const lxw_row_t row = lxw_row_t(r + 1);
                double value = 0;
                if (cells[c].isEmpty())
                    continue;
                if (s.numberColumns.contains(c) && isNumber(cells[c], &value))
                    worksheet_write_number(sheet, row, lxw_col_t(c), value, nullptr);
                else
                    worksheet_write_string(sheet, row, lxw_col_t(c), cells[c].toUtf8().constData(), nullptr);
            }
        }
        for (qsizetype c = 0; c < s.header.size(); ++c) {
            qsizetype widest = s.header[c].size();
            for (const QStringList &cells : s.rows)
                widest = std::max(widest, cells.value(c).size());
            worksheet_set_column(
                sheet, lxw_col_t(c), lxw_col_t(c), double(std::min<qsizetype>(widest + 2, 60)), nullptr);
        }
        worksheet_freeze_panes(sheet, 1, 0);
    }
    const lxw_error closed = workbook_close(book);
    if (closed != LXW_NO_ERROR)
        return Error { shown,
            QStringLiteral("the workbook could not be written (%1)")
                .arg(QString::fromUtf8(lxw_strerror(closed))) };
    QFile written(QFile::decodeName(scratchPath));
    if (!written.open(QIODevice::ReadOnly))
        return Error { shown, QStringLiteral("the workbook written could not be read back") };
    return writeFileAtomic(path, written.readAll());
}

} // namespace hb
