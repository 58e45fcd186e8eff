#pragma once

#include "files/Result.h"

#include <QString>

#include <functional>

class QPageLayout;
class QPagedPaintDevice;
class QPrintPreviewDialog;
class QWidget;

namespace hb {

struct PrintedText;

// Pages Heatboard prints: the same painting goes to a printer, to the print
// preview and to a PDF, so what is saved is what is printed.
struct Printable {
    QString title; // the document's name, and the PDF's suggested file name
    std::function<void(QPageLayout &)> orient; // turns the page as the pages want it
    std::function<int(QPagedPaintDevice &)> paint; // the number of pages painted; 0 on failure
};

Printable printableText(const PrintedText &text, const QString &siteLine);

// The page size the official's locale uses: Letter in the United States, A4 elsewhere.
int defaultPageSizeId();

// The print preview; its Print button opens the print dialog. Not modal: it
// is deleted when closed.
QPrintPreviewDialog *openPrintPreview(QWidget *parent, const Printable &printable);

// Writes the pages as a PDF, whole or not at all.
Status writePdf(const QString &path, const Printable &printable, int pageSizeId = -1);

// Asks where to save the PDF (FileChoice) and saves it there. Returns what to
// tell the official: where it went, or why not; empty when cancelled.
QString savePdfAsked(QWidget *parent, const Printable &printable);

} // namespace hb
