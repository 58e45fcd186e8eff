#include "event/registry/LateChanges.h"

#include "files/AtomicFile.h"
#include "files/DataFiles.h"
#include "files/TextFile.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace hb {

namespace {

const QString AddedWord = QStringLiteral("added");
const QString WithdrawnWord = QStringLiteral("withdrawn");

// The entrant as a line carries it: a name read from the registry as it stands
// may hold a tab or a line break, which the line's own form uses, so those and
// the escape's own '%' are written %09, %0D, %0A and %25. A line of an older
// file holds none of them and reads the same.
const std::pair<QChar, QLatin1StringView> Escapes[]
    = { { u'%', QLatin1StringView("%25") }, { u'\t', QLatin1StringView("%09") },
          { u'\r', QLatin1StringView("%0D") }, { u'\n', QLatin1StringView("%0A") } };

QString escaped(const QString &entrant)
{
    QString out;
    out.reserve(entrant.size());
    for (const QChar c : entrant) {
        const auto *e = std::find_if(
            std::begin(Escapes), std::end(Escapes), [c](const auto &x) { return x.first == c; });
        if (e != std::end(Escapes))
            out += e->second;
        else
            out += c;
    }
    return out;
}

QString unescaped(const QString &field)
{
    QString out;
    out.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        const QStringView rest = QStringView(field).mid(i, 3);
        const auto *e = std::find_if(std::begin(Escapes), std::end(Escapes),
            [rest](const auto &x) { return rest.compare(x.second, Qt::CaseInsensitive) == 0; });
        if (e != std::end(Escapes)) {
            out += e->first;
            i += 2;
        } else {
            out += field[i];
        }
    }
    return out;
}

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
            c.entrant = unescaped(f[2]);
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
        QStringList fields { c.programme, c.kind == LateChange::Kind::Added ? AddedWord : WithdrawnWord,
            escaped(c.entrant), QString::number(c.firstHeat) };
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
