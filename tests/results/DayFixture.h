#pragma once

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

} // namespace hb::test
