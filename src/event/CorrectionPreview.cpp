#include "event/CorrectionPreview.h"

#include "event/HeatCompletion.h"
#include "event/scoring/GroupFiles.h"
#include "event/scoring/GroupRecalc.h"
#include "files/DataFiles.h"
#include "files/TextFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

namespace hb {

namespace {

// The place lines of a standings file, each with the heading of its group.
QStringList placeLines(const QByteArray &standings)
{
    QStringList out;
    QString heading;
    for (const QByteArray &raw : standings.split('\n')) {
        const QString line = QString::fromLatin1(raw).trimmed();
        if (line.endsWith(QLatin1String(": Standings")))
            heading = line.chopped(int(qstrlen(": Standings"))).trimmed();
        else if (line.contains(QLatin1String("Place:")))
            out << heading + u' ' + line;
    }
    return out;
}

// "1st Place: AMY - 11  2.503 seconds ..." -> "1st Place: AMY - 11".
QString placeAndRacer(const QString &line)
{
    const int seconds = line.indexOf(QLatin1String(" seconds"));
    QString head = seconds < 0 ? line : line.left(seconds);
    const int lastGap = head.lastIndexOf(QLatin1String("  "));
    return lastGap < 0 ? head : head.left(lastGap);
}

Status copyTree(const QString &from, const QString &to)
{
    QDirIterator it(from, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString target = to + path.mid(from.size());
        if (!QDir().mkpath(QFileInfo(target).path()) || !QFile::copy(path, target))
            return Error { QDir::toNativeSeparators(path),
                QStringLiteral("could not be copied for the preview") };
    }
    return {};
}

} // namespace

bool standingsHaveBeenWorkedOut(const AppContext &context)
{
    const RaceState &s = context.state;
    if (s.mode.programme == Programme::OpenClass || s.mode.regularHeatsDone || s.mode.overallFinal)
        return false;
    Result<QByteArray> standings = readFileOrEmpty(grp14StandPath(context.root));
    if (!standings || placeLines(*standings).isEmpty())
        return false;
    // Once tie-breaker results are counted, ReCalc would undo them: the standings stay.
    Result<QByteArray> ties = readFileOrEmpty(context.root.data(files::tiesResults));
    return ties && ties->trimmed().isEmpty();
}

Result<QStringList> previewCorrection(const AppContext &context, const HeatOutcome &heat)
{
    QTemporaryDir copy;
    if (!copy.isValid())
        return Error { copy.path(), QStringLiteral("no room for the preview of the corrected standings") };
    AppContext preview = context;
    preview.root = DataRoot(copy.path());
    for (const QString &folder : DataRoot::folders()) {
        if (!QDir().mkpath(preview.root.path(folder)))
            return Error { copy.path(),
                QStringLiteral("no room for the preview of the corrected standings") };
    }
    if (Status s = copyTree(context.root.data(QString()), preview.root.data(QString())); !s)
        return s.error();
    // The standings as ReCalc gives them before the correction, so only what it changes shows.
    recalcGroups(preview);
    Result<QByteArray> before = readFileOrEmpty(grp14StandPath(preview.root));
    if (!before)
        return before.error();
    const ConsoleUpdate recorded = completeRegularHeat(preview, heat);
    if (recorded.outcome && recorded.outcome->kind == ConsoleOutcome::Kind::HeatNotRecorded)
        return Error { {}, recorded.problems.join(u' ') };
    recalcGroups(preview);
    Result<QByteArray> after = readFileOrEmpty(grp14StandPath(preview.root));
    if (!after)
        return after.error();
    const QStringList was = placeLines(*before);
    const QStringList now = placeLines(*after);
    QStringList changes;
    for (qsizetype i = 0; i < now.size(); ++i) {
        const QString nowPlace = placeAndRacer(now[i]);
        const QString wasPlace = i < was.size() ? placeAndRacer(was[i]) : QString();
        if (nowPlace == wasPlace)
            continue;
        const QString wasRacer = wasPlace.mid(wasPlace.indexOf(QLatin1String("Place: ")) + 7);
        changes << QStringLiteral("%1 (was %2)")
                       .arg(nowPlace, wasRacer.isEmpty() ? QStringLiteral("nobody") : wasRacer);
    }
    return changes;
}

} // namespace hb
