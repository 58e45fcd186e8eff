#include "event/ResultsJournal.h"

#include "files/DataFiles.h"
#include "files/TextFile.h"

namespace hb {

namespace {

const QString StampForm = QStringLiteral("yyyy-MM-ddTHH:mm:ss");
constexpr int FieldCount = 4 + 3 * 3 + 1;

QString oneLine(QString text)
{
    for (QChar &c : text) {
        if (c == u'\t' || c == u'\n' || c == u'\r')
            c = u' ';
    }
    return text;
}

} // namespace

QByteArray journalLine(const JournalEntry &entry)
{
    QStringList fields { entry.stamp.toString(StampForm), oneLine(entry.programme),
        QString::number(entry.heat), oneLine(entry.source) };
    for (const JournalLane &lane : entry.lanes)
        fields << oneLine(lane.time) << QString::number(lane.place) << QString(lane.finished ? u'1' : u'0');
    fields << oneLine(entry.note);
    return fields.join(u'\t').toUtf8();
}

Status appendJournalEntry(const DataRoot &root, const JournalEntry &entry)
{
    return appendBytes(files::heatJournalPath(root), journalLine(entry) + '\n');
}

Result<QList<JournalEntry>> readJournal(const DataRoot &root)
{
    const QString path = files::heatJournalPath(root);
    Result<QByteArray> bytes = readFileOrEmpty(path);
    if (!bytes)
        return bytes.error();
    QList<JournalEntry> entries;
    const QList<QByteArray> lines = bytes->split('\n');
    for (qsizetype n = 0; n < lines.size(); ++n) {
        QString line = QString::fromUtf8(lines[n]);
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.isEmpty())
            continue;
        const QStringList f = line.split(u'\t');
        JournalEntry e;
        bool ok = f.size() == FieldCount;
        if (ok) {
            e.stamp = QDateTime::fromString(f[0], StampForm);
            e.programme = f[1];
            e.heat = f[2].toInt(&ok);
            ok = ok && e.stamp.isValid();
            e.source = f[3];
            for (int lane = 0; ok && lane < 3; ++lane) {
                JournalLane &l = e.lanes[size_t(lane)];
                l.time = f[4 + 3 * lane];
                l.place = f[5 + 3 * lane].toInt(&ok);
                const QString finished = f[6 + 3 * lane];
                ok = ok && (finished == u"1" || finished == u"0");
                l.finished = finished == u"1";
            }
            e.note = f[FieldCount - 1];
        }
        if (!ok)
            return Error { path, QStringLiteral("line %1 is not a heat of the journal").arg(n + 1) };
        entries.append(e);
    }
    return entries;
}

} // namespace hb
