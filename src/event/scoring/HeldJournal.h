#pragma once

#include "event/core/ResultsJournal.h"
#include "files/OwnWrites.h"
#include "files/Result.h"

#include <QString>

#include <optional>

namespace hb {

// The results journal held in memory: read whole when first asked for; then
// only the lines Heatboard adds (its own appends, which the file notes tell
// apart, are taken without reading the file whole); read whole again, with
// words naming it, when anybody else changed the file.
class HeldJournal {
public:
    explicit HeldJournal(QString path);

    const QString &path() const { return m_path; }

    // Brings the entries up to date with the file; the words for the official
    // when it was changed outside Heatboard since we last read or wrote it.
    std::optional<QString> refresh();

    // Every entry, oldest first (refresh first). An error when the file cannot
    // be read or holds a damaged line.
    Result<const JournalEntries *> entries();

    // Adds the entry's line to the file (on disk before it returns) and to memory.
    Status append(const JournalEntry &entry);

private:
    void load();
    void take(const QByteArray &bytes, const FileStamp &stamp, bool whole);
    bool takeOwnAppend(const FileStamp &now);

    QString m_path;
    bool m_loaded = false;
    FileStamp m_stamp;
    // Until the stamp tells a later write apart (see stampSettled), the bytes
    // as read are compared at each look.
    bool m_settled = false;
    QByteArray m_raw;
    qsizetype m_lines = 0; // lines held, to name a damaged one by its number
    bool m_endsWithLineEnd = true; // else an added line would join the last one
    JournalEntries m_entries;
    std::optional<Error> m_error;
};

} // namespace hb
