#include "event/scoring/HeldJournal.h"

#include "files/FileError.h"
#include "files/TextFile.h"

#include <QFile>

namespace hb {

HeldJournal::HeldJournal(QString path)
    : m_path(std::move(path))
{
}

void HeldJournal::take(const QByteArray &bytes, const FileStamp &stamp, bool whole)
{
    m_stamp = stamp;
    m_settled = !whole; // an own append's stamp is Heatboard's own
    m_raw.clear();
    if (whole) {
        m_entries = {};
        m_lines = 0;
        m_error.reset();
        m_endsWithLineEnd = true;
    }
    if (bytes.isEmpty())
        return;
    Result<QList<JournalEntry>> read = parseJournal(bytes, m_path, m_lines + 1);
    m_lines += bytes.count('\n') + (bytes.endsWith('\n') ? 0 : 1);
    m_endsWithLineEnd = bytes.endsWith('\n');
    if (!read) {
        m_error = read.error();
        return;
    }
    for (const JournalEntry &e : *read)
        m_entries.add(e);
}

void HeldJournal::load()
{
    m_loaded = true;
    const FileStamp stamp = fileStamp(m_path);
    const Result<QByteArray> raw = readFileOrEmpty(m_path);
    if (!raw) {
        take({}, stamp, true);
        m_error = raw.error();
        return;
    }
    take(*raw, stamp, true);
    m_settled = stampSettled(m_path, stamp);
    if (!m_settled)
        m_raw = *raw;
}

bool HeldJournal::takeOwnAppend(const FileStamp &now)
{
    const std::optional<OwnWrite> own = ownWriteStillThere(m_path);
    if (m_error || !m_endsWithLineEnd || !own || !(own->stamp == now) || !own->appendedTo
        || !(*own->appendedTo == m_stamp) || now.size != m_stamp.size + own->appendedBytes)
        return false;
    QFile f(m_path);
    if (!f.open(QIODevice::ReadOnly) || !f.seek(m_stamp.size))
        return false;
    const QByteArray added = f.readAll();
    if (added.size() != own->appendedBytes)
        return false;
    take(added, now, false);
    return true;
}

std::optional<QString> HeldJournal::refresh()
{
    const FileStamp now = fileStamp(m_path);
    if (m_loaded && stillAsRead(m_path, now, m_stamp, m_settled, m_raw))
        return std::nullopt;
    if (m_loaded && now != m_stamp && takeOwnAppend(now))
        return std::nullopt;
    const bool byHand = m_loaded && !leftByOwnWrite(m_path, now);
    load();
    if (!byHand)
        return std::nullopt;
    return fileError(m_path,
        now.exists ? QStringLiteral("was changed outside Heatboard; its entries were read again")
                   : QStringLiteral("was removed outside Heatboard; it now holds no entries"))
        .text();
}

Result<const JournalEntries *> HeldJournal::entries()
{
    refresh();
    if (m_error)
        return *m_error;
    return &m_entries;
}

Status HeldJournal::append(const JournalEntry &entry)
{
    const FileStamp before = fileStamp(m_path);
    const QByteArray line = journalLine(entry);
    if (Status s = appendUtf8ToFile(m_path, line); !s) {
        m_loaded = false; // read whole when next asked, whatever the take-back left
        return s;
    }
    // Held as it stands in the file (the line's forms), with nothing read back.
    if (m_loaded && before == m_stamp && !m_error && m_endsWithLineEnd)
        take(line, fileStamp(m_path), false);
    return Status {};
}

} // namespace hb
