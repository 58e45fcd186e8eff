#pragma once

#include "files/Result.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace hb {

// Qt's PDF writer has no bookmarks (a PDF outline). This adds them to a
// finished PDF as an incremental update: the original bytes stay as they are,
// and a new catalog that names the outline, the outline items, a cross
// reference section and a trailer are appended, as any PDF editor does.

struct OutlineEntry {
    QString title;
    int level = 1; // 1 = top level, 2 = under the last level 1 entry, ...
    int page = 0; // 0-based page index
    qreal topPoints = 0; // where the entry's text starts, in points from the top of its page
};

// pdf: the whole file as a PDF writer left it (one cross reference table and
// trailer, a page tree whose /Kids list the pages in order).
Result<QByteArray> addPdfOutline(
    const QByteArray &pdf, const QList<OutlineEntry> &entries, qreal pageHeightPoints);

} // namespace hb
