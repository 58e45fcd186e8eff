#pragma once

#include "event/export/CsvTable.h"
#include "event/report/ReportTable.h"
#include "files/Result.h"

#include <QString>

#include <vector>

namespace hb {

// One sheet of a workbook: a header row, then the rows.
struct WorkbookSheet {
    QString name; // made a valid, unique sheet name when written (at most 31 characters)
    QStringList header;
    QList<QStringList> rows;
    QList<qsizetype> numberColumns; // cells of these columns that read as a number are numbers
};

WorkbookSheet sheetOf(const QString &name, const CsvTable &table);
WorkbookSheet sheetOf(const ReportTable &table);

// Writes the sheets as an .xlsx workbook, whole or not at all. Every cell is a
// text or a number, never a formula: a racer's name starting with "=" stays text.
Status writeWorkbook(const QString &path, const std::vector<WorkbookSheet> &sheets);

} // namespace hb
