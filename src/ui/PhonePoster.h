#pragma once

#include "ui/Printable.h"

#include <QString>

class QPagedPaintDevice;

namespace hb {

// An A4 poster for the hall's walls: the QR code of the results page, its
// address in words and how to open it.
bool paintPhonePoster(QPagedPaintDevice &device, const QString &url, const QString &siteTitle);
// The same, for the print preview and Save as PDF.
Printable phonePosterPrintable(const QString &url, const QString &siteTitle);

} // namespace hb
