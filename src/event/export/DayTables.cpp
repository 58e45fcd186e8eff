#include "event/export/DayTables.h"

#include "event/final/StandingsSheets.h"
#include "event/registry/Registry.h"
#include "files/AtomicFile.h"
#include "files/DataFiles.h"
#include "files/RecordReader.h"
#include "files/TextCodec.h"
#include "files/ViewedFile.h"

#include <QDir>

namespace hb {

namespace {

struct Programme {
    QString name;
    QString heatFile;
};

// The text fields of each line of a record file; a missing file has none.
QList<QStringList> recordLines(const QString &path, QStringList *notes)
{
    QList<QStringList> records;
    const ViewedFile f = readForViewing(path);
    if (f.missing)
        return records;
    if (!f.problem.isEmpty()) {
        if (notes)
            notes->append(f.problem);
        return records;
    }
    for (const QString &line : f.lines) {
        if (line.trimmed().isEmpty())
            continue;
        RecordReader reader(encodeText(line));
        QStringList fields;
        while (!reader.atEnd() && fields.size() < 64)
            fields.append(reader.text());
        records.append(fields);
    }
    return records;
}

QString groupName(const SiteConfig &site, long long code)
{
    if (code >= 1 && code <= 4)
        return site.groupNames[code - 1];
    return code == 5 ? QStringLiteral("Open Class") : QString::number(code);
}

CsvTable registryTable(const DataRoot &root, const SiteConfig &site, QStringList *notes)
{
    CsvTable t { QString(files::registryTable), { "Name", "Car", "Group code", "Group" }, {}, { 2 } };
    const Result<RegistryRead> read = readRegistry(registryPath(root));
    if (!read) {
        if (notes)
            notes->append(read.error().text());
        return t;
    }
    for (const RegistryEntry &e : read->entries)
        t.rows.append({ e.name, e.carNumber, QString::number(e.groupCode), groupName(site, e.groupCode) });
    return t;
}

QStringList padded(QStringList fields, int count)
{
    while (fields.size() < count)
        fields.append(QString());
    return fields.mid(0, count);
}

CsvTable scheduleTable(const DataRoot &root, QStringList *notes)
{
    CsvTable t { QString(files::heatScheduleTable), { "Programme", "Heat", "Lane 1", "Lane 2", "Lane 3" }, {},
        { 1 } };
    const Programme programmes[] = {
        { QStringLiteral("Groups 1-4"), root.data(files::groupsHeats) },
        { QStringLiteral("Groups 1-4 Overall"), root.data(files::overallRaces) },
        { QStringLiteral("Open Class"), root.data(files::openClassHeats) },
    };
    for (const Programme &p : programmes) {
        int heat = 0;
        for (const QStringList &r : recordLines(p.heatFile, notes))
            t.rows.append(QStringList { p.name, QString::number(++heat) } + padded(r, 3));
    }
    return t;
}

CsvTable timesTable(const DataRoot &root, QStringList *notes)
{
    CsvTable t { QString(files::heatTimesTable),
        { "Programme", "Heat", "Lane 1", "Lane 2", "Lane 3", "Lane 1 time", "Lane 2 time", "Lane 3 time" },
        {}, { 1, 5, 6, 7 } };
    const Programme programmes[] = {
        { QStringLiteral("Groups 1-4"), root.data(files::groupsResults) },
        { QStringLiteral("Groups 1-4 tie-breakers"), root.data(files::tiesResults) },
        { QStringLiteral("Groups 1-4 Overall"), root.data(files::overallResults) },
        { QStringLiteral("Open Class"), root.data(files::openClassResults) },
    };
    for (const Programme &p : programmes) {
        int heat = 0;
        for (const QStringList &r : recordLines(p.heatFile, notes))
            t.rows.append(QStringList { p.name, QString::number(++heat) } + padded(r, 6));
    }
    return t;
}

CsvTable standingsTable(const DataRoot &root, QStringList *notes)
{
    CsvTable t { QString(files::standingsTable), { "Standings", "Award", "Name", "Car", "Seconds", "mph" },
        {}, { 4, 5 } };
    for (const StandingsEntry &e : readStandings(root, notes)) {
        if (e.taken())
            t.rows.append({ e.section, e.award, e.name, e.car, e.seconds, e.mph });
        else
            t.rows.append({ e.section, e.award, QString(), QString(), QString(), QString() });
    }
    return t;
}

} // namespace

std::vector<CsvTable> dayTables(const DataRoot &root, const SiteConfig &site, QStringList *notes)
{
    return { registryTable(root, site, notes), scheduleTable(root, notes), timesTable(root, notes),
        standingsTable(root, notes) };
}

Status exportDayTables(const DataRoot &root, const SiteConfig &site, const QString &folder,
    QStringList *written, QStringList *notes)
{
    if (!QDir(folder).exists())
        return Error { QDir::toNativeSeparators(folder), QStringLiteral("the folder does not exist") };
    for (const CsvTable &t : dayTables(root, site, notes)) {
        const QString path = QDir(folder).filePath(t.fileName);
        const Status s = writeFileAtomic(path, composeCsv(t));
        if (!s)
            return s;
        if (written)
            written->append(path);
    }
    return {};
}

} // namespace hb
