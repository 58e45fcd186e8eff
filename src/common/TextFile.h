#pragma once

#include "common/AtomicFile.h"
#include "common/FileError.h"
#include "common/Result.h"

#include <QByteArray>
#include <QString>

class QDateTime;

namespace hb {

// An empty file in place of whatever was there ("created anew").
Status createEmpty(const QString &path);
// Appends and syncs to disk before returning, so the record is durable once the
// call succeeds. Creates the file when it is missing, and then syncs its folder
// too, so the new file survives a power cut.
Status appendToFile(const QString &path, const QByteArray &bytes);
// Cuts a file back to an earlier size and syncs it: takes back records appended
// since, when a step that wrote them could not finish.
Status truncateFile(const QString &path, qint64 size);
// The whole file, byte for byte. A missing file is an error (callers that
// accept a missing file check fileExists first or use readFileOrEmpty).
Result<QByteArray> readFile(const QString &path);
// The whole file, or empty content when the file does not exist.
Result<QByteArray> readFileOrEmpty(const QString &path);
bool fileExists(const QString &path);
// Copies src over dst (replacing it), atomically.
Status copyFile(const QString &src, const QString &dst);

// Largest file a reader takes in; a bigger one is refused with a plain word
// instead of being read into memory.
constexpr qint64 MaxReadBytes = 64LL * 1024 * 1024;

// The archive copy name: base_mmddyy_hhmmss.old, and for a later copy made
// within the same second base_mmddyy_hhmmss_2.old, _3.old, ...
QString archiveFileName(const QString &base, const QDateTime &when, int copy = 1);

} // namespace hb
