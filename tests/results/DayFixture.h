#pragma once

#include "event/AppContext.h"
#include "files/DataFiles.h"
#include "support/TestRoot.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

namespace hb::test {

// The files of a whole raced day (tests/data/day/end) in a fresh data root.
inline void copyRacedDay(const TestRoot &root)
{
    const QString from = fixturePath(QStringLiteral("day/end"));
    for (QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QString path = it.next();
        root.write(QDir(from).relativeFilePath(path),
            fixture(QStringLiteral("day/end/") + QDir(from).relativeFilePath(path)));
    }
}

// The context of a program started on that day: its site texts and group names.
inline AppContext racedDayContext(const TestRoot &root)
{
    AppContext context;
    context.root = root.root();
    context.site = readSiteConfig(root.root().data(files::siteSettings));
    takeSiteSettings(context.state, context.site);
    return context;
}

} // namespace hb::test
