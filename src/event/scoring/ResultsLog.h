#pragma once

#include "event/heat/HeatOutcome.h"
#include "files/DataRoot.h"
#include "files/Result.h"

#include <QByteArray>
#include <QDateTime>

namespace hb {

// The results log data/RaceResults/raceresults.dat.
QString resultsLogPath(const DataRoot &root);

// The column line under every section header.
QString resultsLogColumnLine();
// An empty line, the header text with date, three blanks and time, the column line.
QByteArray composeSectionHeader(const QString &headerText, const QDateTime &when);
// One heat row: nine fields in print zones of 14.
QByteArray composeHeatRow(const HeatOutcome &heat);

Status appendSectionHeader(const DataRoot &root, const QString &headerText, const QDateTime &when);
Status appendHeatRow(const DataRoot &root, const HeatOutcome &heat);

} // namespace hb
