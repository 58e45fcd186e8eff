#include "event/scoring/HeldResults.h"

#include "event/scoring/UnmatchedEntrants.h"
#include "files/AtomicFile.h"
#include "files/FileError.h"
#include "files/TextFile.h"

namespace hb {

namespace {

std::vector<qsizetype> lineStarts(const QByteArray &bytes)
{
    std::vector<qsizetype> starts;
    qsizetype pos = 0;
    while (pos < bytes.size()) {
        starts.push_back(pos);
        const qsizetype nl = bytes.indexOf('\n', pos);
        pos = nl < 0 ? bytes.size() : nl + 1;
    }
    starts.push_back(bytes.size());
    return starts;
}

} // namespace

HeldResults::HeldResults(QString path)
    : m_path(std::move(path))
{
}

void HeldResults::take(QByteArray bytes, QStringList notices)
{
    m_bytes = std::move(bytes);
    m_heats = parseHeatResults(m_bytes, m_path);
    m_readNotices = std::move(notices);
    for (qsizetype i = m_readNotices.size(); i-- > 0;)
        m_heats.problems.prepend(m_readNotices[i]);
    m_lineStarts = lineStarts(m_bytes);
    HeatTimes times(m_heats.records);
    times.keepVersionsOf(m_times);
    m_times = std::move(times);
    m_unmatched = {};
}

void HeldResults::load()
{
    m_loaded = true;
    m_stamp = fileStamp(m_path);
    m_settled = stampSettled(m_path, m_stamp);
    const Result<QByteArray> raw = readFileOrEmpty(m_path);
    Result<TextContent> text = raw ? textContent(m_path, *raw) : Result<TextContent>(raw.error());
    m_raw = m_settled || !raw ? QByteArray() : *raw;
    if (!text) {
        m_readError = text.error();
        take({}, {});
        return;
    }
    m_readError.reset();
    take(text->bytes, text->notice.isEmpty() ? QStringList() : QStringList { text->notice });
}

std::optional<QString> HeldResults::refresh()
{
    const FileStamp now = fileStamp(m_path);
    if (m_loaded && stillAsRead(m_path, now, m_stamp, m_settled, m_raw))
        return std::nullopt;
    const bool byHand = m_loaded && !leftByOwnWrite(m_path, now);
    load();
    if (!byHand) {
        m_handEdit.reset(); // written by Heatboard since: the file is ours again
        return std::nullopt;
    }
    m_handEdit = fileError(m_path,
        now.exists ? QStringLiteral("was changed outside Heatboard; its heats were read again")
                   : QStringLiteral("was removed outside Heatboard; it now holds no heats"))
                     .text();
    return m_handEdit;
}

Result<const HeatResults *> HeldResults::heats()
{
    refresh();
    if (m_readError)
        return *m_readError;
    return &m_heats;
}

Result<Recorded> HeldResults::record(const HeatOutcome &heat, int position, QStringList *notices)
{
    if (const std::optional<QString> words = refresh(); words && notices)
        notices->append(*words);
    m_handEdit.reset(); // said with this heat; the file is ours again
    if (m_readError)
        return *m_readError;
    if (notices)
        *notices += m_readNotices;
    const QByteArray record = composeHeatResultRecord(heat);
    if (position >= 0 && static_cast<size_t>(position) < m_heats.records.size()) {
        const int line = m_heats.records[static_cast<size_t>(position)].line; // from 1
        const qsizetype start = m_lineStarts[static_cast<size_t>(line - 1)];
        const qsizetype next = m_lineStarts[static_cast<size_t>(line)];
        QByteArray rewritten = m_bytes.left(start) + record + m_bytes.mid(next);
        // A heat raced again at the same times leaves its file as it was.
        if (rewritten != m_bytes || !m_readNotices.isEmpty()) {
            if (Status s = writeFileAtomic(m_path, rewritten); !s) {
                m_loaded = false;
                return s.error();
            }
            m_stamp = fileStamp(m_path);
            m_settled = stampSettled(m_path, m_stamp);
            m_raw = m_settled ? QByteArray() : rewritten;
            take(rewritten, {});
        }
        return Recorded::Replaced;
    }
    // A last line without its line end (edited by hand) must not swallow the record.
    const QByteArray appended
        = (!m_bytes.isEmpty() && !m_bytes.endsWith('\n') ? QByteArray("\r\n") : QByteArray()) + record;
    if (Status s = appendToFile(m_path, appended, notices); !s) {
        m_loaded = false;
        return s.error();
    }
    const FileStamp now = fileStamp(m_path);
    if (!m_readNotices.isEmpty() || now.size != m_bytes.size() + appended.size()) {
        // The file was rewritten in its own character set first: read what it holds now.
        load();
        return Recorded::Appended;
    }
    m_stamp = now;
    m_settled = stampSettled(m_path, m_stamp);
    if (!m_settled)
        m_raw = m_bytes + appended;
    const HeatResults added = parseHeatResults(record, m_path);
    const qsizetype start = m_bytes.size() + (appended.size() - record.size());
    m_bytes += appended;
    if (appended.size() != record.size())
        m_lineStarts.back() = start; // the old last line now ends at its new line end
    m_lineStarts.push_back(m_bytes.size());
    for (HeatResultRecord r : added.records) {
        r.line = static_cast<int>(m_lineStarts.size()) - 1;
        m_times.add(r);
        m_heats.records.push_back(std::move(r));
    }
    m_heats.problems += added.problems;
    return Recorded::Appended;
}

ScoreCache &HeldResults::scoreCache(ScoreLayout layout)
{
    if (!m_scores || m_scores->layout() != layout)
        m_scores.emplace(layout);
    return *m_scores;
}

QStringList HeldResults::unmatched(const QSet<QString> &racers, const QString &racersWords)
{
    const std::vector<HeatResultRecord> &records = m_heats.records;
    if (m_unmatched.racers != racers || m_unmatched.words != racersWords
        || m_unmatched.checked > records.size())
        m_unmatched = UnmatchedSeen { racers, racersWords, 0, {} };
    if (m_unmatched.checked < records.size()) {
        const std::vector<HeatResultRecord> added(
            records.begin() + static_cast<qsizetype>(m_unmatched.checked), records.end());
        m_unmatched.found += unmatchedEntrants(added, racers, m_path, racersWords);
        m_unmatched.checked = records.size();
    }
    return m_unmatched.found;
}

} // namespace hb
