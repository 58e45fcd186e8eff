#pragma once

#include "event/core/DayWork.h"
#include "files/Result.h"

#include <QString>
#include <QStringList>

namespace hb {

// The racing day as one .xlsx workbook: the registry, the heat schedule and
// every raced heat's times (the CSV export's tables), then a sheet per
// standings table (each group, the overall final, the Open Class, the Turtle
// and the Rabbit), placed as the standings window shows them.
// groupsFinal: the standings pass has run on the Groups 1-4 results.
Status exportDayWorkbook(
    const DayWork &context, bool groupsFinal, const QString &path, QStringList *notes = nullptr);

} // namespace hb
