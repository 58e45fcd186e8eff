/*
 * Writes recorded heats to the journal as lines of text and reads them back. appendJournalEntry
 * formats an entry with journalLine and appends it; readJournal loads the file and leaves the
 * decoding to parseJournal, which gives up at the first damaged line. JournalEntries keeps entries
 * in memory with an index to the newest of each heat. The field order in journalLine and
 * parseJournal must agree, so change both together.
 */
#include "event/core/ResultsJournal.h"
#include "event/core/DayState.h"

#include "files/DataFiles.h"
#include "files/TextFile.h"

namespace hb {

namespace {
const QString StampForm = QStringLiteral("yyyy-MM-ddTHH:mm:ss");
// Four leading fields, three for each of three lanes, and the note: 14.
constexpr int FieldCount = 4 + 3 * 3 + 1;

QString field(QString text)
{
    // A tab left in would add a field and a line end would split the entry, and parseJournal would
    // then refuse the line.
    for (QChar &c : text) {
        if (c == u'\t' || c == u'\n' || c == u'\r')
            c = u' ';
    }
    return text;
}
} // namespace

QByteArray journalLine(const JournalEntry &e)
{
    QStringList f { e.stamp.toString(StampForm), field(e.programme), QString::number(e.heat),
        field(e.source) };
    for (const JournalLane &l : e.lanes)
        f << field(l.time) << QString::number(l.place)
          << (l.finished ? QStringLiteral("1") : QStringLiteral("0"));
    f << field(e.note);
    return f.join(u'\t').toUtf8() + '\n';
}

Status appendJournalEntry(const DataRoot &root, const JournalEntry &entry)
{
    return appendUtf8ToFile(heatJournalPath(root), journalLine(entry));
}

namespace {
QString heatKey(const QString &programme, int heat)
{
    return programme + u'/' + QString::number(heat);
}
} // namespace

JournalEntries::JournalEntries(QList<JournalEntry> entries)
{
    m_all.reserve(entries.size());
    for (JournalEntry &e : entries)
        add(std::move(e));
}

void JournalEntries::add(JournalEntry entry)
{
    // Runs before the append, while size() is still the index the entry will get and its programme
    // has not been moved away. insert replaces an earlier index under the same key, so the newest
    // entry wins.
    m_lastOf.insert(heatKey(entry.programme, entry.heat), m_all.size());
    m_all.append(std::move(entry));
}

const JournalEntry *JournalEntries::last(const QString &programme, int heat) const
{
    const auto it = m_lastOf.constFind(heatKey(programme, heat));
    // The pointer leads into m_all, so use it before the next add, which may move the entries.
    return it == m_lastOf.cend() ? nullptr : &m_all[*it];
}

Result<QList<JournalEntry>> readJournal(const DataRoot &root)
{
    const QString path = heatJournalPath(root);
    Result<QByteArray> raw = readFileOrEmpty(path);
    if (!raw)
        return raw.error();
    return parseJournal(*raw, path);
}

Result<QList<JournalEntry>> parseJournal(const QByteArray &bytes, const QString &path, qsizetype firstLine)
{
    QList<JournalEntry> entries;
    const QList<QByteArray> lines = bytes.split('\n');
    for (qsizetype n = 0; n < lines.size(); ++n) {
        QByteArray line = lines[n];
        if (line.endsWith('\r'))
            line.chop(1);
        // The LF that ends the last entry leaves an empty piece after the split. Skipped lines
        // still count in n, so an error names the right line.
        if (line.isEmpty())
            continue;
        const QStringList f = QString::fromUtf8(line).split(u'\t');
        JournalEntry e;
        bool ok = f.size() == FieldCount;
        if (ok) {
            e.stamp = QDateTime::fromString(f[0], StampForm);
            e.programme = f[1];
            e.heat = f[2].toInt(&ok);
            e.source = f[3];
            ok = ok && e.stamp.isValid();
            // toInt sets ok afresh for each lane, so the loop must stop at the first bad lane
            // before the next one turns ok true again.
            for (int i = 0; ok && i < 3; ++i) {
                JournalLane &l = e.lanes[size_t(i)];
                // Lane 3 (i = 2) has its time in field 10, its place in 11 and its finished mark
                // in 12; the note follows in 13.
                l.time = f[4 + 3 * i];
                l.place = f[5 + 3 * i].toInt(&ok);
                const QString done = f[6 + 3 * i];
                ok = ok && (done == QLatin1String("1") || done == QLatin1String("0"));
                l.finished = done == QLatin1String("1");
            }
            e.note = f[FieldCount - 1];
        }
        if (!ok)
            return Error { path, QStringLiteral("line %1 is damaged").arg(n + firstLine) };
        entries.append(e);
    }
    return entries;
}

QString journalProgramme(const DayState &state)
{
    // The final goes first: its stage also counts as Groups 1-4 with the regular heats done, and
    // would come out as "Tie-breaker" below.
    if (state.stage == DayStage::OverallFinal)
        return QStringLiteral("Overall");
    if (programmeOf(state.stage) == Programme::OpenClass)
        return QStringLiteral("Open Class");
    if (regularHeatsDone(state.stage))
        return QStringLiteral("Tie-breaker");
    return QStringLiteral("Groups 1-4");
}

} // namespace hb
