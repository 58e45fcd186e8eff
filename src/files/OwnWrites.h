#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace hb {

// What the file system says of a file: enough to see that someone else wrote
// it since we last did (a hand edit in a text editor, which renames a new file
// into place or rewrites it in place).
struct FileStamp {
    bool exists = false;
    qint64 size = 0;
    qint64 modifiedNs = 0;
    quint64 inode = 0;
    quint64 device = 0;

    friend bool operator==(const FileStamp &, const FileStamp &) = default;
};

FileStamp fileStamp(const QString &path);

// The file as Heatboard's own last write of it left it.
struct OwnWrite {
    FileStamp stamp;
    // The whole content when the write was a whole-file rewrite of a small file
    // (shared with the writer's buffer, so keeping it costs no copy); empty otherwise.
    std::optional<QByteArray> bytes;
    // Every byte of the file is ASCII, so it needs no change of character set
    // (known for appended files; for rewritten ones, isAscii reads the bytes kept).
    bool ascii = false;
    // For an append: the stamp the file had just before it and how many bytes
    // were added (a reader holding the file as it stood then reads only those).
    std::optional<FileStamp> appendedTo;
    qint64 appendedBytes = 0;
    bool isAscii() const;
};

// Told by the writers (the atomic writer, appends, take-backs) after each write.
void noteRewritten(const QString &path, const QByteArray &bytes);
// stampBefore: the file's stamp before the append (a file nobody touched since
// our last write keeps what we know of its content).
void noteAppended(const QString &path, const FileStamp &stampBefore, const QByteArray &appended);
void noteChangedByUs(const QString &path);

// Our own last write of path, when the file still stands as it left it.
std::optional<OwnWrite> ownWriteStillThere(const QString &path);
// Whether stamp is the one our own last write of path left.
bool leftByOwnWrite(const QString &path, const FileStamp &stamp);

// A write in a later clock tick than the file's stamp gets a later stamp: so a
// stamp that is a few ticks old, or our own, tells every later write apart.
// Until then only the file's bytes can tell a write in the same tick.
bool stampSettled(const QString &path, const FileStamp &stamp);

// Whether a file held at stamp `read` still stands as it was read at `now`:
// the same settled stamp, or, while the stamp is too fresh to trust, the same
// bytes as `raw` (kept for it). Settles the stamp once it can be trusted, and
// then lets the kept bytes go.
bool stillAsRead(
    const QString &path, const FileStamp &now, const FileStamp &read, bool &settled, QByteArray &raw);

bool beyondAscii(const QByteArray &bytes);

} // namespace hb
