#pragma once

#include "event/export/CsvTable.h"
#include "files/DataRoot.h"
#include "files/Result.h"
#include "files/SiteConfig.h"

#include <QStringList>

#include <vector>

namespace hb {

// The racing day as tables for a spreadsheet: the registry, the heat
// schedule, every raced heat's times and the standings. Files not written yet
// give tables with a header row only; one that could not be read is named in
// *notes and its rows are left out.
std::vector<CsvTable> dayTables(const DataRoot &root, const SiteConfig &site, QStringList *notes = nullptr);

// Writes each table as its own CSV file in folder (each file whole or not at
// all). *written gets the paths written; the first failure stops the export.
Status exportDayTables(const DataRoot &root, const SiteConfig &site, const QString &folder,
    QStringList *written = nullptr, QStringList *notes = nullptr);

} // namespace hb
