#include "event/export/DayWorkbook.h"

#include "event/export/DayTables.h"
#include "event/export/XlsxWorkbook.h"
#include "event/report/DayReports.h"
#include "event/report/DayResults.h"
#include "event/report/ProvisionalStandings.h"

namespace hb {

Status exportDayWorkbook(const DayWork &context, bool groupsFinal, const QString &path, QStringList *notes)
{
    const std::vector<CsvTable> tables = dayTables(context.root, context.site, notes);
    const QString names[]
        = { QStringLiteral("Registry"), QStringLiteral("Heat schedule"), QStringLiteral("Heat times") };
    std::vector<WorkbookSheet> sheets;
    for (size_t t = 0; t < 3 && t < tables.size(); ++t)
        sheets.push_back(sheetOf(names[t], tables[t]));
    const Standings standings = dayStandings(context, groupsFinal);
    for (const ReportTable &t : standingsReport(standings).tables)
        sheets.push_back(sheetOf(t));
    if (notes)
        *notes << standings.problems;
    return writeWorkbook(path, sheets);
}

} // namespace hb
