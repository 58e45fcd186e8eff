#include "event/core/ResultsJournal.h"
#include "event/core/DayState.h"

#include "files/DataFiles.h"
#include "files/TextFile.h"

namespace hb {

namespace {
const QString StampForm = QStringLiteral("yyyy-MM-ddTHH:mm:ss");
constexpr int FieldCount = 4 + 3 * 3 + 1;

QString field(QString text)
{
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

Result<QList<JournalEntry>> readJournal(const DataRoot &root)
{
    const QString path = heatJournalPath(root);
    Result<QByteArray> raw = readFileOrEmpty(path);
    if (!raw)
        return raw.error();
    QList<JournalEntry> entries;
    const QList<QByteArray> lines = raw->split('\n');
    for (qsizetype n = 0; n < lines.size(); ++n) {
        QByteArray line = lines[n];
        if (line.endsWith('\r'))
            line.chop(1);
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
            for (int i = 0; ok && i < 3; ++i) {
                JournalLane &l = e.lanes[size_t(i)];
                l.time = f[4 + 3 * i];
                l.place = f[5 + 3 * i].toInt(&ok);
                const QString done = f[6 + 3 * i];
                ok = ok && (done == QLatin1String("1") || done == QLatin1String("0"));
                l.finished = done == QLatin1String("1");
            }
            e.note = f[FieldCount - 1];
        }
        if (!ok)
            return Error { path, QStringLiteral("line %1 is damaged").arg(n + 1) };
        entries.append(e);
    }
    return entries;
}

QString journalProgramme(const DayState &state)
{
    if (state.stage == DayStage::OverallFinal)
        return QStringLiteral("Overall");
    if (programmeOf(state.stage) == Programme::OpenClass)
        return QStringLiteral("Open Class");
    if (regularHeatsDone(state.stage))
        return QStringLiteral("Tie-breaker");
    return QStringLiteral("Groups 1-4");
}

} // namespace hb
