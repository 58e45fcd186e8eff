#include "event/day/CorrectionPreview.h"

#include "event/core/GroupFiles.h"
#include "event/core/OverallFiles.h"
#include "event/core/TieFiles.h"
#include "event/final/OverallHeats.h"
#include "event/registry/EmptyGroups.h"
#include "event/scoring/GroupRecalc.h"
#include "event/scoring/HeatCompletion.h"
#include "event/scoring/RecordLines.h"
#include "event/ties/StandTieFile.h"
#include "event/ties/TieDetection.h"
#include "files/DataFiles.h"
#include "files/TextFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>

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

QString placeName(int p)
{
    static const char *const names[] = { "1st", "2nd", "3rd", "4th", "5th" };
    return QString::fromLatin1(names[p - 1]);
}

// "Cubs: 1st place tied: AMY - 11, BOB - 12" for every group whose top five
// the standings pass would send to a tie-breaker (its first check).
QStringList tieLines(const SiteConfig &site, const EmptyGroups &empty, const QList<StandTieRecord> &standings)
{
    QStringList out;
    qsizetype block = 0;
    for (int g = 1; g <= 4 && 5 * (block + 1) <= standings.size(); ++g) {
        if (empty.empty(g))
            continue;
        std::array<StandTieRecord, 5> places;
        for (int p = 0; p < 5; ++p)
            places[static_cast<size_t>(p)] = standings[5 * block + p];
        ++block;
        const TieFinding found = findTies(places, 1);
        if (!found.any())
            continue;
        std::vector<int> listed = found.listed;
        std::sort(listed.begin(), listed.end());
        QStringList names;
        for (int p : listed)
            names << places[static_cast<size_t>(p - 1)].name;
        const int settled = found.tiesWithFirst > 0 ? 1 : found.tiesWithSecond > 0 ? 2 : 3;
        out << QStringLiteral("%1: %2 place|%3")
                   .arg(site.groupNames[g - 1], placeName(settled), names.join(QLatin1String(", ")));
    }
    return out;
}

// The entrants the overall final would have from these standings.
QStringList finalEntrants(const QList<StandTieRecord> &standings)
{
    QStringList out;
    const int n = static_cast<int>(standings.size());
    if (n < 10)
        return out;
    for (int e = 1; e <= overallEntrantCount(n); ++e)
        out << standings[overallEntrantRecord(e) - 1].name;
    return out;
}

} // namespace

bool standingsHaveBeenWorkedOut(const DayWork &context)
{
    const DayState &s = context.state;
    if (s.mode.programme == Programme::OpenClass || s.mode.regularHeatsDone || s.mode.overallFinal)
        return false;
    Result<QByteArray> standings = readFileOrEmpty(grp14StandPath(context.root));
    if (!standings || placeLines(*standings).isEmpty())
        return false;
    return true;
}

bool tieBreakerResultsCounted(const DayWork &context)
{
    Result<QByteArray> ties = readFileOrEmpty(tiesResultsPath(context.root));
    return !ties || !ties->trimmed().isEmpty();
}

Result<QStringList> previewCorrection(const DayWork &context, const HeatOutcome &heat, RecordOrder order)
{
    QTemporaryDir copy;
    if (!copy.isValid())
        return Error { copy.path(), QStringLiteral("no room for the preview of the corrected standings") };
    DayWork preview = context;
    preview.root = DataRoot(copy.path());
    preview.stepPoint = nullptr; // the preview is no step of the day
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
    Result<QList<StandTieRecord>> tiesBefore = readStandTie(preview.root);
    if (!tiesBefore)
        return tiesBefore.error();
    const ConsoleUpdate recorded = completeRegularHeat(preview, heat, order);
    if (recorded.outcome && recorded.outcome->kind == ConsoleOutcome::Kind::HeatNotRecorded)
        return Error { {}, recorded.problems.join(u' ') };
    recalcGroups(preview);
    Result<QByteArray> after = readFileOrEmpty(grp14StandPath(preview.root));
    if (!after)
        return after.error();
    Result<QList<StandTieRecord>> tiesAfter = readStandTie(preview.root);
    if (!tiesAfter)
        return tiesAfter.error();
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

    // Ties that come or go, by group and place.
    const EmptyGroups empty = emptyGroupsOrNone(context.root);
    const QStringList tiedBefore = tieLines(context.site, empty, *tiesBefore);
    const QStringList tiedAfter = tieLines(context.site, empty, *tiesAfter);
    for (const QString &t : tiedAfter) {
        if (!tiedBefore.contains(t))
            changes << QString(t).replace(u'|', QLatin1String(" now tied: "));
    }
    for (const QString &t : tiedBefore) {
        if (!tiedAfter.contains(t))
            changes << QString(t).replace(u'|', QLatin1String(" no longer tied: "));
    }

    // The overall final's entrants, where it has been set up.
    Result<QList<QStringList>> entrantFile = readRecordLinesOrNone(overallEntrantsPath(context.root), 1);
    if (entrantFile && !entrantFile->isEmpty()) {
        QStringList was;
        for (const QStringList &record : *entrantFile)
            was << record.value(0);
        const QStringList now = finalEntrants(*tiesAfter);
        for (const QString &name : now) {
            if (!was.contains(name))
                changes << QStringLiteral("Overall final: %1 now races in it").arg(name);
        }
        for (const QString &name : was) {
            if (!now.contains(name))
                changes << QStringLiteral("Overall final: %1 no longer races in it").arg(name);
        }
    }
    return changes;
}

} // namespace hb
