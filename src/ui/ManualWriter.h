#pragma once

#include "files/DataRoot.h"
#include "files/Result.h"

#include <QByteArray>
#include <QString>

namespace hb {

// The user manual the main menu's "User Manual" icon opens. Its Markdown text
// and pictures are built into the program, so an installed copy needs no
// source tree to produce it.

// <root>/Docs/Heatboard_Manual.pdf
QString manualPdfPath(const DataRoot &root);

// The manual's Markdown text as built in.
QByteArray manualMarkdown();

// Where the manual goes when the data folder cannot be written (a read-only
// folder, one shared from another PC): the user's cache folder,
// <cache>/heatboard/Heatboard_Manual-<version>.pdf (~/.cache unless
// XDG_CACHE_HOME says otherwise). Named by version, so an upgrade brings its
// own manual. Never a folder beside the program, which may be /usr. Empty
// without a home folder or XDG_CACHE_HOME: then there is nowhere to write it.
QString manualCachePath();

// The manual laid out on A4 pages as PDF bytes.
Result<QByteArray> renderManualPdf();

// Writes the manual to path, replacing what is there (atomically).
Status writeManualPdf(const QString &path);

// Writes the manual when the file is missing. An existing file is left alone:
// a site may have put its own manual there.
Status writeManualIfMissing(const DataRoot &root);
Status writeManualIfMissing(const QString &path);

} // namespace hb
