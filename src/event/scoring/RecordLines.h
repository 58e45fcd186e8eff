#pragma once

#include "files/Result.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace hb {

// The records of a written-record file, one line each, every field as text.
// Blank lines are passed over. A line that does not hold exactly `fields`
// fields, or holds an unterminated quote, makes the whole file an error naming
// the line, so a damaged file is never half used.
Result<QList<QStringList>> readRecordLines(const QString &path, int fields);
// The same, but a missing file has no records.
Result<QList<QStringList>> readRecordLinesOrNone(const QString &path, int fields);
// The same over bytes already read; `path` only names the file in messages.
Result<QList<QStringList>> parseRecordLines(const QByteArray &bytes, const QString &path, int fields);

} // namespace hb
