#include "event/registry/LateChanges.h"

#include "files/AtomicFile.h"
#include "files/DataFiles.h"
#include "files/TextFile.h"

namespace hb {

namespace {

const QString AddedWord = QStringLiteral("added");
const QString WithdrawnWord = QStringLiteral("withdrawn");

} // namespace

Result<QList<LateChange>> readLateChanges(const DataRoot &root)
{
    const QString path = root.data(files::lateChanges);
    Result<QByteArray> bytes = readFileOrEmpty(path);
    if (!bytes)
        return bytes.error();
    QList<LateChange> changes;
    const QList<QByteArray> lines = bytes->split('\n');
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const QString line = QString::fromUtf8(lines[n]).trimmed();
        if (line.isEmpty())
            continue;
        const QStringList f = line.split(u'\t');
        bool ok = (f.size() == 4 || f.size() == 5) && (f[1] == AddedWord || f[1] == WithdrawnWord);
        LateChange c;
        if (ok) {
            c.programme = f[0];
            c.kind = f[1] == AddedWord ? LateChange::Kind::Added : LateChange::Kind::Withdrawn;
            c.entrant = f[2];
            c.firstHeat = f[3].toInt(&ok);
        }
        if (ok && f.size() == 5) {
            for (const QString &item : f[4].split(u' ', Qt::SkipEmptyParts)) {
                const QStringList parts = item.split(u':');
                EmptiedLane e;
                bool heatOk = false, laneOk = false, positionOk = false;
                if (parts.size() == 3) {
                    e.heat = parts[0].toInt(&heatOk);
                    e.lane = parts[1].toInt(&laneOk);
                    e.position = parts[2].toLongLong(&positionOk);
                }
                ok = ok && heatOk && laneOk && positionOk && e.heat > 0 && e.lane >= 1 && e.lane <= 3;
                c.emptied.append(e);
            }
        }
        if (!ok)
            return Error { path, QStringLiteral("line %1 is not a late change").arg(n + 1) };
        changes.append(c);
    }
    return changes;
}

Status writeLateChanges(const DataRoot &root, const QList<LateChange> &changes)
{
    QByteArray bytes;
    for (const LateChange &c : changes) {
        QString entrant = c.entrant;
        entrant.replace(u'\t', u' ');
        QStringList fields { c.programme, c.kind == LateChange::Kind::Added ? AddedWord : WithdrawnWord,
            entrant, QString::number(c.firstHeat) };
        if (!c.emptied.isEmpty()) {
            QStringList lanes;
            for (const EmptiedLane &e : c.emptied)
                lanes << QStringLiteral("%1:%2:%3").arg(e.heat).arg(e.lane).arg(e.position);
            fields << lanes.join(u' ');
        }
        bytes += fields.join(u'\t').toUtf8() + '\n';
    }
    return writeFileAtomic(root.data(files::lateChanges), bytes);
}

QSet<QString> withdrawnEntrants(const QList<LateChange> &changes, const QString &programme)
{
    QSet<QString> out;
    for (const LateChange &c : changes) {
        if (c.programme == programme && c.kind == LateChange::Kind::Withdrawn)
            out.insert(c.entrant);
    }
    return out;
}

QSet<QString> withdrawnEntrants(const DataRoot &root, const QString &programme)
{
    const Result<QList<LateChange>> changes = readLateChanges(root);
    return changes ? withdrawnEntrants(*changes, programme) : QSet<QString>();
}

} // namespace hb
