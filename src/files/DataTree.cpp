#include "files/DataTree.h"

#include "files/AtomicFile.h"

#include "files/DataFiles.h"
#include "files/Formats.h"
#include "files/PrintedLine.h"
#include "files/RecordWriter.h"
#include "files/SiteConfig.h"
#include "files/TextFile.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace hb {

QByteArray resultsLogTitle(const QDateTime &when)
{
    PrintedLine p;
    p.item(QStringLiteral("Slopecar Derby Race Results       ") + dateTimeText(when)).end();
    p.item(QString(45, QLatin1Char('-'))).end();
    p.item(QStringLiteral("Format - L1name,L2name,L3name,L1time,L1mph,L2time,L2mph,L3time,L3mph")).end();
    QString dashes;
    for (int i = 0; i < 42; ++i)
        dashes += i == 0 ? QStringLiteral("-") : QStringLiteral(" -");
    p.item(dashes).end();
    return p.take();
}

QByteArray defaultRaceControlSetupIni()
{
    RecordWriter w;
    w.record({ Field::text(QStringLiteral("Race control settings")) });
    w.record({ Field::text(QStringLiteral("Race clock tick (ms)")), Field::number(10) });
    w.record({ Field::text(QStringLiteral("Tenths step")), Field::number(1) });
    w.record({ Field::text(QStringLiteral("Seconds step")), Field::number(1) });
    w.record({ Field::text(QStringLiteral("Hundredths step")), Field::number(1) });
    w.record({ Field::text(QStringLiteral("Start light interval (ms)")), Field::number(500) });
    return w.take();
}

const QStringList &clearedResultFiles()
{
    static const QStringList paths {
        files::groupsInfo,
        files::groupsLastHeat,
        files::groupsResults,
        files::groupsStandings,
        files::groupsRaceTimes,
        files::overallStandings,
        files::overallEntrants,
        files::overallRaces,
        files::overallResults,
        files::overallTimes,
        files::openClassInfo,
        files::openClassRaceTimes,
        files::openClassResults,
        files::openClassStandings,
    };
    return paths;
}

const QStringList &seededResultFiles()
{
    static const QStringList paths
        = clearedResultFiles() + QStringList { files::groupsStandingsTie, files::tiesResults };
    return paths;
}

int removeInterruptedSaves(const DataRoot &root)
{
    // Only Heatboard's own temporary files: any other name beside the data
    // files (a "patrol_info.dat.Backup", an "x.dat.new") is someone's own.
    int removed = 0;
    QStringList folders = DataRoot::folders();
    folders.prepend(QString());
    for (const QString &folder : std::as_const(folders)) {
        QDir dir(root.path(folder));
        for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden)) {
            if (isHeatboardTempName(name) && dir.remove(name))
                ++removed;
        }
    }
    return removed;
}

QStringList convertEditorSavedFiles(const DataRoot &root)
{
    QStringList notices;
    for (const QString &folder : DataRoot::folders()) {
        if (!folder.startsWith(files::dataFolder + u'/'))
            continue;
        QDir dir(root.path(folder));
        for (const QString &name : dir.entryList(files::textFilePatterns(), QDir::Files)) {
            const QString path = dir.filePath(name);
            Result<QByteArray> raw = readFile(path);
            if (!raw)
                continue; // its reader says why
            Result<TextContent> content = textContent(path, *raw);
            if (!content)
                notices.append(content.error().text() + u'.');
            else if (!content->notice.isEmpty())
                notices.append(content->notice);
        }
    }
    return notices;
}

QList<Error> seedDataTree(const DataRoot &root, const QDateTime &now)
{
    QList<Error> problems;
    for (const QString &folder : DataRoot::folders()) {
        const QString dir = root.path(folder);
        if (!QDir().mkpath(dir))
            problems.append(
                Error { QDir::toNativeSeparators(dir), QStringLiteral("the folder could not be created") });
    }
    // A new tree is some twenty files, most of them empty: written first,
    // then the few with content synced, and each folder once.
    QStringList withContent;
    QStringList folders; // one seeded file for each folder written to
    auto seed = [&](const QString &path, const QByteArray &content) {
        if (QFileInfo::exists(path))
            return;
        if (Status s = writeFileAtomic(path, content, Sync::Batched); !s) {
            problems.append(s.error());
            return;
        }
        if (!content.isEmpty())
            withContent.append(path);
        const QString folder = QFileInfo(path).absolutePath();
        if (std::none_of(folders.cbegin(), folders.cend(),
                [&](const QString &f) { return QFileInfo(f).absolutePath() == folder; }))
            folders.append(path);
    };
    seed(root.data(files::siteSettings), defaultSetupIni());
    seed(root.data(files::raceControlSettings), defaultRaceControlSetupIni());
    seed(root.data(files::registry), QByteArray());
    seed(root.data(files::resultsLog), resultsLogTitle(now));
    for (const QString &f : seededResultFiles())
        seed(root.data(f), QByteArray());
    for (const QString &path : withContent) {
        if (Status s = syncFile(path); !s)
            problems.append(s.error());
    }
    for (const QString &file : folders) {
        if (Status s = syncFolderOf(file); !s)
            problems.append(s.error());
    }
    return problems;
}

} // namespace hb
