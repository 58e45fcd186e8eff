#pragma once

#include "files/AtomicFile.h"
#include "files/FileError.h"
#include "files/Result.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class QDateTime;

namespace hb {

// An empty file in place of whatever was there ("created anew").
Status createEmpty(const QString &path);
// Appends and syncs to disk before returning, so the record is durable once the
// call succeeds. Creates the file when it is missing, and then syncs its folder
// too, so the new file survives a power cut. Bytes beyond ASCII are never added
// to a file a text editor saved as UTF-8: the file is first rewritten in the
// files' own form, and what to tell the official of that goes to notices.
Status appendToFile(const QString &path, const QByteArray &bytes, QStringList *notices = nullptr);
// The same for Heatboard's own UTF-8 files: the bytes go in as they are.
Status appendUtf8ToFile(const QString &path, const QByteArray &bytes);
// Rewrites a file a text editor saved as UTF-8 in the files' own form, and
// says so in notices; any other file is left as it is. A file holding a
// character the files cannot hold is an error that names it.
Status putInSingleByteForm(const QString &path, QStringList *notices);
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

// A data file as its readers take it: in the files' single-byte form, without
// a byte-order mark. A file a text editor saved as UTF-8 is rewritten whole in
// that form (so nothing added later mixes the two) and notice says so, once;
// one holding a character the files cannot hold is an error that names it.
struct TextContent {
    QByteArray bytes;
    QString notice; // what the official should be told, in plain words; usually empty
};
Result<TextContent> readTextFile(const QString &path);
// The same; a missing file has no content.
Result<TextContent> readTextFileOrEmpty(const QString &path);
// The same for bytes already read raw from path.
Result<TextContent> textContent(const QString &path, const QByteArray &raw);

// Largest file a reader takes in; a bigger one is refused with a plain word
// instead of being read into memory.
constexpr qint64 MaxReadBytes = 64LL * 1024 * 1024;

// The archive copy name: base_mmddyy_hhmmss.old, and for a later copy made
// within the same second base_mmddyy_hhmmss_2.old, _3.old, ...
QString archiveFileName(const QString &base, const QDateTime &when, int copy = 1);

} // namespace hb
