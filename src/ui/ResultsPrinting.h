#pragma once

#include "event/AppContext.h"
#include "ui/Printable.h"
#include "ui/PrintedText.h"

#include <QString>

class QWidget;

namespace hb {

// The texts Heatboard prints, read from the files as the day wrote them.
// A file missing or unreadable prints a line saying so instead.
PrintedText laneSheetsText(const DataRoot &root); // Groups 1-4, then the Open Class
PrintedText standingsText(const DataRoot &root); // Groups 1-4, overall, Open Class
PrintedText resultsLogText(const DataRoot &root);

QString siteHeading(const SiteConfig &site);

// The certificates of every award the standings files name. Each
// returns what to tell the official: "No awards yet: ..." when the standings
// name nobody, where the PDF went, or why not; empty otherwise.
QString printCertificates(QWidget *parent, const AppContext &context);
QString saveCertificatesPdf(QWidget *parent, const AppContext &context);

} // namespace hb
