#pragma once

#include "files/Result.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace hb {

// A table for a spreadsheet: a header row and rows of cells, saved as CSV
// (UTF-8, CR LF, cells quoted where RFC 4180 asks for it).
struct CsvTable {
    QString fileName;
    QStringList header;
    QList<QStringList> rows;
    // The columns whose cells a spreadsheet takes as numbers (a workbook writes them so).
    QList<qsizetype> numberColumns;
};

// A cell as written: one beginning with =, +, - or @ (after any blanks), a tab
// or a carriage return gets a leading ' so a spreadsheet never runs a racer's
// name as a formula; one holding a comma, a quote or a line end is quoted, its
// quotes doubled.
QString csvCell(const QString &value);
QByteArray composeCsv(const CsvTable &table);

// The rows of CSV text (the header row first), as RFC 4180 reads them. A
// quote left open is an error.
Result<QList<QStringList>> parseCsv(const QByteArray &bytes);

} // namespace hb
